/*
 * Builds the water sort's object tree in code from one Tuning: the levels and game flow on the
 * root, a hidden branch for play and a visible one for the menu. Each step creates objects, then
 * hands references to them to the components that drive them, so most behaviour lives in those
 * components and only wiring and layout here. Tubes, liquids, level tiles and the win effect are
 * handed over as builder functions, to be called when one is needed. The tube builders keep a
 * pointer to the Tuning, which must therefore outlive them.
 */
#include "minigames/puzzles/water_sort/scene.h"

#include "core/level_manager.h"
#include "engine/engine.h"
#include "engine/physics/collider.h"
#include "engine/render/sunburst.h"
#include "engine/ui/scroll_view.h"
#include "minigames/puzzles/water_sort/board.h"
#include "minigames/puzzles/water_sort/game_flow.h"
#include "minigames/puzzles/water_sort/routines.h"
#include "shell_ui/kit/stage.h"
#include "shell_ui/style.h"

namespace WaterSort {
namespace {

// A card has no mode of its own: AddMenu pairs cards with kGameModes by position, so their order
// in the data decides which mode a card starts.
struct ModeCard {
  std::string title;
  std::string blurb;
  Sprite emblem;
  Color color;
  JSON_FIELDS(title, blurb, emblem, color)
};

// `colors` and `marks` are both indexed by colour id and have to keep the same order. BuildScene
// takes the number of colours from `colors` alone.
struct Tuning {
  std::vector<std::string> levelFiles;  // Easy, Normal, Hard
  std::vector<Color> colors;            // by colour id
  std::vector<Sprite> marks;            // by colour id, for telling them apart without colour
  int capacity = 4;
  float minX = 1.25f;         // world units between tubes
  float holderScale = 0.55f;  // the tube is drawn 1 unit of liquid to a unit
  Vec3 rows{5, 10, 4};        // top, mid and low
  Vec2 transferNearOffset{1, 3};
  std::vector<ModeCard> modes;
  std::vector<std::string> toasts;
  std::string hint;
  JSON_FIELDS(levelFiles, colors, marks, capacity, minX, holderScale, rows, transferNearOffset, modes, toasts,
              hint)
};

// Within a tube, from the back.
enum Order { kBackdrop = -100, kGlassBack = -2, kLiquid = 0, kMark, kGlass, kStream };

// Tube measures, in units of liquid.
constexpr Vec2 kGlassSize{1.44f, 5};
constexpr float kGlassMiddle = 2.4f;
// Narrower than the glass, which leaves 0.14 on either side: (1.44 - 1.16) / 2.
constexpr float kLiquidWidth = 1.16f;
constexpr float kCap = 0.55f;
constexpr float kLipHeight = 4.85f;

Liquid& BuildLiquid(Object& parent, const Tuning* tuning) {
  Object& root = parent.Add("liquid");
  auto& liquid = root.With<Liquid>();
  liquid._groupColors = tuning->colors;
  liquid._groupMarks = tuning->marks;
  liquid._bottomRendererSize = kCap;
  // The pivot at the bottom keeps the foot of the liquid in place when its height changes.
  liquid._renderer = root.Add("body")
                         .Pivot(kBottom)
                         .Size(kLiquidWidth, 1)
                         .With<SpriteView>("watersort/liquid")
                         .Order(kLiquid);
  // Drawn 0.04 taller than the kCap that the Liquid is told, so its top edge reaches slightly past
  // the size the Liquid reckons with.
  liquid._bottomRenderer = root.Add("cap")
                               .Pivot(kBottom)
                               .Size(kLiquidWidth, kCap + 0.04f)
                               .With<SpriteView>("watersort/cap")
                               .Order(kLiquid);
  liquid._marks = root.Add("marks");
  return liquid;
}

// Everything under the root is laid out in units of liquid, and the root's scale alone turns them
// into world units: at the default 0.55, four units of liquid stand 2.2 high.
Holder& BuildHolder(Object& parent, const Tuning* tuning) {
  Object& root = parent.Add("holder").SetScale(tuning->holderScale);
  auto& holder = root.With<Holder>();
  holder._maxValue = tuning->capacity;
  holder._transferNearOffset = tuning->transferNearOffset;
  // Larger than the glass by 0.5 and 0.6, so a touch just beside it still counts. At the default
  // scale it is 1.94 * 0.55, about 1.07 wide, which stays under the default 1.25 between tubes;
  // raising one without the other can make neighbours overlap.
  root.With<BoxCollider>(Vec2(kGlassSize.x + 0.5f, kGlassSize.y + 0.6f), Vec2(0, kGlassMiddle));
  root.Add("glassBack")
      .At(0, kGlassMiddle)
      .Size(kGlassSize)
      .With<SpriteView>("watersort/glass_back")
      .Order(kGlassBack);
  // The liquids go in here. Their Order values, not their place in the tree, put them and their
  // marks between the back of the glass and its front.
  holder._content = root.Add("content");
  root.Add("glass").At(0, kGlassMiddle).Size(kGlassSize).With<SpriteView>("watersort/glass").Order(kGlass);
  // The two lips mirror each other, 0.06 inside the edges of the glass: x is -0.66 and 0.66.
  holder._leftSideDeliverPoint = root.Add("lipLeft").At(-kGlassSize.x / 2 + 0.06f, kLipHeight);
  holder._rightSideDeliverPoint = root.Add("lipRight").At(kGlassSize.x / 2 - 0.06f, kLipHeight);
  // Hidden until a pour needs it. With its pivot at the top, a longer stream reaches down from
  // where it starts.
  Object& stream = root.Add("liquidLine").Hidden().Pivot(kTop).Size(0.3f, 1);
  stream.With<SpriteView>("watersort/stream").Order(kStream);
  holder._liquidLine = stream;
  holder._audio = root.With<AudioSource>();
  holder._popClip = "watersort/pop";
  holder._putClip = "watersort/put";
  holder._liquidTransferClip = "watersort/pour";
  holder._sortedClip = "watersort/sorted";
  holder._sortedEffect = "watersort/sorted";
  // The pointer is copied into the builder, so liquids can still be made long after this function
  // has returned.
  holder._liquidPrefab = [tuning](Object& content) -> Liquid& { return BuildLiquid(content, tuning); };
  return holder;
}

Object& BuildWinEffect(Object& parent) {
  auto& effect = parent.Add("winEffect").With<Particles>("watersort/win").Order(kStream + 10);
  // It plays as soon as it is enabled and destroys itself at the end, so each win needs a new one
  // and nobody should hold on to the returned object.
  effect.playOnEnable = effect.destroyWhenDone = true;
  return effect.Owner();
}

// A button that plays the puzzle's click, which the shell's style already does.
Button& OnTap(Button& button, std::function<void()> action) {
  button.clicked.Add(button, std::move(action));
  return button;
}

// `overPlay`: one that stands over the level, which then stands still under it.
Object& AddPanelWindow(Object& screen, std::string title, Vec2 size, bool overPlay = false) {
  constexpr float kDim = 0.6f;
  // The two helpers return different types and ?: needs a common one, hence the cast; the result
  // is not used. The dim is added before the window so that it lies beneath it.
  overPlay ? static_cast<Drawable&>(AddStillScreen(screen, kDim)) : AddDimmer(screen, kDim);
  Object& window = screen.Add("window");
  Panel(window, size);
  // The callers look this child up by the name "title" to reach its label, so the name has to stay
  // in step with their Find calls.
  Ribbon(window.Add("title").Anchor(kTop).SetY(-10), std::move(title), 700);
  PopIn(window);
  return window;
}

void AddGamePlayPanel(Object& main, GameManager& flow, const Tuning& tuning) {
  Object& hud = main.Add("hud").With<Canvas>(CanvasOrder::kHud).Owner();
  Object& screen = hud.Add("GamePlayPanel").Stretch();
  auto& panel = screen.With<GamePlayPanel>();
  flow.gamePlayPanel = panel;
  panel._lvlTxt =
      screen.Add("txtLevel").Anchor(kTop).At(0, -120).Size(320, 190).With<Label>(" LEVEL\n 1", Outlined(78));
  Object& hint = screen.Add("txtTutorial").Anchor(kTop).At(0, -378).Size(1000, 100);
  hint.With<Label>(tuning.hint, Outlined(62)).style.fit = true;
  hint.With<Idle>(Idle::Motion{.pulse = 0.03f});
  panel.txtTutorial = hint;

  OnTap(RoundButton(screen.Add("btnHome").Anchor(kTopLeft).At(114, -114), "ui/home"),
        [&flow] { flow.OnClickBtnHome(); });
  // The rest stand in a row above the banner, clear of the shell's buttons at the top.
  constexpr float kRow = kBannerHeight + 125;
  OnTap(RoundButton(screen.Add("btnMenu").Anchor(kBottom).At(-330, kRow), "ui/list", Hue::Blue),
        [&panel] { panel.OnClickMenu(); });
  Object& sound = screen.Add("btnSound").Anchor(kBottom).At(0, kRow);
  auto& soundButton = sound.With<SoundButton>();
  soundButton._button = RoundButton(sound, "watersort/sound_on", Hue::Yellow);
  // RoundButton adds the child called "glyph", so this has to come after it.
  soundButton._glyph = sound.Find("glyph")->Get<Image>();
  soundButton._soundEnableAndDisableSprites = {"watersort/sound_on", "watersort/sound_off"};
  OnTap(RoundButton(screen.Add("btnRestart").Anchor(kBottom).At(330, kRow), "ui/replay", Hue::Green),
        [&panel] { panel.OnClickRestart(); });
}

void AddLevelCompletePanel(Object& main, Game::UIManager& game, const Tuning& tuning) {
  Object& popups = main.Add("popups").With<Canvas>(CanvasOrder::kEndScreen).Owner();
  Object& screen = popups.Add("LevelCompletePanel").Stretch().Hidden();
  auto& panel = screen.With<LevelCompletePanel>();
  game.EndGamePanel = panel;
  panel._toasts = tuning.toasts;
  // The one window here that stands over a running level, hence `overPlay`. The title is a
  // placeholder: the panel gets the label below to write the real one.
  Object& window = AddPanelWindow(screen, "LEVEL 1", {820, 760}, true);
  panel._levelTxt = *window.Find("title")->GetBelow<Label>();
  Object& burst = window.Add("tubes").SetY(150);
  burst.Add("rays").SetScale(1.3f).With<Sunburst>("ui/rays").Tint(Color::Hex(0xffe27a).WithAlpha(0.7f));
  burst.Find("rays")->With<Idle>(Idle::Motion{.spin = 20});
  burst.Add("emblem").With<Image>("watersort/trophy_tubes");
  // This moves the rays and the trophy together, as both are children of `burst`; the spin above
  // is on the rays alone and leaves the trophy upright.
  burst.With<Idle>(Idle::Motion{.bob = {0, 10}, .sway = 4, .seconds = 2});
  panel._toastTxt = window.Add("txtToast").SetY(-70).Size(700, 110).With<Label>("", Outlined(90, kYellow));
  PopIn(panel._toastTxt->Owner(), 0.15f);
  panel.btnContinue =
      OnTap(TextButton(window.Add("btnContinue").SetY(-210), "Continue", Hue::Green, {560, 150}, "ui/play"),
            [&panel] { panel.OnClickContinue(); });
  OnTap(LinkButton(window.Add("btnMainMenu").SetY(-330), "Modes"), [&panel] { panel.OnClickMainMenu(); });
}

LevelTileUI& BuildTile(Object& content, int index) {
  constexpr int kColumns = 5;
  constexpr float kPitch = 150;
  // Tiles fill rows of five from the left, centred on the middle column. Index 7 is column 2 of
  // row 1: x is (2 - 2) * 150 = 0 and y is -90 - 150 = -240. The row relies on integer division,
  // while the 2.0f keeps the centring right for an even number of columns.
  Object& root =
      content.Add(fmt::format("btnLevel{}", index + 1))
          .Anchor(kTop)
          .At((index % kColumns - (kColumns - 1) / 2.0f) * kPitch, -90 - (index / kColumns) * kPitch)
          .Size(128, 128);
  auto& tile = root.With<LevelTileUI>();
  root.With<Image>("ui/slot");
  Clickable(root);
  tile._fillImg = root.Add("fill").Stretch(10).With<Image>("ui/rounded").Tint(Color::Hex(0x4fc3ff));
  tile._txt = root.Add("txtNumber").Size(110, 80).With<Label>("", Outlined(60));
  tile._lockMark = root.Add("lock").SetScale(0.8f);
  tile._lockMark->With<Image>("ui/lock");
  tile._completeMark = root.Add("done").At(40, -40).SetScale(0.55f);
  tile._completeMark->With<Image>("ui/check");
  return tile;
}

void AddLevelsPanel(Object& canvas, MainMenu::UIManager& menu) {
  Object& screen = canvas.Add("LevelsPanel").Stretch().Hidden();
  auto& panel = screen.With<LevelsPanel>();
  menu.levelsPanel = panel;
  Object& window = AddPanelWindow(screen, "Levels", {860, 1240});
  panel._title = *window.Find("title")->GetBelow<Label>();
  // Five tiles span 728, from -364 to 364, and so fit the width of 780; more columns or a wider
  // pitch would be cut off by the mask.
  Object& list = window.Add("list").At(0, -40).Size(780, 1060);
  list.With<Mask>();
  auto& scroll = list.With<ScrollView>();
  panel._scroll = scroll;
  // `count` lives in the closure and carries on from call to call, which gives each tile its
  // number and place. It never goes back, so tiles built after others were destroyed would still
  // be placed behind them.
  panel._levelTileUIPrefab = [count = 0](Object& content) mutable -> LevelTileUI& {
    LevelTileUI& tile = BuildTile(content, count++);
    // `count` already includes the new tile, and adding 4 before dividing rounds the rows up: 7
    // tiles make 2 rows and a height of 480. The 5 and 150 must match kColumns and kPitch in
    // BuildTile, or the list scrolls too far or too short.
    content.Size(0, 180 + ((count + 4) / 5) * 150);
    return tile;
  };
  Object& close = window.Add("btnClose").Anchor(kTopRight).At(-14, -14).SetScale(0.85f);
  OnTap(RoundButton(close, "ui/close", Hue::Red), [&panel] { panel.Hide(true); });
}

void AddPopUp(Object& canvas) {
  Object& screen = canvas.Add("PopUpPanel").Stretch().Hidden();
  auto& popup = screen.With<PopUpPanel>();
  Object& window = AddPanelWindow(screen, "", {820, 640});
  popup._titleTxt = *window.Find("title")->GetBelow<Label>();
  TextStyle style = Plain(58);
  style.wrap = true;
  popup._messageTxt = window.Add("txtMessage").SetY(70).Size(700, 260).With<Label>("", style);
  const Hue hues[] = {Hue::Red, Hue::Green, Hue::Blue};
  // Three is the most buttons a message can have, as PopUpPanel throws on more than it was built
  // with. They sit at -250, 0 and 250 with gaps of 20; a fourth would need its own hue and a new
  // layout.
  for (int i = 0; i < 3; ++i) {
    Object& button = window.Add(fmt::format("btn{}", i)).At(-250 + 250 * i, -190);
    popup._buttons.emplace_back(TextButton(button, "", hues[i], {230, 130}));
  }
}

Object& AddModeCard(Object& card, const ModeCard& mode, Ref<Label>& progress) {
  card.Size(900, 250).With<Image>("ui/card");
  Object& tile = card.Add("tile").At(-300, 6).Size(250, 190);
  tile.With<Image>("ui/rounded").Tint(mode.color);
  tile.Add("emblem").Size(230, 176).With<Image>(mode.emblem, Image::Fit::Contain);
  // `style` is a copy, so aligning it left touches no other text. The lambda captures by reference
  // and must not be kept beyond this function.
  const auto text = [&](std::string name, float y, std::string words, TextStyle style) -> Label& {
    style.align = kLeft;
    return card.Add(std::move(name)).At(150, y).Size(560, 90).With<Label>(std::move(words), style);
  };
  text("txtTitle", 58, mode.title, Plain(84));
  text("txtBlurb", -4, mode.blurb, Plain(46, Color::Hex(0x7a6a92)));
  // Starts empty; the caller's Ref is the way to fill it in later.
  progress = text("txtProgress", -60, "", Plain(44, Color::Hex(0x2e8bd0)));
  return card;
}

void AddMenu(Object& root, GameManager& flow, const Tuning& tuning) {
  Object& menuRoot = root.Add("Menu");
  flow.Menu = menuRoot;
  Object& canvas = menuRoot.Add("menuCanvas").With<Canvas>(CanvasOrder::kHud).Owner();
  auto& menu = canvas.With<MainMenu::UIManager>();
  Object& screen = canvas.Add("GameModePanel").Stretch();
  auto& modes = screen.With<MainMenu::GameModePanel>();
  menu.gameModePanel = modes;

  OnTap(RoundButton(screen.Add("btnHome").Anchor(kTopLeft).At(114, -114), "ui/home"),
        [&flow] { flow.OnClickBtnHome(); });
  Object& title = screen.Add("title").Anchor(kTop).SetY(-330);
  title.Add("tubes").SetY(40).With<Image>("watersort/title_tubes");
  title.Add("txtTitle").SetY(-150).Size(1000, 200).With<Label>("WATER SORT", Outlined(150));
  title.With<Idle>(Idle::Motion{.bob = {0, 12}, .seconds = 3});
  PopIn(title);

  Object& cards = screen.Add("cards").SetY(-190);
  modes.buttons = cards.With<Group>();
  // Stops at the shorter of the two lists, so a mode without a card is left out and a surplus card
  // is ignored.
  for (int i = 0; i < Count(kGameModes) && i < Count(tuning.modes); ++i) {
    const GameMode mode = kGameModes[i];
    Object& card = cards.Add(fmt::format("btn{}", NameOf(mode))).SetY(290 - 290 * i);
    // The slot must exist before back() is passed on. That reference is used only during
    // AddModeCard, so it does not matter that the vector may move its elements on the next round.
    modes.progressTexts.emplace_back();
    AddModeCard(card, tuning.modes[i], modes.progressTexts.back());
    // `mode` is captured by value because it ends with this pass of the loop; `modes` is a
    // component that stays.
    OnTap(Clickable(card), [&modes, mode] { modes.OnClickButton(mode); });
    // Cards fly in from alternating sides, the first and third from the right and the second from
    // the left, each taking 0.09 longer than the one before.
    card.With<TweenPlayer>([i](Tweener it) {
      return it.MoveX(i % 2 ? -1100 : 1100, 0.45f + 0.09f * i).From().Eased(Ease::OutBack, 0.8f);
    });
  }
  // Over the shell's overlay, whose buttons a dim must cover.
  Object& popups = menuRoot.Add("menuPopups").With<Canvas>(CanvasOrder::kEndScreen).Owner();
  AddLevelsPanel(popups, menu);
  AddPopUp(popups);
}

}  // namespace

void BuildScene(Scene& scene) {
  const Tuning& tuning = scene.Data<Tuning>("watersort");
  Object& root = scene.Add("WaterSort");
  root.With<Pelquin::LobbyManager>();
  auto& camera = root.With<Pelquin::CameraSize>(6);
  auto& levels = root.With<ResourceManager>();
  levels._modeLvlAssets = tuning.levelFiles;
  levels.colourCount = Count(tuning.colors);
  levels.capacity = tuning.capacity;
  // Comes after the files, the colour count and the capacity are set, since the levels are
  // prepared from them.
  levels.InitLevels();
  auto& flow = root.With<GameManager>();

  Object& backdrop = root.Add("backdrop").At(0, 0, 5);
  backdrop.With<SpriteView>("watersort/backdrop").Order(kBackdrop);
  // FillScreen fetches the SpriteView of its object in OnCreate, so the sprite has to be added
  // first.
  backdrop.With<FillScreen>();

  // Play starts hidden and the menu does not, so the scene opens on the choice of mode.
  Object& main = root.Add("Main").Hidden();
  flow.Main = main;
  auto& game = main.With<Game::UIManager>();
  game._winEffect = BuildWinEffect;
  game.winSound = "watersort/cheer";
  game.audio = main.With<AudioSource>();

  auto& board = main.Add("board").With<LevelManager>();
  board._minXDistanceBetweenHolders = tuning.minX;
  board._camera = camera;
  board.top = tuning.rows.x;
  board.mid = tuning.rows.y;
  board.low = tuning.rows.z;
  board._audio = board.Owner().With<AudioSource>();
  board._winClip = "watersort/win";
  // Takes the address of the scene's data, not of the local reference, so it stays valid after
  // BuildScene returns for as long as the scene keeps that data.
  board._holderPrefab = [tuning = &tuning](Object& parent) -> Holder& { return BuildHolder(parent, tuning); };

  AddGamePlayPanel(main, flow, tuning);
  AddLevelCompletePanel(main, game, tuning);
  AddMenu(root, flow, tuning);
}

}  // namespace WaterSort
