/*
 * Builds the two cutting levels through one shared BuildScene, which differs between them only in
 * the name of the data and the flag that selects the store keys. Foods and cut marks become
 * templates that MasterChefManager spawns during play, while the knife, the cook and the dish are
 * built at once and handed to it as references. Places are written in pixels and converted by px.
 */
#include "minigames/framework/master_chef/master_chef.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/kit/score_line.h"
#include "shell_ui/style.h"

namespace Pelquin::MasterChef {
namespace {

struct Food {
  Sprite skin;
  Sprite trimming;  // leaves or ends, behind the skin; optional
  Sprite slice;
  Color flesh;
  JSON_FIELDS(skin, trimming, slice, flesh)
};

struct ChefTuning {
  KitSetup kit;
  Backdrop backdrop;
  Prop head;
  Prop dish;
  std::vector<Food> foods;
  float glideSeconds = 0;  // from one end of the food to the other
  JSON_FIELDS(kit, backdrop, head, dish, foods, glideSeconds)
};

constexpr Pixels px;
constexpr Vec2 kFood{24, -350};
constexpr float kGlideFrom = 320;
// The face lies at 24 - 258 = -234, so the knife turns back 114 pixels before its middle.
constexpr float kGlideTo = -120;  // short of the food's face

// Draw orders within a food run from the trimming at 1 through the skin at 2 and the cuts at 3 to
// the face at 4. The knife and its shadow, at 11 and 10, stay above them all.
RadishTopTop& BuildFood(Object& parent, const Food& food) {
  Object& root = parent.Add("radishTopTop").At(px(kFood));
  root.With<SpriteView>(food.skin).Order(2);
  // A little lower than the skin, so that the cuts leave its outline whole.
  root.Add("mask").SetScale(1, 0.91f).With<SpriteMask>(food.skin);
  if (food.trimming) root.Add("trimming").With<SpriteView>(food.trimming).Order(1);
  auto& radish = root.With<RadishTopTop>();
  radish.face = AddFace(root, "chef/smile", px(-258, 6), 4);
  radish.slice = food.slice;
  radish.flesh = food.flesh;
  return radish;
}

// The mark shows only inside the food's mask, so a cut near the edge does not stick out of the
// skin.
SpriteView& BuildCut(Object& food) {
  auto& cut = food.Add("objCut").With<SpriteView>("chef/cut").Order(3);
  cut.masking = Drawable::Masking::Inside;
  return cut;
}

void AddKnife(MasterChefManager& game, float glideSeconds) {
  Object& rail = game.Owner().Add("knifeMove").At(px(kGlideFrom, kFood.y));
  // The function is kept by the player and runs after AddKnife has returned, so it captures by
  // copy. One glide covers 440 pixels in glideSeconds, and the way back takes as long again.
  game.knifeMove = rail.With<TweenPlayer>(
      [=](Tweener it) { return it.MoveX(px(kGlideTo), glideSeconds).Linear().Yoyo(); });
  // Both points and the knife are children of the rail, so a stroke moves the knife only up and
  // down within it while the rail goes on gliding.
  game.pointUp = rail.Add("pointUp").At(px(0, 84));
  game.pointDown = rail.Add("pointDown").At(px(0, -10));
  game.knifePostion = rail.Add("knifePostion").At(game.pointUp->Position());
  game.knifePostion->With<SpriteView>("chef/knife").Order(11);
  rail.Add("shadow").At(px(26, -16)).With<SpriteView>("chef/knifeShadow").Order(10);
}

void BuildScene(Scene& scene, const char* dataName, bool isLevelCut1) {
  const auto& tuning = scene.Data<ChefTuning>(dataName);
  auto [kit, stage, game] =
      AddGameStage<MasterChefManager>(scene, "MasterChef", tuning.kit, tuning.backdrop, px);
  game.isLevelCut1 = isLevelCut1;
  game.objCut = BuildCut;
  // The order of the data is kept, because the manager picks a food by its index in this list.
  for (const Food& food : tuning.foods) game.radishOrigin.push_back(MakeTemplate(BuildFood, food));
  game.cook = AddFace(AddProp(stage, tuning.head, px), "chef/smile", px(0, -4), tuning.head.order + 1);
  game.cook->Owner().SetScale(1.5f);
  game.dish = AddProp(stage, tuning.dish, px);
  game.txtHighscore = AddBestLine(kit, "txtHighscore");
  AddKnife(game, tuning.glideSeconds);
  kit.tutorial->ShowTap(stage.Add("pointTap").At(px(-260, -590)));

  // This game's target comes as a bare number, so the stroke before it is a label of its own.
  Object& target = kit.missionCount->txtMission->Owner().SetX(26);
  target.Parent()->Add("stroke").With<Label>("/", Plain(68));
}

}  // namespace

void BuildKitchen(Scene& scene) { BuildScene(scene, "chef_kitchen", true); }
void BuildBakery(Scene& scene) { BuildScene(scene, "chef_bakery", false); }

}  // namespace Pelquin::MasterChef
