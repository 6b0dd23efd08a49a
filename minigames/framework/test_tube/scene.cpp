#include "minigames/framework/test_tube/test_tube.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

// The hand's reach is set in world units, so the world is not fitted to the width: the rail is short enough
// for the narrowest screen.
namespace Pelquin::TestTube {
namespace {

struct Potion {
  Sprite sprite;
  Color color;
  JSON_FIELDS(sprite, color)
};

struct TubeTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Potion> tubes;
  JSON_FIELDS(kit, backdrop, tubes)
};

constexpr Pixels px{18.4f};
constexpr float kRailY = 596;  // pixels; the tubes hang clear of the highest that the hand can reach
constexpr float kSpacing = 96;

Tube& AddTube(Object& parent, const Potion& potion, float x) {
  parent.Add("magnet").At(px(x, kRailY)).With<SpriteView>("tube/magnet");
  Object& root = parent.Add("tube").At(px(x, kRailY - 150));
  root.With<SpriteView>(potion.sprite).Order(3);
  auto& tube = root.With<Tube>();
  tube.potion = potion.color;
  tube.rigi = root.With<Body>(Body::Type::Kinematic);
  tube.box = root.With<BoxCollider>(px(68, 220)).SetTrigger();
  tube.face = root.Add("face").At(px(0, -8)).With<SpriteView>("tube/face_calm").Order(4);
  return tube;
}

Hand& AddHand(Object& parent) {
  Object& root = parent.Add("hand").At(px(0, -330)).Tagged(std::string(kHandTag));
  auto& hand = root.With<Hand>();
  hand.box = root.With<BoxCollider>(px(200, 190)).SetTrigger();
  hand.box->SetEnabled(false);
  hand.objGrip = root.Add("objGrip").Hidden().With<SpriteView>("tube/grip").Order(1).Owner();
  root.Add("sleeve").With<SpriteView>("tube/sleeve").Order(1);
  hand.objHandOpen = root.Add("objHandOpen").With<SpriteView>("tube/glove_open").Order(2).Owner();
  hand.objHandOpen->With<Idle>(Idle::Motion{.bob = px(0, 6)});
  // The fist closes in front of a tube.
  hand.objHandClose =
      root.Add("objHandClose").Hidden().With<SpriteView>("tube/glove_closed").Order(5).Owner();
  return hand;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<TubeTuning>("tube");
  auto [kit, root, game] =
      AddGameStage<LevelController>(scene, "LevelController", tuning.kit, tuning.backdrop, px);
  root.Add("rail").At(px(0, kRailY)).With<SpriteView>("tube/rail").Order(1);
  game.hand = AddHand(root);
  for (const Potion& potion : tuning.tubes) {
    const float x = (Count(game.listTubes) - (Count(tuning.tubes) - 1) / 2.0f) * kSpacing;
    game.listTubes.emplace_back(AddTube(root, potion, x));
  }

  // The tubes hang where the instruction usually stands.
  game.objTextTut = kit.txtInstruction->Owner().Anchor(kCentre).At(0, 190).Size(1000, 200);
  game.objMission = kit.hud->Add("objMission").Anchor(kTop).At(0, -238).Size(290, 108);
  game.objMission->With<Image>("ui/pill");
  game.objMission->Add("icon").At(-76, 0).SetScale(0.32f).SetAngle(-20).With<Image>(
      tuning.tubes.at(0).sprite);
  game.textTarget = game.objMission->Add("textTarget").At(30, 0).With<Label>("", Outlined(68));

  game.soundManager = root.With<SoundManager>();
  game.soundManager->soundAll = kit.soundAll;
  game.soundManager->audioCatch = "tube/catch";
  game.soundManager->audioDrop = "tube/drop";
  game.soundManager->audioSmash = "tube/smash";
}

}  // namespace Pelquin::TestTube
