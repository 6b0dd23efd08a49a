/*
 * Builds the scene from the "red_light" data and fills in the references that the manager works
 * with. The order of the steps matters: the player must exist before the HUD hands it the
 * joystick, and the skin popup needs the skinManager that comes with the player. Maps are only
 * stored as templates here, and the manager spawns one of them when it starts. The owl is built
 * twice, from the front and from behind, so that turning round is a matter of showing one and
 * hiding the other.
 */
#include "minigames/framework/red_light/map.h"
#include "minigames/framework/red_light/red_light.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::RedLight {
namespace {

struct RedLightTuning {
  KitSetup kit;
  Backdrop backdrop;
  float speed = 0;  // the player's, in pixels a second
  std::vector<std::string> skins;
  std::vector<MapData> maps;
  JSON_FIELDS(kit, backdrop, speed, skins, maps)
};

constexpr Pixels px;
constexpr Rect kLawn{{-520, -740}, {520, 300}};
// The trigger is centred 30 above this and is 20 high, so it begins at y = 270, inside the lawn's
// top edge at 300. A player of radius 24 running straight up touches it with its centre at 246.
constexpr float kFinishY = 250;
constexpr Vec2 kStart{0, -660};

void AddEdges(Object& stage) {
  // The first corner comes again at the end to close the outline; without it the top side would be
  // open.
  const std::vector corners{px(kLawn.At(kTopLeft)), px(kLawn.min), px(kLawn.At(kBottomRight)), px(kLawn.max),
                            px(kLawn.At(kTopLeft))};
  stage.Add("edges").With<LineCollider>(corners, px(20)).SetMaterial(0, 0);
  stage.Add("finish")
      .At(px(0, kFinishY + 30))
      .Tagged(Tag::kFinish)
      .With<BoxCollider>(px(1080, 20))
      .SetTrigger();
}

Object& AddOwl(Object& boss, std::string name, const char* sprite) {
  Object& owl = boss.Add(std::move(name));
  owl.With<SpriteView>(sprite).Order(-19);
  for (const float side : {-1.0f, 1.0f}) {
    Object& wing = owl.Add("wing").At(px(side * 104, 140)).SetScale(side, 1);
    wing.With<SpriteView>("red_light/owl_wing").Order(-20);
    // The sway changes sign with the mirrored wing, so the two wings move as mirror images.
    wing.With<Idle>(Idle::Motion{.sway = side * 8, .seconds = 1.2f});
  }
  return owl;
}

void AddBoss(Object& stage, GreenRedLightManager& game) {
  Object& boss = stage.Add("boss").At(px(0, 356)).SetScale(0.86f);
  // The back is shown and the front hidden, because the race begins on green.
  game.bossBack = AddOwl(boss, "bossBack", "red_light/owl_back");
  game.bossFront = AddOwl(boss, "bossFront", "red_light/owl_front").Hidden();
  game.objEyeRed = game.bossFront->Add("objEyeRed").At(px(0, 160)).Hidden();
  game.objEyeRed->With<SpriteView>("red_light/owl_glare").Order(-18);
  game.objEyeRed->With<Idle>(Idle::Motion{.pulse = 0.08f, .seconds = 0.3f});

  // Each colour has its own parent, so the manager switches both bulbs, and on red the glow with
  // them, in one call.
  game.objLightRed = stage.Add("objLightRed");
  game.objLightGreen = stage.Add("objLightGreen");
  for (const float x : {-280.0f, 280.0f}) {
    game.objLightRed->Add("bulb")
        .At(px(x, 498))
        .With<SpriteView>("red_light/bulb")
        .Order(-20)
        .Tint(Color::Hex(0xff3b55));
    game.objLightGreen->Add("bulb")
        .At(px(x, 416))
        .With<SpriteView>("red_light/bulb")
        .Order(-20)
        .Tint(Color::Hex(0x5dff6a));
  }
  // On red the screen's edges glow, for a player who watches only the runner.
  for (const float side : {-1.0f, 1.0f}) {
    // Turned by 90 degrees, the 2600 by 130 strip stands upright and on the right covers x from
    // 410 to 540. The opposite angles mirror the fade on the two sides.
    Object& glow =
        game.objLightRed->Add("glow").At(px(side * 475, 0)).Size(px(2600, 130)).SetAngle(side * -90);
    glow.With<Gradient>(Color::Hex(0xff2d4d, 0.9f), Color::Hex(0xff2d4d, 0)).Order(-23);
  }
}

void AddPlayer(Object& stage, GreenRedLightManager& game, const RedLightTuning& tuning) {
  Object& root = stage.Add("player").At(px(kStart));
  auto& player = root.With<PlayerMove>();
  // This sets pointPlayer and ani, which are used further down, so it has to come first. The data
  // must list at least one skin, since at(0) throws on an empty list.
  DressRacer(player, tuning.skins.at(0), tuning.speed);
  // The bubble hangs from the root and does not turn with the figure. The marker hangs under
  // pointPlayer, so it shrinks away with a swallowed player.
  player.objShield = root.Add("objShield").At(px(0, 44)).Hidden();
  player.objShield->With<SpriteView>("red_light/bubble").Order(5);
  player.objShield->With<Idle>(Idle::Motion{.pulse = 0.04f});
  Object& marker = player.pointPlayer->Add("marker").At(px(0, 136));
  marker.With<SpriteView>("red_light/marker").Order(6);
  marker.With<Idle>(Idle::Motion{.bob = px(0, 6), .seconds = 0.7f});

  game.playMove = player;
  game.skinManager = root.With<SkinManagerSquid>();
  game.skinManager->skeletonScene = player.ani->Owner().Get<Skeleton>();
  game.skinManager->skinNames = tuning.skins;
}

void AddJoystick(Object& hud, GreenRedLightManager& game) {
  // The area covers the whole HUD but is put first among its siblings, so that it lies behind the
  // buttons.
  Object& area = hud.Add("joystick").Stretch().SetSiblingIndex(0);
  Object& pad = area.Add("pad").Anchor(kBottomRight).At(-160, kBannerHeight + 140);
  pad.With<Image>("red_light/stick_base");
  Object& knob = pad.Add("knob").With<Image>("red_light/stick_knob").Owner();
  auto& joystick = area.With<Joystick>(pad, knob);
  joystick.reach = 90;
  // A push of this length has at least 0.106 on one axis, even on a diagonal. That is above the
  // racers' kStillPush of 0.1, so it counts as moving.
  joystick.deadZone = 0.15f;
  game.playMove->joystick = joystick;
  game.tutorialFrom = pad;
  game.tutorialTo = pad.Add("tutorialTo").At(0, 130);
}

void AddShieldButton(Object& hud, GreenRedLightManager& game) {
  Object& button = hud.Add("btnShield").Anchor(kBottomLeft).At(114, kBannerHeight + 110);
  game.btnShield = RoundButton(button, "red_light/shield");
  game.objVideoShield =
      button.Add("objVideoShield").At(52, 58).SetScale(0.8f).With<Image>("ui/video_badge").Owner();
  game.objOneShield = button.Add("objOneShield").At(0, 76).With<Label>("FREE", Outlined(46, kGreen)).Owner();
}

void AddHud(LevelKit& kit, GreenRedLightManager& game) {
  AddJoystick(kit.hud, game);
  AddShieldButton(kit.hud, game);
  game.txtLevel = kit.hud->Add("txtLevel").Anchor(kTop).At(0, -114).With<Label>("", Outlined(84));
  // The bar and its words share this parent, so WinGame clears both away with one call.
  game.trafficBar = kit.hud->Add("trafficBar").Anchor(kTop).At(0, -338);
  game.imgGreenLight = ProgressBar(game.trafficBar, 640);
  game.txtTraffic = game.trafficBar->Add("txtTraffic").With<Label>("", Outlined(56));
  // The owl sits where this line usually is.
  kit.txtInstruction->Owner().Anchor(kCentre).At(-50, -756).Size(580, 80);
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<RedLightTuning>("red_light");
  auto [kit, stage, game] =
      AddGameStage<GreenRedLightManager>(scene, "GreenRedLightManager", tuning.kit, tuning.backdrop, px);
  AddEdges(stage);

  // lvl is an index into this list, so the order of the maps in the data is the order in which
  // they are played.
  for (const MapData& map : tuning.maps) game.objMaps.push_back(MakeTemplate(BuildMap, map));
  AddBoss(stage, game);
  AddPlayer(stage, game, tuning);
  AddHud(kit, game);

  auto& popup = AddScreen(kit.hud, "UIChooseSkinSquid").With<UIChooseSkinSquid>();
  DressSkinPopup(popup, "NEW RUNNER", game.skinManager, "video_theme_greenred", "free_greenred");
  game.uIChooseSkinSquid = popup;
}

}  // namespace Pelquin::RedLight
