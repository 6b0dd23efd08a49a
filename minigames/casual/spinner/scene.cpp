/*
 * Builds the spinner scene: the stage, one template for each model in the tuning data, a hidden
 * trail and the two points for the tutorial. The models are not placed here; the controller gets
 * them as templates in spineOrigins, in the order of the data, along with the two speed factors.
 */
#include "minigames/casual/spinner/spinner.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::Spinner {
namespace {

struct Model {
  Sprite body;
  Color cap;
  JSON_FIELDS(body, cap)
};

struct SpinnerTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Model> models;
  float decelerationRate = 0.95f;
  float speedIncreaseFactor = 0.1f;
  JSON_FIELDS(kit, backdrop, models, decelerationRate, speedIncreaseFactor)
};

constexpr Pixels px;
constexpr float kModelScale = 0.9f;  // clear of the side menu

// Shadow, body and cap are siblings under one root, so turning pointRotate leaves the cap and its
// face upright. Orders run from 1 for the shadow to 6 for the face.
SpinePart& BuildModel(Object& parent, const Model& model) {
  Object& root = parent.Add("spinePart").SetScale(kModelScale);
  // The root's scale applies to the offset too: 20 and -36 pixels become 18 and -32.4.
  Object& shadow = root.Add("shadow").At(px(20, -36));
  shadow.With<SpriteView>(model.body).Order(1).Tint(Color::Hex(0x3b2a4d, 0.22f));
  Object& turning = root.Add("pointRotate");
  turning.With<SpriteView>(model.body).Order(3);
  Object& cap = root.Add("cap");
  cap.With<SpriteView>("spinner/cap").Order(4).Tint(model.cap);
  cap.Add("shine").With<SpriteView>("spinner/cap_shine").Order(5);
  auto& part = root.With<SpinePart>();
  part.pointRotate = turning;
  part.shadow = shadow;
  part.faceCalm = "spinner/face_calm";
  part.faceDizzy = "spinner/face_dizzy";
  part.face = cap.Add("face").With<SpriteView>(part.faceCalm).Order(6);
  return part;
}

Object& AddTrail(Object& stage) {
  Object& trail = stage.Add("objFxRotate").SetScale(kModelScale).Hidden();
  // Order 2 puts the arcs over a model's shadow and under its body.
  trail.Add("arcs").With<SpriteView>("spinner/trail").Order(2).Owner().With<Idle>(Idle::Motion{.spin = -420});
  return trail;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<SpinnerTuning>("spinner");
  auto [kit, stage, game] =
      AddGameStage<SpinnerController>(scene, "SpinnerController", tuning.kit, tuning.backdrop, px);
  for (const Model& model : tuning.models) game.spineOrigins.push_back(MakeTemplate(BuildModel, model));
  game.decelerationRate = tuning.decelerationRate;
  game.speedIncreaseFactor = tuning.speedIncreaseFactor;
  game.objFxRotate = AddTrail(stage);
  // Both points share one x and lie 440 pixels apart, so the way between them is straight up.
  game.pointTutFrom = stage.Add("pointTutFrom").At(px(300, -220));
  game.pointTutTo = stage.Add("pointTutTo").At(px(300, 220));
}

}  // namespace Pelquin::Spinner
