#include "minigames/casual/gun/gun_bang_manager.h"

#include "core/game_manager.h"
#include "shell_ui/camera_shake.h"

namespace Pelquin::Gun {
namespace {

// The kit's clips, as gun.json lists them: 0 and 3 are the rifle's and the pistol's shots, and every gun
// names its own.
enum Sound { kReload = 1, kMagazineOut = 2 };

constexpr float kCasingLife = 1.5f;  // seconds

}  // namespace

void GunAnim::Shoot() { gunBangManager->IncreaseBullet(); }

void GunAnim::Thao() { gunBangManager->kit->soundAll->PlayFxSound(kMagazineOut); }

void GunAnim::Reload() {
  gunBangManager->kit->soundAll->PlayFxSound(kReload);
  Vibration::Vibrate(30);
}

void ButtletForce::OnStart() {
  rbBullet->AddForce({Random::Range(-2000.0f, -1000.0f), -1000});
  Animate(look).Rotate(180, Random::Range(0.1f, 0.4f)).Linear().Repeat();
  Owner().Destroy(kCasingLife);
}

void GunBangManager::OnStart() {
  kit->Begin({.onVerticalChoice = [this] { ChangeGunChoose(); }});
  const int count = Count(gunOrigins);
  ChangeGun(LevelKit::IsChallenge() ? kit->ChallengeVariant("currentLevelGun", count)
                                    : kit->verticalChooser->Choice());
}

void GunBangManager::ChangeGun(int numChange) {
  if (gunAnim) gunAnim->Owner().DestroyNow();
  gunAnim = Spawn(gunOrigins.at(numChange), Owner());
  gunAnim->gunBangManager = *this;
  numBullet = gunAnim->numBullet;
  isBang = false;
  Animate(gunAnim).Punch({0.12f, 0.12f}, 0.4f);
  kit->tutorial->ShowTap(gunAnim->Owner());
}

bool GunBangManager::TriggerPulled() const {
  // A rapid-fire gun keeps shooting while it is held, but the challenge counts presses.
  const bool holds = !gunAnim->isPistol && !LevelKit::IsChallenge();
  if (!holds) return kit->Tapped();
  return Input::Held() && !Ui::IsPointerOver();
}

void GunBangManager::OnFrame() {
  if (kit->isDoneGame || !gunAnim) {
    if (isBang && gunAnim) gunAnim->aniGun->SetBool("isBang", isBang = false);
    return;
  }
  if (TriggerPulled()) {
    kit->tutorial->Learn();
    if (!isBang) {
      isBang = true;
      gunAnim->aniGun->SetBool("isBang", true);
      gunAnim->fxSmoke->Owner().SetActive(false);
      timeSmoke = kSmokeDelay;
      isPlaySmoke = true;
    }
    return;
  }
  if (isBang) {
    isBang = false;
    gunAnim->aniGun->SetBool("isBang", false);
  }
  timeSmoke -= Time::Delta();
  if (timeSmoke < 0 && isPlaySmoke) {
    gunAnim->fxSmoke->Owner().SetActive(true);
    gunAnim->fxSmoke->Play();
    isPlaySmoke = false;
  }
}

void GunBangManager::IncreaseBullet() {
  // A shot still in the gun's motion when the level is decided counts for nothing.
  if (kit->isDoneGame) return;
  if (kit->uILeftMove && kit->uILeftMove->Owner().IsActive()) kit->uILeftMove->CheckMoveLeft();
  if (--numBullet > 0) return Fire();
  gunAnim->aniGun->SetTrigger("Reload");
  numBullet = gunAnim->numBullet;
  if (!LevelKit::IsChallenge()) LevelKit::OfferBreak();
}

void GunBangManager::Fire() {
  GameManager::Instance()->cameraShake->Shake();
  // The casing flies free of the gun, which would drag it along as it kicks.
  ButtletForce& casing = Spawn(addForce, Owner());
  casing.Owner().SetWorldPosition(Vec2(gunAnim->pointBullet->WorldPosition()));
  casing.look->Get<SpriteView>()->sprite = gunAnim->casing;
  kit->soundAll->PlayFxSound(gunAnim->shotClip, Random::Range(0.96f, 1.04f));
  if (kit->missionCount) kit->missionCount->CheckMissionDone();
  Vibration::Vibrate(40);
}

}  // namespace Pelquin::Gun
