/*
 * Builds the object trees of a music game: a menu of theme cards, and a play screen with a row of
 * singers, a control panel for each and a deck of instrument icons. BuildScene fills the
 * MusicBoxManager and hangs the menu on the kit's hud. For a theme, LoadPlayScreen turns an
 * address into content or an error text, and BuildThemeScreen builds that content under the
 * manager's holder, so it needs the holder, cast and castArt that BuildScene sets.
 */
#include "engine/audio/audio_source.h"
#include "engine/content/baked.h"
#include "engine/content/data.h"
#include "minigames/voice_face_music/music_box/music_box.h"
#include "shell_ui/style.h"

namespace Minigame::Kovra {
namespace {

using namespace Pelquin;

struct MusicBoxSetup {
  KitSetup kit;
  std::string playInstruction;
  Backdrop backdrop;  // of the theme menu
  bool useButton = false;
  std::vector<ThemeData> themes;
  JSON_FIELDS(kit, playInstruction, backdrop, useButton, themes)
};

constexpr Pixels px;
// From the middle of the screen: the singers' row, their panels below them and the deck's two rows, which
// keep together as the stage does, so that a taller screen shows more sky above them and more ground below.
constexpr float kSingerY = 330;
constexpr float kSingerStep = 206;
constexpr float kSingerSize = 200;
constexpr float kPanelY = 20;
constexpr float kPanelButton = 116;
// Two heights and not a point: x is the upper row, y the lower. They lie 200 apart, which leaves
// 12 between tiles of 188.
constexpr Vec2 kDeckRows{-345, -545};
constexpr float kDeckStep = 206;
constexpr float kIcon = 188;
constexpr int kDeckColumns = 5;

// Centres a row on x = 0: four singers stand at -309, -103, 103 and 309. Dividing by an integer 2
// would push rows of even count half a step to the right.
float Column(int i, int count) { return (i - (count - 1) / 2.0f) * kSingerStep; }

Object& AddPicture(Object& parent, std::string name, Sprite sprite, Vec2 size) {
  Object& object = parent.Add(std::move(name)).Size(size);
  object.With<Image>(std::move(sprite), Image::Fit::Contain);
  return object;
}

MusicBoxEntity& AddSinger(Object& row, const Sprite& creature, float x, int index) {
  Object& root =
      row.Add(fmt::format("singer{}", index)).Anchor(kCentre).At(x, kSingerY).Size(kSingerSize, 230);
  auto& singer = root.With<MusicBoxEntity>();
  singer.selectedLook = AddPicture(root, "selectedLook", "music_box/spotlight", {230, 90});
  singer.selectedLook->At(0, -92);
  Object& idle = AddPicture(root, "defaultForm", creature, {kSingerSize, kSingerSize});
  idle.With<Idle>(Idle::Motion{.bob = {0, 8}, .seconds = 1.6f, .phase = index * 0.23f});
  singer.defaultForm = idle;
  // The pivot is on the bottom edge, so that scaling or turning works from the feet. The form is
  // lowered by half its size, 100, and the creature inside it raised by 100; the offsets cancel
  // out, so change them together.
  Object& dancing = root.Add("instrumentForm").Size(kSingerSize, kSingerSize).Pivot({0.5f, 0});
  dancing.At(0, -kSingerSize / 2);
  dancing.With<Group>();
  AddPicture(dancing, "creature", creature, {kSingerSize, kSingerSize}).At(0, kSingerSize / 2);
  Object& held = AddPicture(dancing, "instrument", "music_box/inst_kick", {118, 118});
  held.At(62, 40);
  singer.instrumentIcon = held.Get<Image>();
  singer.instrumentForm = dancing;
  singer.selectBtn = Clickable(root);
  singer.selectBtn->squashes = false;
  auto& voice = root.With<AudioSource>(Clip(), true);
  singer.audioSource = voice;
  return singer;
}

// The two key pictures are the toggle's off and on states. The glyph belongs to neither and is
// added after them, so it stays over whichever is shown.
Toggle& AddPanelToggle(Object& panel, std::string name, float y, Sprite glyph) {
  Object& object = panel.Add(std::move(name)).At(0, y).Size(kPanelButton, kPanelButton);
  auto& toggle = object.With<Toggle>();
  toggle.whenOff = AddPicture(object, "off", "music_box/key_off", {kPanelButton, kPanelButton});
  toggle.whenOn = AddPicture(object, "on", "music_box/key_on", {kPanelButton, kPanelButton});
  AddPicture(object, "glyph", std::move(glyph), {72, 72});
  return toggle;
}

// Keys of 116 at 126, 0 and -126 leave gaps of 10 and take 368 of the root's 380. The x must be
// the singer's own, or the panel no longer stands below the one it controls.
MusicBoxCtrlPanel& AddPanel(Object& row, MusicBoxEntity& singer, float x, int index) {
  Object& root =
      row.Add(fmt::format("panel{}", index)).Anchor(kCentre).At(x, kPanelY).Size(kPanelButton, 380);
  auto& panel = root.With<MusicBoxCtrlPanel>();
  panel.group = root.With<Group>();
  panel.targetEntity = singer;
  panel.muteToggle = AddPanelToggle(root, "btnMute", 126, "music_box/glyph_mute");
  panel.soloToggle = AddPanelToggle(root, "btnSolo", 0, "music_box/glyph_solo");
  Object& strip = root.Add("btnStrip").At(0, -126).Size(kPanelButton, kPanelButton);
  AddPicture(strip, "back", "music_box/key_strip", {kPanelButton, kPanelButton});
  AddPicture(strip, "glyph", "music_box/glyph_strip", {72, 72});
  panel.stripToggle = strip.With<Button>();
  return panel;
}

// Fills the upper row first, left to right: index 0 is at (-412, -345), index 7 at (0, -545). The
// two rows have room for indices 0 to 9; a larger deck needs a third height here.
MusicBoxInstElement& AddIcon(Object& deck, int index) {
  const float x = (index % kDeckColumns - (kDeckColumns - 1) / 2.0f) * kDeckStep;
  const float y = index / kDeckColumns == 0 ? kDeckRows.x : kDeckRows.y;
  Object& root = deck.Add(fmt::format("icon{}", index)).Anchor(kCentre).At(x, y).Size(kIcon, kIcon);
  auto& element = root.With<MusicBoxInstElement>();
  auto& toggle = root.With<Toggle>();
  element.toggle = toggle;
  toggle.whenOff = AddPicture(root, "free", "music_box/tile_free", {kIcon, kIcon});
  toggle.whenOn = AddPicture(root, "inUse", "music_box/tile_used", {kIcon, kIcon});
  // The tile's back and icon share this parent so that they can move together, while the free and
  // inUse pictures and the lock stay on the root.
  Object& shown = root.Add("displayElement").Size(kIcon, kIcon);
  AddPicture(shown, "back", "music_box/tile_lift", {kIcon, kIcon});
  element.displayElement = shown;
  element.iconImage = AddPicture(shown, "icon", "music_box/inst_kick", {140, 140}).Get<Image>();
  element.lockedIcon = AddPicture(root, "lockedIcon", "music_box/lock", {96, 96});
  element.lockedIcon->At(58, 58);
  element.randomSprite = "music_box/inst_random";
  return element;
}

void BuildMenu(Object& hud, MusicBoxManager& manager, const MusicBoxSetup& setup) {
  Object& root = hud.Add("MusicBoxMenuUI").Stretch();
  auto& menu = root.With<MusicBoxMenuUI>();
  menu.themeList = setup.themes;
  menu.holder = root.Add("holder").Stretch();
  const int count = static_cast<int>(setup.themes.size());
  for (int i = 0; i < count; ++i) {
    const ThemeData& theme = setup.themes[i];
    // Cards are 320 high and 360 apart, which leaves 40 between them: the first three are at 280,
    // -80 and -440.
    const float y = 280 - i * 360.0f;
    Object& card = menu.holder->Add(fmt::format("theme{}", i)).Anchor(kCentre).At(0, y).Size(880, 320);
    auto& element = card.With<MBThemeElementUI>();
    element.iconDisplay = AddPicture(card, "picture", Sprite(), {880, 320}).Get<Image>();
    element.button = card.With<Button>();
    element.disk = AddPicture(card, "disk", "music_box/disk", {170, 170});
    element.disk->At(330, 0);
    element.disk->With<Idle>(Idle::Motion{.spin = -60});
    card.With<Idle>(Idle::Motion{.pulse = 0.015f, .seconds = 2.4f, .phase = i * 0.3f});
    card.Add("title").At(-90, -110).Size(640, 80).With<Label>(theme.data.title, Outlined(64));
    menu.elements.emplace_back(element);
  }
  menu.pointer = AddPicture(root, "pointer", "music_box/hand", {150, 150});
  menu.pointer->With<Idle>(Idle::Motion{.bob = {14, -14}, .seconds = 1});
  menu.pointer->SetActive(false);
  manager.menuUI = menu;
}

}  // namespace

// A failure comes back as text beside a null pointer, and what Validate throws is reported the
// same way as a failed load. Test the content before handing it to BuildThemeScreen, which
// dereferences it at once.
LoadedPlayScreen LoadPlayScreen(const std::string& address) {
  try {
    auto content = std::make_shared<const MBPlayScreen>(LoadData<MBPlayScreen>(address));
    Validate(*content, address + ".json");
    return {std::move(content), {}};
  } catch (const std::exception& error) {
    return {nullptr, error.what()};
  }
}

MBThemeCompCtrl& BuildThemeScreen(MusicBoxManager& manager, std::shared_ptr<const MBPlayScreen> content) {
  const MBPlayScreen& data = *content;

  Object& root = manager.holder->Add("MBThemeCompCtrl").Stretch();
  auto& screen = root.With<MBThemeCompCtrl>();
  // The screen shares ownership because its instrument options are pointers into this content, not
  // copies, and would dangle once the last owner let go.
  screen.content = content;
  screen.partCount = data.partCount;
  screen.randomizeInstrument = data.randomizeInstrument;
  // Turns lists of types into lists of pointers in the same order. Each type must occur in
  // data.instruments, as the search result is dereferenced at once; of two entries with one type,
  // the first is taken.
  for (const auto& options : data.instrumentOptions) {
    auto& slot = screen.instrumentOptions.emplace_back();
    for (const InstrumentType type : options)
      slot.push_back(&*std::ranges::find(data.instruments, type, &MBInstrumentData::type));
  }

  // Made in the scene and not under root, so the screen keeps a separate reference to it.
  Object& world = AddStage(manager.Owner().GetScene(), "themeWorld");
  AddBackdrop(world, data.backdrop, px);
  screen.world = world;
  Object& lights = AddProp(world, {.sprite = "music_box/lights", .at = {0, 420}, .order = -60}, px);
  lights.With<Group>().alpha = 0;
  lights.With<Idle>(Idle::Motion{.pulse = 0.04f, .sway = 3, .seconds = 1});
  auto& background = world.With<MBAnimatedBackground>();
  background.lights = lights;
  screen.animatedBackground = background;

  Object& top = root.Add("top").Stretch();
  for (const Prop& prop : data.skyProps) {
    Object& piece = top.Add("sky").Anchor(kTop).At(prop.at).SetScale(prop.scale).SetAngle(prop.angle);
    piece.With<Image>(prop.sprite).SizeToSprite();
    piece.With<Idle>(Idle::Motion{.bob = prop.drift, .sway = prop.sway, .seconds = prop.seconds});
  }
  screen.returnButton =
      RoundButton(top.Add("btnReturn").Anchor(kTopLeft).At(114, -114), "music_box/glyph_back");
  screen.resetButton =
      RoundButton(top.Add("btnReset").Anchor(kTopRight).At(-114, -114), "music_box/glyph_reset");
  Object& dial = top.Add("cycle").Anchor(kTop).At(0, -120).Size(170, 170);
  dial.With<Image>("music_box/dial_back");
  Object& fill = AddPicture(dial, "fill", "music_box/dial_fill", {150, 150});
  screen.cycleImage = fill.Get<Image>();
  screen.cycleImage->fillFrom = Image::FillFrom::Clockwise;
  screen.cycleImage->fill = 0;
  AddPicture(dial, "glyph", "music_box/glyph_note", {70, 70});

  const Cast& cast = *manager.cast;
  const int singers = static_cast<int>(data.singers.size());
  Object& row = root.Add("singers").Stretch();
  // Singers come before panels because panel i is given entities[i]. Both loops use the same
  // Column value, which lines them up, and separate parents keep the two rows apart.
  for (int i = 0; i < singers; ++i)
    screen.entities.emplace_back(
        AddSinger(row, manager.castArt.SpriteOf(cast.Get(data.singers[i])), Column(i, singers), i));
  Object& panels = root.Add("panels").Stretch();
  for (int i = 0; i < singers; ++i)
    screen.controlPanels.emplace_back(AddPanel(panels, *screen.entities[i], Column(i, singers), i));

  Object& deck = root.Add("deck").Stretch();
  for (int i = 0; i < kDeckIcons; ++i) screen.instElements.emplace_back(AddIcon(deck, i));

  Object& hand = AddPicture(root, "handPointer", "music_box/hand", {150, 150});
  hand.Anchor(kCentre);
  hand.With<Canvas>(CanvasOrder::kHud + 1);  // over the deck and the singers, wherever it goes
  hand.With<Group>();
  screen.handPointer = hand.With<FadeHandPointer>();
  screen.handPointer->pointer = hand.Get<Image>();
  return screen;
}

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<MusicBoxSetup>("music_box");
  const auto& cast = scene.Data<Cast>("cast");
  // Checked before anything is added, so that a setup without themes leaves no half-built scene
  // behind.
  if (setup.themes.empty()) throw Baked::Error("music_box.json", "there are no themes");
  LevelKit& kit = AddKit(scene, setup.kit);
  Object& stage = AddStage(scene, "MusicBoxManager");
  Object& backdrop = AddBackdrop(stage, setup.backdrop, px);

  auto& manager = stage.With<MusicBoxManager>();
  manager.kit = kit;
  // Only a pointer is kept, so the scene's cast data has to outlive the manager.
  manager.cast = &cast;
  manager.castArt = Pelquin::CastArt(cast);
  manager.useButton = setup.useButton;
  manager.menuBackdrop = backdrop;
  manager.menuInstruction = setup.kit.instruction;
  manager.playInstruction = setup.playInstruction;
  // Moved to the front of the hud's children, so that theme screens added to it later lie beneath
  // the menu and the kit's own pieces.
  manager.holder = kit.hud->Add("holder").Stretch().SetSiblingIndex(0);
  BuildMenu(*kit.hud, manager, setup);
  kit.Begin();
}

}  // namespace Minigame::Kovra
