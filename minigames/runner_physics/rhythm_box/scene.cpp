/*
 * Builds the music toy from its data: backdrop, band, the line that names the tune, and a button
 * that plays a whole one. The tunes are checked before anything is added, because the player
 * counts on having a tune and on each tune having a note. Every member of the band is tied to the
 * one player, so they all tap the same tune onward.
 */
#include "engine/physics/collider.h"
#include "minigames/runner_physics/rhythm_box/rhythm_box.h"
#include "shell_ui/kit/level_kit.h"
#include "shell_ui/style.h"

namespace Tobrask::Game1 {
namespace {

using namespace Pelquin;

// Something of the band: a pad that lights while pressed, or a player who squashes and springs back.
struct Member {
  std::string name;
  Vec2 at{0};  // pixels
  Sprite sprite;
  Sprite pressed;  // for a pad
  Color tint = kWhite;
  float radius = 120;  // of what a press finds, in pixels
  JSON_FIELDS(name, at, sprite, pressed, tint, radius)
};

struct BoxSetup {
  KitSetup kit;
  Backdrop backdrop;
  float smooth = 0.8f;
  std::vector<Member> band;
  std::vector<DataRythmBox> songs;
  JSON_FIELDS(kit, backdrop, smooth, band, songs)
};

constexpr Pixels px;

// The tune being tapped and how far it has come, as a line and a row of dots.
class SongLine : public Component {
 public:
  Ref<RythmBoxPlayer> player;
  Ref<Label> title;

  void OnFrame() override {
    const DataRythmBox* song = player->_currentSongData;
    // There is no tune until the player's OnStart has drawn one.
    if (!song) return;
    // Counts the notes already played. A tune of 8 runs from 0/8 to 7/8, and its last tap goes
    // straight to 0 of the next tune.
    title->text = fmt::format("{}  {}/{}", song->name, player->_currentNoteIndex, song->GetNumOfNote());
  }
};

void AddMember(Object& stage, const Member& member, RythmBoxPlayer& player) {
  Object& root = stage.Add(member.name).At(px(member.at));
  root.With<CircleCollider>(px(member.radius));
  // Sits and widens with the radius: at 120 it lies 114 pixels below the centre, 1.33 times as
  // wide as its picture, while its height stays at half.
  Object& shadow = root.Add("shadow").At(px(0, -member.radius * 0.95f)).SetScale(member.radius / 90, 0.5f);
  shadow.With<SpriteView>("rhythm_box/shadow").Order(-2);
  // A pressed sprite in the data is what makes a member a pad; without one it becomes a dancer.
  if (member.pressed) {
    SpriteView& view = root.With<SpriteView>(member.sprite).Tint(member.tint);
    view.Order(1);
    auto& pad = root.With<RythmAnimSprite>();
    pad.staySprite = member.sprite;
    pad.pressedSprite = member.pressed;
    pad.player = player;
    return;
  }
  // The picture gets an object of its own, so that bobbing and squashing leave the collider and
  // the shadow on the root alone.
  Object& body = root.Add("body");
  body.With<SpriteView>(member.sprite).Order(1);
  // The phase comes from the place, so neighbours do not bob in step: x = -300 gives 0.2 and x =
  // 300 gives 0.8.
  body.With<Idle>(Idle::Motion{.bob = px(0, 8), .seconds = 1.4f, .phase = member.at.x / 1000 + 0.5f});
  auto& dancer = root.With<RythmAnimTween>();
  dancer.player = player;
  dancer.target = body;
  dancer.listTweenPressed = {
      [](Tweener it) { return it.Scale(Vec2(1.18f, 0.82f), 0.07f).Eased(Ease::OutQuad); }};
  // Both start together on release, and the next press cuts both short.
  dancer.listTweenReleased = {[](Tweener it) { return it.Scale(Vec2(1), 0.4f).Eased(Ease::OutBack, 3); },
                              [](Tweener it) { return it.Wobble(8, 0.5f); }};
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<BoxSetup>("rhythm_box");
  Validate(setup.songs, "rhythm_box.json");
  LevelKit& kit = AddKit(scene, setup.kit);
  Object& stage = AddStage(scene, "RythmBoxPlayer");
  AddBackdrop(stage, setup.backdrop, px);

  auto& player = stage.With<RythmBoxPlayer>();
  // Copied into the player, whose pointer to the current tune then leads into its own list.
  player.listDataRythmBox = setup.songs;
  player.smooth = setup.smooth;
  player.audioSource = stage.With<AudioSource>();
  for (const Member& member : setup.band) AddMember(stage, member, player);

  // Hung from the top of the screen, however tall.
  Object& bunting = kit.hud->Add("bunting").Anchor(kTop).At(0, -180).SetSiblingIndex(0);
  bunting.With<Image>("rhythm_box/bunting").SizeToSprite();
  bunting.With<Idle>(Idle::Motion{.sway = 2, .seconds = 3});
  Object& line = kit.hud->Add("txtSong").Anchor(kTop).At(0, -480).Size(900, 90);
  auto& song = line.With<SongLine>();
  song.player = player;
  song.title = line.With<Label>("", Outlined(58, kYellow));
  Button& playAll = TextButton(kit.hud->Add("btnPlayAll").Anchor(kBottom).At(0, 270), "PLAY A TUNE",
                               Hue::Blue, {560, 150}, "ui/music");
  playAll.clicked.Add(player, &RythmBoxPlayer::Play);
  // Comes last, when the band, the tunes and the button are all in place.
  kit.Begin();
}

}  // namespace Tobrask::Game1
