/*
 * Builds the candy-catching scene from its tuning data. BuildScene has AddGameStage set up the
 * kit, the stage and the manager, then fills in the manager's fields: one sprite and one template
 * per tuned candy, the catching box, the target display and the two tutorial points. The intro
 * gets the box and the target once both exist. Stage positions are pixels passed through px, while
 * the HUD takes its numbers bare.
 */
#include "minigames/casual/catch_candy/catch_candy.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::CatchCandy {
namespace {

struct Candy {
  Sprite sprite;
  float radius = 62;  // pixels
  JSON_FIELDS(sprite, radius)
};

struct CandyTuning {
  KitSetup kit;
  Backdrop backdrop;
  std::vector<Candy> candies;
  float spawnSeconds = 0.8f;
  float gravityScale = 0.8f;
  JSON_FIELDS(kit, backdrop, candies, spawnSeconds, gravityScale)
};

constexpr Pixels px;
constexpr float kSpawnY = 1060;  // pixels: just above the top of a 9:16 screen, under the shop's awning
constexpr float kBoxY = -560;    // clear of the banner

// Physics sits on the root and the picture on a child, so the idle sway leaves the collider alone.
// Order 3 puts a candy between the box's back at 2 and its front at 5, which makes a caught one
// seem to drop inside.
CandyDown& BuildCandy(Object& parent, const Candy& candy, float gravityScale) {
  Object& root = parent.Add("candy").At(px(0, kSpawnY)).Tagged(std::string(kCandyTag));
  root.With<Body>(Body::Type::Dynamic).SetGravityScale(gravityScale);
  root.With<CircleCollider>(px(candy.radius));
  Object& look = root.Add("look");
  look.With<SpriteView>(candy.sprite).Order(3);
  look.With<Idle>(Idle::Motion{.sway = 14, .seconds = Random::Range(1.2f, 2.0f)});
  return root.With<CandyDown>();
}

Object& AddBox(Object& stage, CatchCandyManager& game) {
  Object& box = stage.Add("boxCatch").At(px(0, kBoxY));
  game.moveBoxCatch = box.With<MoveLeftRight>();
  game.spriteBoxCatch = box.Add("spriteBoxCatch").With<SpriteView>("catch_candy/box_back").Order(2);
  game.spriteBoxCatch1 = box.Add("spriteBoxCatch1").With<SpriteView>("catch_candy/box_front").Order(5);
  Object& volume = box.Add("BoxCatchEvent").At(px(0, 40));
  volume.With<BoxCollider>(px(200, 60)).SetTrigger();
  volume.With<BoxCatchEvent>().catchCandyManager = game;
  return box;
}

Object& AddTarget(LevelKit& kit, CatchCandyManager& game) {
  Object& target = kit.hud->Add("objTarget").Anchor(kTop).At(155, -244).Size(290, 108);
  target.With<Image>("ui/pill");
  // Whatever its shape, the picture fits the pill.
  game.imgCandy = target.Add("imgCandy").At(-74, 0).Size(92, 92).With<Image>(Sprite(), Image::Fit::Contain);
  game.txtNumCorrect = target.Add("txtNumCorrect").At(40, 0).With<Label>("", Outlined(68));
  return target;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<CandyTuning>("catch_candy");
  auto [kit, stage, game] =
      AddGameStage<CatchCandyManager>(scene, "CatchCandyManager", tuning.kit, tuning.backdrop, px);
  kit.missionTime->Owner().At(-155, -244);  // the target stands beside it
  game.timeNow = tuning.spawnSeconds;
  // Both lists grow together, so an index means the same candy in each.
  for (const Candy& candy : tuning.candies) {
    game.spriteCandys.push_back(candy.sprite);
    game.CandyDowns.push_back(MakeTemplate(BuildCandy, candy, tuning.gravityScale));
  }
  Object& box = AddBox(stage, game);
  // The tutorial points lie 260 pixels either side of the middle, at the box's own height.
  game.pointTutFrom = stage.Add("pointTutFrom").At(px(-260, kBoxY));
  game.pointTutTo = stage.Add("pointTutTo").At(px(260, kBoxY));

  auto& intro = stage.With<CandyIntro>();
  intro.catchCandyManager = game;
  intro.box = box;
  intro.target = AddTarget(kit, game);
}

}  // namespace Pelquin::CatchCandy
