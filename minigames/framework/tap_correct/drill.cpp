/*
 * Makes each accepted tap into one routine, Hit or Miss, depending on where the rider stopped.
 * isStopGame is set before the routine starts and cleared at its end, so taps in between do
 * nothing.
 */
#include "minigames/framework/tap_correct/drill.h"

namespace Pelquin::TapCorrect {

void TapCorrectManagerDrill::OnStart() {
  kit->Begin({.onTimeOut = [this] { LoseGame(); }});
  HintUntilFirstWin(kit, nailWoodNow, "WinLvlDrill");
}

void TapCorrectManagerDrill::OnFrame() {
  if (isStopGame || !kit->Tapped()) return;
  isStopGame = true;
  Start(rider->Stop() ? Hit() : Miss());
}

Routine TapCorrectManagerDrill::Hit() {
  constexpr float kDrillSeconds = 1.5f;
  nailWoodNow->objFakeSelect->Hidden();
  co_await rider->MoveTo(pointMoveDownTrue, 0.35f);

  kit->soundAll->PlayFxSound(kHit);
  doVibraDrill->Get().Restart();
  // Not awaited: the screw sinks while the drill goes down, both over the same 1.5 seconds.
  Animate(nailWoodNow->pointNail).MoveY(-1, kDrillSeconds).Relative();
  nailWoodNow->actionMove->Get().Play();
  fxKhoan->Play();
  Vibration::Vibrate(50);
  co_await rider->MoveTo(rider->pointMoveDown, kDrillSeconds);

  fxKhoan->Stop();
  kit->soundAll->PlayFxSound(kDrilled);
  Particles::Burst(Owner(), "ui/stars", fxKhoan->Owner().WorldPosition());
  SetMood(Owner(), Mood::Happy);
  if (kit->IsChallenge()) {
    rider->MoveTo(rider->pointMoveUp, 0.5f);
    kit->Win();
    // Leaves isStopGame set, so no tap counts after a won challenge.
    co_return;
  }
  kit->missionCount->CheckMissionDone();
  // Runs beside the rise. The slide and the rise both take half a second, so the new plank arrives
  // about when the drill rides again.
  Start(ChangeNailWood());
  co_await rider->Rise();
  isStopGame = false;
}

Routine TapCorrectManagerDrill::Miss() {
  co_await rider->Miss(0.4f);
  co_await rider->LoseOrRetry();
  isStopGame = false;
}

Routine TapCorrectManagerDrill::ChangeNailWood() {
  co_await ChangePiece(&nailWoodNow, nailWoodOrigin, kPlankEntry, kPlankSlide);
  kit->OfferBreak();
}

// Unlike the other variants, the drill does not wait for the timer's own popup.
void TapCorrectManagerDrill::LoseGame() {
  SetMood(Owner(), Mood::Sad);
  kit->ShowLose(0);
}

}  // namespace Pelquin::TapCorrect
