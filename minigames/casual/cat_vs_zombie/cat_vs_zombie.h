#pragma once

#include <vector>

#include "engine/animation/skeleton.h"
#include "engine/physics/collider.h"
#include "engine/ui/image.h"
#include "shell_ui/kit/level_kit.h"

namespace Pelquin::CatVsZombie {

void BuildScene(Scene& scene);

// A candy on its way to the zombie. It flies right until it hits or leaves the street.
class FxBullet : public Component {
 public:
  static constexpr float kStep = 0.1f;  // world units each physics step

  Ref<Particles> psNow;  // its trail
  Ref<Object> look;
  float gone = 4;  // past this x it is out of sight
  bool isStop = false;

  // Stops it where it hit, and clears it away once its trail has faded.
  void Hit();

  void OnStep() override;
};

class CatvsZombieManager;

// The zombie walks at the cat with ten hearts; every candy takes a little of them.
class ZombieMove : public Component {
 public:
  static constexpr float kHearts = 10;
  static constexpr float kBite = 0.4f;  // of a heart, each candy

  Ref<Image> imgHeartZombie;
  Ref<CatvsZombieManager> manager;
  Ref<TweenPlayer> DoZombieMove;  // the approach; at its end the cat is caught
  Ref<TweenPlayer> DoZombieDie;
  Ref<Skeleton> skeletonZombie;
  float numHeart = kHearts;

  // The zombie has reached the cat.
  void LoseGame();

  void OnFrame() override;
  void OnTriggerEnter(Collider& other) override;

 private:
  void Die();
};

// Each tap off the UI makes the cat throw a candy. The zombie's death wins; reaching the cat loses.
class CatvsZombieManager : public Component {
 public:
  enum Sound { kHit, kCatDie, kShoot, kGroan, kFall };  // the kit's clips, as zombie.json lists them

  Ref<LevelKit> kit;
  Ref<Object> objCatOpen;
  Ref<TweenPlayer> DoCatDie;  // at its end the lose screen opens
  Template<FxBullet> fxBullet;
  Ref<Object> pointShoot;
  Ref<Object> pointTap;  // where the first-time hint taps
  Ref<SpriteView> spriteCat;
  Ref<ZombieMove> zombie;
  Vec2 groanSeconds{2.5f, 4.5f};
  bool isStopGame = false;

  void LoseGame();

  void OnStart() override;
  void OnFrame() override;

 private:
  void Shoot();
  Routine Groan();
};

}  // namespace Pelquin::CatVsZombie
