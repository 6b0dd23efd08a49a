/*
 * Turns a tap into a hit or a miss and plays out the result. OnFrame sets isStopGame first, so
 * further taps are ignored while a routine runs. Miss and DelayNormal clear it at their end; a
 * challenge hit leaves it set.
 */
#include "minigames/framework/tap_correct/star.h"

namespace Pelquin::TapCorrect {

void TapCorrectStarManager::OnStart() {
  kit->Begin({.onTimeOut = [this] { LoseTime(); }});
  HintUntilFirstWin(kit, nailWoodNow, saveWin);
}

void TapCorrectStarManager::OnFrame() {
  if (isStopGame || !kit->Tapped()) return;
  isStopGame = true;
  Start(rider->Stop() ? Hit() : Miss());
}

Routine TapCorrectStarManager::Hit() {
  co_await rider->Stamp(nailWoodNow, vfxBuff);
  Start(kit->IsChallenge() ? DelayChallenge() : DelayNormal());
}

Routine TapCorrectStarManager::Miss() {
  co_await rider->Miss(0.75f);
  co_await rider->LoseOrRetry();
  isStopGame = false;
}

Routine TapCorrectStarManager::DelayChallenge() {
  co_await Yielders::Get(0.4f);
  kit->Win();
}

Routine TapCorrectStarManager::DelayNormal() {
  Log::Info("new-----");
  co_await Yielders::Get(0.4f);
  kit->missionCount->CheckMissionDone();
  // The slide runs alongside the break offer; the rider restarts once nailWoodNow is the new
  // piece.
  const Task change = Start(isNeedle ? ChangeNeedle() : ChangeNailWood());
  kit->OfferBreak();
  co_await change;
  rider->Restart();
  isStopGame = false;
}

}  // namespace Pelquin::TapCorrect
