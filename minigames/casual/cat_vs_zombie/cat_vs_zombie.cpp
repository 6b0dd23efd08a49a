/*
 * Taps throw candies, physics steps carry them to the zombie, and each hit takes a bite of its
 * hearts while its approach runs on. Death and arrival both claim the level through the kit's
 * Decide, and the one that comes second returns with nothing done. The shared isStopGame then ends
 * the throwing.
 */
#include "minigames/casual/cat_vs_zombie/cat_vs_zombie.h"

namespace Pelquin::CatVsZombie {
namespace {

constexpr float kMouthOpenSeconds = 0.5f;
constexpr float kTrailFade = 0.4f;
constexpr int kVibrateMs = 50;
const Color kHurt{1, 0, 0, 1};

}  // namespace

void FxBullet::OnStep() {
  if (isStop) return;
  Owner().MoveBy({kStep, 0});
  if (Owner().Position().x > gone) Owner().Destroy();
}

void FxBullet::Hit() {
  // The object lives on for the 0.4 s of the trail, so the flag and the disabled collider keep it
  // from moving or biting again.
  isStop = true;
  psNow->Stop();
  look->SetActive(false);
  if (auto* collider = Owner().Get<Collider>()) collider->SetEnabled(false);
  Owner().Destroy(kTrailFade);
}

void ZombieMove::OnFrame() {
  // The bar follows the count at no more than a full bar a second: one candy is 0.4 / 10 = 0.04 of
  // it. The clamp covers a count below zero.
  imgHeartZombie->fill = MoveTowards(imgHeartZombie->fill, Clamp01(numHeart / kHearts), Time::Delta());
}

void ZombieMove::OnTriggerEnter(Collider& other) {
  if (other.Owner().tag != "SugarCandy") return;
  auto* candy = other.Owner().Get<FxBullet>();
  if (!candy || candy->isStop) return;
  numHeart -= kBite;
  // After 24 candies about 0.4 of a heart is left, so it takes at least 25. Later hits call Die
  // again, and Decide turns them away.
  if (numHeart < 0) Die();
  // Every hit shows, even one that comes after the end.
  Particles::Burst(Owner(), "zombie/hit", other.Owner().WorldPosition());
  manager->kit->soundAll->PlayFxSound(CatvsZombieManager::kHit, Random::Range(0.92f, 1.1f));
  Animate(skeletonZombie).Punch({-0.06f, 0.04f}, 0.2f);
  candy->Hit();
  Vibration::Vibrate(kVibrateMs);
}

void ZombieMove::Die() {
  LevelKit& kit = manager->kit;
  if (!kit.Decide()) return;
  manager->isStopGame = true;
  // Pausing the approach also keeps its end from calling LoseGame.
  DoZombieMove->Get().Pause();
  DoZombieDie->Get().Play();
  skeletonZombie->timeScale = 0;
  imgHeartZombie->Owner().Parent()->SetActive(false);
  Particles::Burst(Owner(), "zombie/dust", Owner().WorldPosition());
  kit.soundAll->PlayFxSound(CatvsZombieManager::kFall);
  kit.Celebrate();
  kit.ShowWin(1.5f);
}

void ZombieMove::LoseGame() {
  LevelKit& kit = manager->kit;
  if (!kit.Decide()) return;
  manager->spriteCat->color = kHurt;
  kit.soundAll->PlayFxSound(CatvsZombieManager::kCatDie);
  manager->isStopGame = true;
  // The lose screen waits for this fall: its end calls the manager's LoseGame, which does not
  // decide again.
  manager->DoCatDie->Get().Play();
  skeletonZombie->timeScale = 0;
}

void CatvsZombieManager::OnStart() {
  kit->Begin();
  kit->tutorial->ShowTap(pointTap);
  Start(Groan());
}

void CatvsZombieManager::OnFrame() {
  if (!isStopGame && kit->Tapped()) Shoot();
}

void CatvsZombieManager::Shoot() {
  FxBullet& candy = Spawn(fxBullet, Owner());
  candy.Owner().SetWorldPosition(pointShoot->WorldPosition());
  objCatOpen->SetActive(true);
  // Each throw closes the mouth after its own half second, whatever came since.
  After(kMouthOpenSeconds, [this] { objCatOpen->SetActive(false); });
  Animate(spriteCat).Punch({0.06f, -0.06f}, 0.18f);
  kit->soundAll->PlayFxSound(kShoot, Random::Range(0.9f, 1.15f));
  kit->tutorial->Learn();
}

void CatvsZombieManager::LoseGame() { kit->ShowLose(0); }

// Now and then the zombie groans, until the level is decided.
Routine CatvsZombieManager::Groan() {
  while (!kit->isDoneGame) {
    co_await Yielders::Get(Random::Range(groanSeconds.x, groanSeconds.y));
    // Asked again because the level may have been decided during the wait.
    if (!kit->isDoneGame) kit->soundAll->PlayFxSound(kGroan, Random::Range(0.85f, 1.1f));
  }
}

}  // namespace Pelquin::CatVsZombie
