#include "minigames/framework/cut_radish/cut_radish.h"
#include "shell_ui/kit/game_stage.h"

namespace Pelquin::CutRadish {
namespace {

struct Vegetable {
  Sprite tip;
  Sprite slice;
  Sprite top;
  Color juice;
  JSON_FIELDS(tip, slice, top, juice)
};

struct RadishTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Vegetable> vegetables;
  std::vector<Sprite> knives;
  int slices = 0;
  JSON_FIELDS(kit, backdrop, vegetables, knives, slices)
};

constexpr Pixels px{5};
constexpr float kThickness = 48;  // a little less than a slice is drawn, so that no seam shows
constexpr int kRimOrder = 0;
constexpr int kTopOrder = 1;

RadishPart& AddPart(Object& radish, const Sprite& look, const Sprite& rim, float y, int order) {
  auto& part = radish.Add("radishPart").At(px(0, y)).With<RadishPart>();
  part.look = look;
  part.outline = rim;
  part.sprite = part.Owner().With<SpriteView>(look).Order(order);
  part.rim = part.Owner().Add("rim").With<SpriteView>(rim).Order(kRimOrder);
  // The knife's places stay on the radish when the slice falls away.
  part.pointUp = radish.Add("pointUp").At(px(0, y + 190));
  part.pointDown = radish.Add("pointDown").At(px(0, y - 70));
  return part;
}

// The radish's origin is at its top, from which the slices count down towards the player.
Radish& BuildRadish(Object& parent, const Vegetable& vegetable, int slices) {
  Object& root = parent.Add("radish").At(px(0, 10));
  root.With<SpriteView>(vegetable.top).Order(kTopOrder);
  auto& radish = root.With<Radish>();
  radish.face = AddFace(root, "radish/smile", px(0, 226), kTopOrder + 1);
  radish.juice = vegetable.juice;
  for (int fromTop = slices; fromTop > 0; --fromTop) {
    const bool isTip = fromTop == slices;
    radish.radishParts.emplace_back(AddPart(root, isTip ? vegetable.tip : vegetable.slice,
                                            isTip ? "radish/tipRim" : "radish/rim", -kThickness * fromTop,
                                            10 * fromTop));
    // The tip narrows below its top, so the slice behind it shows whole.
    if (fromTop < slices - 1) radish.radishParts.back()->ShowTopOnly(true);
  }
  return radish;
}

Knife& BuildKnife(Object& holder, const Sprite& look) {
  auto& knife = holder.Add("knifeNow").With<Knife>();
  knife.spriteRender = {knife.Owner().With<SpriteView>(look)};
  return knife;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<RadishTuning>("radish");
  auto [kit, stage, game] =
      AddGameStage<CutRadishManager>(scene, "CutRadish", tuning.kit, tuning.backdrop, px);
  for (const Vegetable& vegetable : tuning.vegetables) {
    game.radishOrigin.push_back(MakeTemplate(BuildRadish, vegetable, tuning.slices));
  }
  game.knifePostion = stage.Add("knifePostion").With<KnifePostion>();
  for (const Sprite& look : tuning.knives)
    game.knifePostion->knifes.push_back(MakeTemplate(BuildKnife, look));
  game.knifePostion->ChangeKnifeChoose(0);
  game.pointRest = stage.Add("pointRest").At(px(250, -30));
  kit.tutorial->ShowTap(stage.Add("pointTap").At(px(270, -520)));
}

}  // namespace Pelquin::CutRadish
