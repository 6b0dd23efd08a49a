/*
 * Plays the gauges one after another: a tap stops the current pointer, and its distance from the
 * target either passes the turn on or sets the bomb off. The gauge reports back to its manager,
 * which holds the index of the turn. isStopGame shuts out taps once the bomb is defused or has
 * blown, and in free play ResetGame opens them again after a short delay.
 */
#include "minigames/framework/tap_correct/bomb.h"

namespace Pelquin::TapCorrect {
namespace {

constexpr int kExplosion = 1;  // among the kit's clips, after kHit

}  // namespace

void TapBomb::Init() {
  doMovePointer->SetActive(true);
  doMovePointer->Get().Restart();
}

void TapBomb::CheckTap() {
  doMovePointer->Get().Pause();
  Log::Error("{}", Distance());
  if (Distance() > numCheck) return manager->BoomLose();
  // The index moves on only in the manager's TapTrue below, so the pitch climbs 1, 1.12, 1.24 from
  // gauge to gauge.
  manager->kit->soundAll->PlayFxSound(kHit, 1 + 0.12f * manager->numTapBomb);
  fxMetal->Play();
  TapTrue();
  manager->TapTrue();
  Vibration::Vibrate(40);
}

void TapBomb::TapTrue() {
  doMovePointer->SetActive(false);
  pointCheck->Hidden();
  objTurnOn->SetActive(true);
  Animate().Punch({0.06f, 0.3f}, 0.3f);
}

void TapBomb::ResetTap() {
  doMovePointer->SetActive(false);
  objTurnOn->Hidden();
  pointCheck->SetActive(true);
}

void TapCorrectBombManager::OnStart() {
  // The angle is from top to bottom: a taller screen needs a wider one to show as much at the sides.
  const float slope = std::tan(glm::radians(kFieldOfView / 2)) * CameraSize::Stretch();
  // With a stretch of 1.2, the half angle of 30 degrees becomes about 34.7, and the whole about
  // 69.4.
  Camera::Main()->fieldOfView = glm::degrees(2 * std::atan(slope));
  if (kit->IsChallenge()) {
    kit->Begin({.onTimeOut = [this] { Explode(); }});
  } else {
    kit->missionTime->Init();
    kit->missionTime->SetOnlyCout();
  }
  SetMood(objBomb, Mood::Tense);
  tapBombs.front()->Init();
}

void TapCorrectBombManager::OnDestroy() {
  if (const Ref<Camera> camera = Camera::Main()) camera->fieldOfView = 0;
}

void TapCorrectBombManager::OnFrame() {
  if (!isStopGame && kit->Tapped()) tapBombs[numTapBomb]->CheckTap();
}

void TapCorrectBombManager::TapTrue() {
  if (++numTapBomb < Count(tapBombs)) return tapBombs[numTapBomb]->Init();
  // The index is now one past the last gauge, so OnFrame must not use it before ResetGame sets it
  // to 0.
  isStopGame = true;
  objFlame->Hidden();
  Particles::Burst(Owner(), "ui/puff", objFlame->WorldPosition());
  SetMood(objBomb, Mood::Happy);
  Animate(objBomb).Punch({0.08f, -0.08f}, 0.6f);
  if (kit->IsChallenge()) {
    WinGame();
  } else {
    Start(DelayResetGame());
  }
}

void TapCorrectBombManager::WinGame() {
  // The timer stays, to show how close it was.
  if (kit->Win()) kit->missionTime->SetActive(true);
}

void TapCorrectBombManager::BoomLose() {
  if (kit->Decide()) Explode();
}

void TapCorrectBombManager::Explode() {
  isStopGame = true;
  kit->soundAll->PlayFxSound(kExplosion);
  vfxBomb->Play();
  objBomb->Hidden();
  objCrater->SetActive(true);
  Animate().Shake(Vec2(0.1f), 0.5f);
  Vibration::Vibrate(70);
  if (kit->IsChallenge()) {
    kit->ShowLose(0.5f);
  } else {
    Start(DelayResetGame());
  }
}

Routine TapCorrectBombManager::DelayResetGame() {
  co_await Yielders::Get(0.75f);
  Log::Info("reset game");
  ResetGame();
  kit->OfferBreak();
}

void TapCorrectBombManager::ResetGame() {
  objBomb->SetActive(true).SetScale(0);
  Animate(objBomb).Scale(1, 0.5f).Eased(Ease::InCubic);
  objFlame->SetActive(true);
  objCrater->Hidden();
  SetMood(objBomb, Mood::Tense);
  // Free play goes on in the same scene, so the kit's flag is cleared along with the manager's
  // own.
  kit->isDoneGame = isStopGame = false;
  for (TapBomb& point : tapBombs) point.ResetTap();
  kit->missionTime->Init();
  numTapBomb = 0;
  // Comes after the loop, as ResetTap hides the pointer that Init shows.
  tapBombs.front()->Init();
}

}  // namespace Pelquin::TapCorrect
