#pragma once

#include <array>
#include <deque>
#include <string>
#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "minigames/cast/cast.h"
#include "shell_ui/kit/level_kit.h"

// The creatures of the cast come down one at a time, from the weakest up, and every tap fires a shot at
// them. The last one's fall wins the level; one that reaches the hero loses it.
namespace Setrin::Minigame::BrainRot {

using namespace Pelquin;

using BrainRotCharacter = Creature;
using BrainRotCharacterData = Cast;

// The parts of one icon of the row.
class EnemyIconHook : public Component {
 public:
  Ref<Image> iconImage, xMarkImage, backgroundImage;
};

// The row of the level's enemies at the top, each crossed off as it falls.
class EnemyUITracker : public Component {
 public:
  struct EnemyIcon {
    Ref<Object> root;
    Ref<Image> iconImage;
    Ref<Image> xMarkImage;
  };

  Template<EnemyIconHook> iconPrefab;
  Ref<Object> iconContainer;
  std::vector<EnemyIcon> activeIcons;
  std::vector<Color> enemyColors;  // the icon's background, by strength from 1

  void CreateIcons(const std::vector<const BrainRotCharacter*>& enemies);
  void ClearIcons();
  void MarkEnemyAsDead(int index);
};

namespace Battle {

void BuildScene(Scene& scene);

// Throws a Baked::Error that names the file when a creature's strength is not 1 to 4, or when a strength
// has nobody to send.
void Validate(const BrainRotCharacterData& cast, const std::string& fileName);

class GameManagerBrainRot;
class EnemySpawner;

// A shot that flies straight up until it hits an enemy or leaves the sky.
class Projectile : public Component {
 public:
  static constexpr float kGone = 20;  // world y above which it is no more

  float speed = 10;  // world units a second
  float damage = 10;

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;
};

class Enemy : public Component {
 public:
  static constexpr float kReach = 0.2f;  // world units from the target at which it has arrived
  static constexpr float kFlashSeconds = 0.1f;
  static constexpr float kFadeSeconds = 0.75f;

  float moveSpeed = 2;  // world units a second
  Ref<Image> healthBar;
  Ref<Image> bgBar;
  Ref<SpriteView> spriteRenderer;
  std::array<Sprite, 4> spriteHealth;  // the bar's fill, by strength from 1
  float maxHealth = 0;
  float currentHealth = 0;
  Ref<Object> target;
  Ref<EnemySpawner> spawner;
  int enemyIndex = 0;
  bool isDying = false;  // frozen before the first tap, or on its way out
  Color originalColor;

  void Setup(const BrainRotCharacter& data, Object& targetPoint, float healthByLevel);
  void TakeDamage(float amount);
  void FlashRed();
  void Die();

  void OnCreate() override;
  void OnFrame() override;

 private:
  Routine Flash();
  Routine FadeOut();

  Task flashCoroutine;
  bool dead_ = false;
};

class EnemySpawner : public Component {
 public:
  Ref<Enemy> enemyNow;
  const BrainRotCharacterData* database = nullptr;
  Template<Enemy> enemyPrefab;
  Ref<Object> spawnPoint, targetPoint;
  Ref<EnemyUITracker> enemyUITracker;
  Ref<GameManagerBrainRot> manager;
  int enemyIndex = 0;
  std::deque<const BrainRotCharacter*> enemiesQueue;
  std::vector<const BrainRotCharacter*> spawnedCharacters;

  // `level` from 0: two enemies in the first two levels, three up to the fifth, and four from then on.
  static int GetEnemyCountForLevel(int level);
  static float GetHealthForLevel(int level);  // `level` is a strength, from 1

  void LoadEnemiesForLevel(int level);
  void SpawnNextEnemy(bool isFisrtEnemy);

  void OnStart() override;
};

// The hero at the bottom, who fires at every tap.
class PlayerSkeletonController : public Component {
 public:
  std::string idleAnimation = "idle", attackAnimation = "attack", winAnimation = "win",
              loseAnimation = "lose";
  Ref<Skeleton> skeletonAnimation;
  Template<Projectile> projectilePrefab;
  Ref<Object> shootPoint;
  Ref<Object> objTut;
  Ref<GameManagerBrainRot> manager;
  bool isAttacking = false;
  bool isStartGame = false;

  void Attack();
  void CheckTut();
  void Win();
  void Lose();

  void OnCreate() override;
  void OnStart() override;
  void OnFrame() override;
};

class GameManagerBrainRot : public Component {
 public:
  static constexpr const char* kLevelKey = "currentLevelBrainRot";
  static constexpr const char* kTutKey = "isTutBattleBrainRot";
  // What each level can bring, however high the stored level has gone.
  static constexpr int kMostLevels = 1 << 20;
  enum Sound { kShot, kLoss, kHit, kPop };  // the kit's clips, as battle.json lists them

  Ref<LevelKit> kit;
  Ref<PlayerSkeletonController> playerSkeletonController;
  Ref<EnemySpawner> enemySpawner;
  Ref<Label> txtLevel;
  Ref<Object> btnTapToPlay;
  int currentLevel = 0;
  bool isHaveTut = false;

  void WinLevel();
  void LoseGame();
  void TapToPlay();

  void OnCreate() override;
};

}  // namespace Battle
}  // namespace Setrin::Minigame::BrainRot
