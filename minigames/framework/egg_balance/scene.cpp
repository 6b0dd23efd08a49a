/*
 * Assembles the egg game's stage and connects its parts. Spoon, egg and wind are built as separate
 * objects under one stage, then BuildScene passes the references between them and on to the
 * controller. The egg's body is shared: the controller watches it fall, the wind pushes it and the
 * actor leans by it. Depending on the mode, the goal line is the kit's instruction or a line for
 * the best score.
 */
#include "engine/physics/collider.h"
#include "minigames/framework/egg_balance/level_controller.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/kit/score_line.h"
#include "shell_ui/style.h"

namespace Pelquin::Egg {
namespace {

struct EggTuning {
  KitSetup kit;
  Backdrop backdrop;
  float gravityScale = 1;
  float damping = 0;
  float bowlDepth = 0;  // pixels
  Gusts gusts;
  JSON_FIELDS(kit, backdrop, gravityScale, damping, bowlDepth, gusts)
};

constexpr float kSpoonY = -110;

Spoon& AddSpoon(Object& stage, float bowlDepth) {
  Object& root = stage.Add("objSpoon").At(px(0, kSpoonY));
  std::vector<Vec2> bowl;
  // The bowl is a parabola of 25 points. At i = 6 it is 98 pixels out and a quarter of bowlDepth
  // high; at 12 it reaches the rim at full depth.
  for (int i = -12; i <= 12; ++i) bowl.push_back(px(Spoon::kRim * i / 12, bowlDepth * i * i / 144));
  root.With<LineCollider>(bowl).SetMaterial(0, 0);
  root.Add("arm")
      .At(px(352, -380))
      .SetAngle(17)
      .Pivot({0.5f, 0.9f})
      .Size(px(300, 1100))
      .With<SpriteView>("egg/arm")
      .Order(2);

  auto& spoon = root.With<Spoon>();
  // Kinematic, so the egg's weight does not press the spoon down; it goes where its grip leads.
  spoon.body = root.With<Body>(Body::Type::Kinematic);
  // The grip is a sibling of the spoon, not its child, or it would be carried along by the thing
  // that follows it. It starts at the same place, so the spoon does not move at first.
  spoon.grip = stage.Add("grip").At(root.Position()).With<Grip>();
  return spoon;
}

// It slides as a ball would, without turning; the lean is in the picture alone.
EggActor& AddEgg(Object& stage, const EggTuning& tuning) {
  // One radius and one pixel above the bottom of the bowl, so the egg starts just clear of the
  // collider.
  Object& root = stage.Add("egg").At(px(0, kSpoonY + kEggRadius + 1));
  root.With<CircleCollider>(px(kEggRadius)).SetMaterial(0, 0);
  auto& egg = root.With<EggActor>();
  egg.body = root.With<Body>().Freeze(false, false, true).SetDamping(tuning.damping, 0);
  egg.body->SetGravityScale(tuning.gravityScale);
  // A child holds the picture, and the actor can turn it while the collider keeps still.
  egg.look = root.Add("look");
  egg.face = AddFace(egg.look, "egg/calm", Vec2(0), 6);
  return egg;
}

Wind& AddWind(Object& stage) {
  auto& wind = stage.Add("wind").With<Wind>();
  wind.cloud =
      wind.Owner().Add("cloud").At(px(-720, 270)).SetAngle(-14).With<SpriteView>("egg/cloud_inhale").Order(8);
  wind.streaks = wind.Owner().Add("streaks").At(px(-330, 130)).With<Particles>("egg/wind").Order(7);
  return wind;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<EggTuning>("egg");
  auto [kit, stage, game] =
      AddGameStage<LevelController>(scene, "LevelController", tuning.kit, tuning.backdrop, px);
  game.listSprEggs = tuning.kit.verticalChooser.icons;
  game.listSprSpoons = tuning.kit.chooser.icons;
  game.objSpoon = AddSpoon(stage, tuning.bowlDepth);
  // The order numbers layer the scene: spoon 1, arm 2, egg 5, face 6, streaks 7, cloud 8.
  game.renderSpoon = game.objSpoon->Owner().With<SpriteView>().Order(1);

  game.actor = AddEgg(stage, tuning);
  game.actor->spoon = game.objSpoon;
  game.actor->soundAll = kit.soundAll;
  game.rigEgg = game.actor->body;
  game.renderEgg = game.actor->look->With<SpriteView>().Order(5);

  game.wind = AddWind(stage);
  game.wind->gusts = tuning.gusts;
  game.wind->egg = game.rigEgg;
  game.wind->soundAll = kit.soundAll;

  // The timer's own label is borrowed; the controller writes to it only in free play, when the
  // countdown is stopped.
  game.textTime = kit.missionTime->txtTime;
  // Free play's goal is a best to beat, shown as every game shows one; the kit's line stays for the aim.
  if (LevelKit::IsChallenge()) {
    game.txtDescription = kit.txtInstruction;
  } else {
    kit.txtInstruction->SetActive(false);
    game.txtDescription = AddBestLine(kit, "txtDescription", 378);
  }
  game.txtHint = kit.hud->Add("txtHint").At(-20, -640).With<Label>("Drag to follow\nthe egg!", Outlined(64));
  kit.tutorial->ShowDrag(stage.Add("hintFrom").At(px(-170, -370)), stage.Add("hintTo").At(px(110, -370)));
  const ScoreLine score = AddScoreLine(kit);
  game.txtTextScore = score.caption;
  game.txtHighScoreEnd = score.number;
}

}  // namespace Pelquin::Egg
