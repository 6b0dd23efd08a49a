#include "minigames/framework/tap_correct/part.h"

namespace Pelquin::TapCorrect {

void TapPart::Begin() {
  nailWoodNow->objFakeSelect->SetActive(true);
  rider->SetActive(true);
  rider->Restart();
}

void TapCorrectPart::NextTarget() {
  tapPartNow = tapParts.at(numPartNow);
  tapPartNow->Begin();
  isStopGame = false;
}

void TapCorrectPart::OnFrame() {
  if (isStopGame || !kit->Tapped()) return;
  isStopGame = true;
  Start(tapPartNow->rider->Stop() ? Hit() : Miss());
}

Routine TapCorrectPart::Hit() {
  co_await tapPartNow->rider->Stamp(tapPartNow->nailWoodNow, tapPartNow->vfxBuff);
  co_await DelayChallenge();
}

Routine TapCorrectPart::DelayChallenge() {
  co_await Yielders::Get(0.4f);
  Image& tick = imgTick.at(numPartNow);
  tick.sprite = spriteTickOn;
  Animate(tick).Punch(Vec2(0.5f), 0.35f);
  if (++numPartNow < Count(tapParts)) {
    NextTarget();
  } else {
    kit->Win();
  }
}

Routine TapCorrectPart::Miss() {
  co_await tapPartNow->rider->Miss(0.75f);
  LoseGame();
}

// Each mode ends on its own popup: the challenge's would report a challenge loss, and skip a step, in free
// play.
void TapCorrectPart::LoseGame() {
  SetMood(Owner(), Mood::Sad);
  kit->Lose(0);
}

}  // namespace Pelquin::TapCorrect
