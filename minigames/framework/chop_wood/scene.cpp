/*
 * Lays out the carpenter's stage and wires it to ChopWoodManager. The same builder makes the first
 * plank and serves as the template for later ones, so they all have the same parts.
 */
#include "minigames/framework/chop_wood/chop_wood.h"
#include "shell_ui/kit/game_stage.h"

namespace Pelquin::ChopWood {
namespace {

struct WoodTuning {
  KitSetup kit;  // the low end of its goal is also the strikes to a plank in free play
  Backdrop backdrop;
  Prop carpenter;
  JSON_FIELDS(kit, backdrop, carpenter)
};

constexpr Pixels px{6};
constexpr Vec2 kPlankAt{-0.05f, -3};  // where a new plank's slide ends too

NailWood& BuildPlank(Object& parent) {
  auto& plank = parent.Add("nailWood").At(kPlankAt).With<NailWood>();
  plank.Owner().With<SpriteView>("wood/plank").Order(2);
  plank.pointNail = plank.Owner().Add("pointNail").At(px(0, 80));
  // The nail's sprite and face both hang on pointNail, so they follow when the manager moves it to
  // another parent.
  plank.pointNail->With<SpriteView>("wood/nail").Order(1);
  plank.face = AddFace(plank.pointNail, "wood/smile", px(0, 170), 3);
  return plank;
}

Object& AddHammer(Object& stage) {
  Object& pivot = stage.Add("pointHammer").At(px(412, -36));
  // Tilted by -36 under a level pivot: the swing turns the pivot by 36, which brings the hammer to
  // exactly 0.
  Object& hammer = pivot.Add("hammer").SetAngle(-36);
  hammer.With<SpriteView>("wood/hammer").Order(4);
  hammer.Add("face").At(px(-420, 20)).With<SpriteView>("wood/grit").Order(5);
  return pivot;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<WoodTuning>("wood");
  auto [kit, stage, game] = AddGameStage<ChopWoodManager>(scene, "ChopWood", tuning.kit, tuning.backdrop, px);
  game.nailWoodOrigin = BuildPlank;
  game.nailWoodNow = BuildPlank(stage);
  game.pointHammer = AddHammer(stage);
  // Left at the stage's origin, where ChangeWood returns it for each new nail. The strike effect
  // is its child and sinks along with the nail.
  game.pointDadReady = stage.Add("pointDadReady");
  game.fxMetal = game.pointDadReady->Add("fxMetal").At(px(-8, -186)).With<Particles>("wood/strike");
  game.carpenter = AddProp(stage, tuning.carpenter, px);
  kit.tutorial->ShowTap(stage.Add("pointTap").At(px(260, -290)));
}

}  // namespace Pelquin::ChopWood
