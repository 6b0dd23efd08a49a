#include "minigames/casual/chop_screw/chop_screw.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::ChopScrew {
namespace {

struct ScrewTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<float> nails;  // along the plank, in world units from where the hammer strikes at the start
  JSON_FIELDS(kit, backdrop, nails)
};

constexpr Pixels px;
constexpr Vec2 kCheckAt = px(0, -125);  // the head of a standing nail under the hammer
constexpr float kPlankTop = px(-310);
constexpr Vec2 kPlankFrom{-9, 60};  // its left end, and its length, in world units
constexpr Vec2 kHammerAt = px(-330, -40);

DadNails& AddPlank(Object& stage, const std::vector<float>& nails) {
  auto& plank = stage.Add("dadNails").At({0, kPlankTop}).With<DadNails>();
  plank.Owner()
      .Add("wood")
      .At({kPlankFrom.x, 0})
      .Pivot(kTopLeft)
      .Size(kPlankFrom.y, px(200))
      .With<SpriteView>("screw/plank")
      .Order(3)
      .tiled = true;
  for (const float x : nails) {
    Object& nail = plank.Owner().Add("pointNail").At({kCheckAt.x + x, kCheckAt.y - kPlankTop});
    nail.With<SpriteView>("screw/nail").Order(2);
    plank.pointNails.push_back(nail);
  }
  return plank;
}

Object& AddHammer(Object& stage) {
  Object& pivot = stage.Add("pointHammer").At(kHammerAt);
  pivot.Add("hammer").SetAngle(-ChopScrewManager::kSwingAngle).With<SpriteView>("screw/hammer").Order(6);
  return pivot;
}

// Two meshed gears on the wall, turning while the line runs.
void AddGears(Object& stage) {
  constexpr float kTurn = 40;  // degrees a second, of the large one
  constexpr float kSmall = 0.6f;
  AddProp(stage, {.sprite = "screw/gear", .at = {410, 140}, .order = -90}, px)
      .With<Idle>(Idle::Motion{.spin = kTurn});
  AddProp(stage, {.sprite = "screw/gear", .at = {300, 20}, .scale = kSmall, .order = -90}, px)
      .With<Idle>(Idle::Motion{.spin = -kTurn / kSmall});
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<ScrewTuning>("screw");
  auto [kit, stage, game] =
      AddGameStage<ChopScrewManager>(scene, "ChopScrewManager", tuning.kit, tuning.backdrop, px);
  AddGears(stage);

  game.dadNails = AddPlank(stage, tuning.nails);
  game.pointCheckNails = stage.Add("pointCheckNails").At(kCheckAt);
  game.pointHammer = AddHammer(stage);
  Object& robot = stage.Add("robot").At(kHammerAt);
  robot.With<SpriteView>("screw/robot").Order(5);
  game.face = AddFace(robot, "screw/face_calm", px(0, 250), 7);
  game.fxMetal = stage.Add("fxMetal").At(kCheckAt + px(0, 20)).With<Particles>("screw/sparks");
  kit.tutorial->ShowTap(stage.Add("pointTap").At(px(200, -420)));
}

}  // namespace Pelquin::ChopScrew
