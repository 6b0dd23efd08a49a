/*
 * Builds the battle scene from baked data. The setup and the cast are checked before anything is
 * placed; then the hero, the enemy spawner and the HUD are made and tied together by reference,
 * with the game manager in the middle. Enemies, shots and icons are not placed here: their builder
 * functions are wrapped as templates and handed to the part that needs them. The kit begins last,
 * when those references are set.
 */
#include "engine/content/baked.h"
#include "engine/ui/layout.h"
#include "minigames/voice_face_music/battle/battle.h"
#include "shell_ui/kit/game_stage.h"
#include "shell_ui/style.h"

namespace Setrin::Minigame::BrainRot::Battle {
namespace {

// Places are pixels from the middle of a 1080 x 1920 screen, y up.
struct BattleSetup {
  KitSetup kit;
  Backdrop backdrop;
  Vec2 hero{0};        // the hero's feet
  Vec2 shootPoint{0};  // from the hero's feet
  Vec2 spawnPoint{0};
  Vec2 targetPoint{0};               // an enemy whose middle comes this near has reached the hero
  float moveSpeed = 2;               // world units a second
  std::vector<Sprite> spriteHealth;  // the bar's fill, by strength from 1
  std::vector<Color> enemyColors;    // the icons' backgrounds, likewise
  JSON_FIELDS(kit, backdrop, hero, shootPoint, spawnPoint, targetPoint, moveSpeed, spriteHealth, enemyColors)
};

// Turns the setup's pixels into world lengths. Sizes on the canvases stay in pixels and do not go
// through it.
constexpr Pixels px{20};
constexpr float kEnemyRadius = 108;  // of a creature's body, as drawn at this camera
// From the enemy's middle. The bar's back is 46 high, so its lower edge lies at 138 - 23 = 115,
// just clear of the body's 108.
constexpr Vec2 kBarAt{0, 138};
constexpr float kShotRadius = 26;
constexpr float kIconSize = 120;

// Draw orders, spaced so that a shadow fits one below its owner: the enemy's at 19 still lies
// above the hero's 10.
enum Order { kHero = 10, kEnemy = 20, kShot = 30, kBar = 40 };

// The collider sits on the root and the pictures hang below it, so a scaled or swaying picture
// leaves the hit circle as it was.
Enemy& BuildEnemy(Object& parent, BattleSetup setup) {
  Object& root = parent.Add("Enemy");
  auto& enemy = root.With<Enemy>();
  enemy.moveSpeed = setup.moveSpeed;
  // Writes over elements that exist already instead of appending, so the enemy's array must have
  // room for the whole list. BuildScene has held that list to four.
  std::ranges::copy(setup.spriteHealth, enemy.spriteHealth.begin());
  root.With<Body>(Body::Type::Kinematic);
  root.With<CircleCollider>(px(kEnemyRadius));
  // The body takes the pops and punches; the picture inside it waddles.
  Object& body = root.Add("body");
  body.Add("shadow").At(px(0, -118)).With<SpriteView>("battle/shadow").Order(kEnemy - 1);
  Object& look = body.Add("spriteRenderer");
  // The builder is not told which creature this will be, so plain white holds the place.
  enemy.spriteRenderer = look.With<SpriteView>(Sprite::White()).Order(kEnemy);
  look.With<Idle>(Idle::Motion{.pulse = 0.03f, .sway = 4, .seconds = 0.7f});

  // The bar is drawn at screen size on a canvas in the world, which lets it fill.
  Object& bar = root.Add("bar").At(px(kBarAt)).SetScale(px(1));
  bar.With<Canvas>(kBar, Canvas::Mode::World);
  enemy.bgBar = bar.Add("bgBar").Size(230, 46).With<Image>("battle/bar_back");
  // Leaves a rim of the back showing: (230 - 206) / 2 = 12 pixels at the ends, 11 above and below.
  enemy.healthBar = bar.Add("healthBar").Size(206, 24).With<Image>(setup.spriteHealth.front());
  return enemy;
}

Projectile& BuildShot(Object& parent) {
  Object& root = parent.Add("Projectile");
  auto& shot = root.With<Projectile>();
  root.With<Body>(Body::Type::Kinematic);
  // A trigger reports what it overlaps without pushing it away.
  root.With<CircleCollider>(px(kShotRadius)).SetTrigger();
  root.Add("trail").With<Particles>("battle/trail");
  Object& look = root.Add("look");
  look.With<SpriteView>("battle/shot").Order(kShot);
  // A turn and a half a second, at an even rate. It turns the look alone, so the trail beside it
  // keeps its direction.
  Animate(look).Rotate(-540, 1).Linear().Repeat();
  return shot;
}

EnemyIconHook& BuildIcon(Object& parent) {
  Object& root = parent.Add("icon").Size(kIconSize, kIconSize);
  auto& hook = root.With<EnemyIconHook>();
  hook.backgroundImage = root.With<Image>("battle/icon_back");
  // At this scale a picture some 350 pixels wide comes out at about the icon's 120.
  Object& picture = root.Add("iconImage").At(0, 4).SetScale(0.34f);
  hook.iconImage = picture.With<Image>(Sprite::White());
  hook.xMarkImage = root.Add("xMarkImage").With<Image>("battle/cross");
  hook.xMarkImage->SizeToSprite();
  return hook;
}

void BuildHud(Object& hud, GameManagerBrainRot& game, EnemySpawner& spawner, const BattleSetup& setup) {
  Object& band = hud.Add("enemyBand").Anchor(kTop).At(0, -500).Size(1000, 140);
  band.With<Image>("battle/band");
  game.txtLevel = band.Add("txtLevel").Anchor(kLeft).At(150, 0).Size(250, 90).With<Label>("", Outlined(58));
  game.txtLevel->style.fit = true;
  Object& row = band.Add("iconContainer").Anchor(kLeft).At(300 + 330, 0).Size(640, kIconSize);
  // Four icons fit the row's 640 pixels: 4 x 120 + 3 x 18 = 534. A fifth would need 672.
  row.With<Layout>(Layout::kRow, 18);
  auto& tracker = band.With<EnemyUITracker>();
  tracker.iconPrefab = MakeTemplate(BuildIcon);
  tracker.iconContainer = row;
  tracker.enemyColors = setup.enemyColors;
  spawner.enemyUITracker = tracker;

  Object& prompt = hud.Add("btnTapToPlay").Anchor(kCentre).At(0, -60).Size(800, 120);
  prompt.With<Label>("TAP TO START!", Outlined(92, kYellow));
  prompt.With<Idle>(Idle::Motion{.pulse = 0.06f, .seconds = 1.1f});
  game.btnTapToPlay = prompt;
}

}  // namespace

void BuildScene(Scene& scene) {
  const auto& setup = scene.Data<BattleSetup>("battle");
  const auto& cast = scene.Data<BrainRotCharacterData>("cast");
  Validate(cast, "cast.json");
  // Strengths count from 1 and pick from both lists, so a short list has to stop the scene here
  // and not in the middle of a fight.
  if (setup.spriteHealth.size() != 4 || setup.enemyColors.size() != 4)
    throw Baked::Error("battle.json", "each of the four strengths needs a bar and a colour");
  if (setup.moveSpeed <= 0) throw Baked::Error("battle.json", "the enemies must move");
  // Clips are numbered from 0, so reaching kPop takes a list of at least kPop + 1.
  if (Count(setup.kit.clips) <= GameManagerBrainRot::kPop)
    throw Baked::Error("battle.json", "a clip is missing");

  auto [kit, stage, game] =
      AddGameStage<GameManagerBrainRot>(scene, "GameManagerBrainRot", setup.kit, setup.backdrop, px);
  kit.losesAsInFreePlay = true;

  Object& hero = stage.Add("PlayerSkeletonController").At(px(setup.hero));
  auto& player = hero.With<PlayerSkeletonController>();
  hero.Add("shadow").With<SpriteView>("battle/shadow").Order(kHero - 1);
  player.skeletonAnimation = hero.Add("skeletonAnimation").With<Skeleton>("battle");
  player.skeletonAnimation->Order(kHero);
  player.shootPoint = hero.Add("shootPoint").At(px(setup.shootPoint));
  player.projectilePrefab = MakeTemplate(BuildShot);
  player.manager = game;
  game.playerSkeletonController = player;

  Object& spawnerObject = stage.Add("EnemySpawner");
  auto& spawner = spawnerObject.With<EnemySpawner>();
  // A pointer to the scene's own data, not a copy: the cast must live as long as the spawner uses
  // it.
  spawner.database = &cast;
  spawner.enemyPrefab = MakeTemplate(BuildEnemy, setup);
  spawner.spawnPoint = spawnerObject.Add("spawnPoint").At(px(setup.spawnPoint));
  // Both points hang from an object that is given no offset, while the shoot point above hangs
  // from the hero and goes where the hero goes.
  spawner.targetPoint = spawnerObject.Add("targetPoint").At(px(setup.targetPoint));
  spawner.manager = game;
  game.enemySpawner = spawner;

  BuildHud(kit.hud, game, spawner, setup);
  // The first time, a hand shows where to tap.
  Object& tut = kit.hud->Add("objTut").Anchor(kCentre).At(0, -330).Hidden();
  Object& hand = tut.Add("hand").At(250, -60);
  hand.With<Image>("ui/hand").SizeToSprite();
  // Shrinks and grows back in 0.9 seconds, like a finger pressing.
  Animate(hand).Scale(0.85f, 0.45f).Yoyo();
  tut.Add("txtTut").At(0, 110).Size(700, 90).With<Label>("Tap fast to shoot!", Outlined(62));
  player.objTut = tut;

  kit.Begin();
}

}  // namespace Setrin::Minigame::BrainRot::Battle
