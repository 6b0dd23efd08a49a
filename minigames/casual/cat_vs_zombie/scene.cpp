/*
 * Builds the level from its tuning data: it checks the data, makes the stage, then the cat and the
 * zombie, and links them through their refs. The losing path is wired here: the end of the
 * approach calls ZombieMove::LoseGame, which plays the cat's fall, whose end calls the manager's
 * LoseGame. Tuned places are pixels and pass through px on their way to world units.
 */
#include "engine/animation/animator.h"
#include "engine/content/baked.h"
#include "minigames/casual/cat_vs_zombie/cat_vs_zombie.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Pelquin::CatVsZombie {
namespace {

// Places are pixels from the middle of a 1080 x 1920 screen, y up.
struct ZombieTuning {
  KitSetup kit;
  Backdrop backdrop;
  Vec2 cat{0};  // the cat's feet
  Vec2 zombieFrom{0};
  Vec2 zombieTo{0};  // where its hands reach the cat
  float walkSeconds = 15;
  std::vector<Sprite> candies;
  Vec2 groanSeconds{2.5f, 4.5f};
  JSON_FIELDS(kit, backdrop, cat, zombieFrom, zombieTo, walkSeconds, candies, groanSeconds)
};

constexpr Pixels px{6.35f};
constexpr Vec2 kMouth{74, 196};      // from the cat's feet
constexpr Vec2 kZombieBody{0, 110};  // the middle of what a candy can hit, from its hips
constexpr Vec2 kZombieSize{150, 330};
constexpr Vec2 kBarAt{0, 380};
constexpr float kCandyRadius = 30;
constexpr float kOutOfSight = 700;

// Unset entries count on from the one before, so kCatMouth is 11: just over the cat and still
// under the zombie.
enum Order { kCat = 10, kCatMouth, kZombie = 20, kCandy = 30, kBar = 40 };

FxBullet& BuildCandy(Object& parent, const std::vector<Sprite>& candies) {
  // ZombieMove::OnTriggerEnter ignores whatever lacks this tag, so it must match the one there.
  Object& root = parent.Add("fxBullet").Tagged("SugarCandy");
  auto& candy = root.With<FxBullet>();
  candy.gone = px(kOutOfSight);
  candy.psNow = root.Add("psNow").With<Particles>("zombie/trail");
  candy.look = root.Add("look");
  candy.look->With<SpriteView>(Random::Pick(candies)).Order(kCandy);
  // Two turns a second, on the picture alone: the root flies without turning, and Hit can hide the
  // picture while the trail fades.
  Animate(*candy.look).Rotate(-720, 1).Linear().Repeat();
  root.With<CircleCollider>(px(kCandyRadius)).SetTrigger();
  return candy;
}

ZombieMove& AddZombie(Object& stage, const ZombieTuning& tuning) {
  Object& root = stage.Add("zombie").At(px(tuning.zombieFrom));
  auto& zombie = root.With<ZombieMove>();
  // A kinematic body is not pushed about by physics, so the approach tween alone moves it.
  root.With<Body>(Body::Type::Kinematic);
  root.With<BoxCollider>(px(kZombieSize), px(kZombieBody)).SetTrigger();

  // The skeleton sits on a child so that the death can tip and drop the figure without turning the
  // root.
  Object& figure = root.Add("skeletonZombie");
  zombie.skeletonZombie = figure.With<Skeleton>("zombie");
  zombie.skeletonZombie->Order(kZombie);
  figure.With<Animator>();

  // The heart bar is drawn at screen size on a canvas in the world, which lets it fill.
  Object& bar = root.Add("heartBar").At(px(kBarAt)).SetScale(px(1));
  bar.With<Canvas>(kBar, Canvas::Mode::World);
  bar.Add("back").Size(230, 50).With<Image>("zombie/bar_back");
  zombie.imgHeartZombie = bar.Add("imgHeartZombie").Size(200, 24).With<Image>("zombie/bar_fill");
  bar.Add("heart").At(-118, 0).With<Image>("zombie/heart").SizeToSprite();

  const Vec2 to = px(tuning.zombieTo);
  const float seconds = tuning.walkSeconds;
  // The end point and time are captured by value, because the locals are gone by the time the
  // tween is used.
  zombie.DoZombieMove =
      root.With<TweenPlayer>([to, seconds](Tweener it) { return it.Move(to, seconds).Linear(); });
  zombie.DoZombieMove->done.Add(zombie, [&zombie] { zombie.LoseGame(); });
  // The fall and the slide share the first 0.55 s and the punch adds 0.3 s, 0.85 s in all. The
  // closing false leaves the start to Die.
  zombie.DoZombieDie = figure.With<TweenPlayer>(
      [](Tweener it) {
        return it.Sequence()
            .Then(it.Rotate(-82, 0.55f).Eased(Ease::InQuad))
            .Along(it.Move(Vec2{px(40), px(-60)}, 0.55f).Relative().Eased(Ease::InQuad))
            .Then(it.Punch({0.12f, -0.12f}, 0.3f));
      },
      false);
  return zombie;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& tuning = scene.Data<ZombieTuning>("zombie");
  if (tuning.candies.empty()) throw Baked::Error("zombie.json", "there are no candies to throw");
  if (tuning.walkSeconds <= 0) throw Baked::Error("zombie.json", "the zombie must take some time to walk");
  // kFall is the last sound, number 4, so the data must list at least five clips; four would throw
  // here.
  if (Count(tuning.kit.clips) <= CatvsZombieManager::kFall)
    throw Baked::Error("zombie.json", "a clip is missing");
  auto [kit, stage, game] =
      AddGameStage<CatvsZombieManager>(scene, "CatvsZombieManager", tuning.kit, tuning.backdrop, px);
  game.groanSeconds = tuning.groanSeconds;
  game.fxBullet = MakeTemplate(BuildCandy, tuning.candies);

  // The cat breathes, and falls flat as a whole when it is caught.
  Object& cat = stage.Add("cat").At(px(tuning.cat));
  Object& body = cat.Add("spriteCat");
  game.spriteCat = body.With<SpriteView>("zombie/cat").Order(kCat);
  body.With<Idle>(Idle::Motion{.pulse = 0.02f, .seconds = 1.6f});
  // A child of the breathing body, so the open mouth stays fitted to the face. Shoot shows it and
  // hides it again.
  game.objCatOpen = body.Add("objCatOpen").Hidden();
  game.objCatOpen->With<SpriteView>("zombie/cat_open").Order(kCatMouth);
  // Hung on the cat and not on its body, so the breathing does not shift where candies start.
  game.pointShoot = cat.Add("pointShoot").At(px(kMouth));
  game.pointTap = cat.Add("pointTap").At(px(10, 110));
  // The shake and the flattening take 0.4 + 0.35 = 0.75 s, which is how long the lose screen
  // waits.
  game.DoCatDie = cat.With<TweenPlayer>(
      [](Tweener it) {
        return it.Sequence()
            .Then(it.Shake({0.15f, 0.05f}, 0.4f))
            .Then(it.Scale({1.25f, 0.3f}, 0.35f).Eased(Ease::InBack));
      },
      false);
  game.DoCatDie->done.Add(game, [&game] { game.LoseGame(); });

  auto& zombie = AddZombie(stage, tuning);
  // ZombieMove uses its manager unchecked, so this must be set before the first hit or the end of
  // the walk.
  zombie.manager = game;
  game.zombie = zombie;
}

}  // namespace Pelquin::CatVsZombie
