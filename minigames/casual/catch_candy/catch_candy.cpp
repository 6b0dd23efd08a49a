/*
 * Candies drop at a steady interval, the box's trigger tells right from wrong, and the manager
 * counts the right ones down to a win or loses on the first wrong one. Init sets up the round but
 * leaves isGameDone true, so nothing falls until CandyIntro has played and calls StartBegin. The
 * same flag goes up again when the level is decided, and stops the spawning.
 */
#include "minigames/casual/catch_candy/catch_candy.h"

#include "core/vibration.h"

namespace Pelquin::CatchCandy {
namespace {

enum Sound { kGood, kBad };  // the kit's clips, as catch_candy.json lists them

constexpr Color kBadTint{1, 0, 0, 1};

}  // namespace

void CandyDown::OnFrame() {
  if (Owner().WorldPosition().y < kFloor) Owner().Destroy();
}

void BoxCatchEvent::OnTriggerEnter(Collider& other) {
  Object& candy = other.Owner();
  if (candy.tag != kCandyTag || !catchCandyManager) return;
  const CandyDown* down = candy.Get<CandyDown>();
  if (!down) return;
  // Copied out first, because `down` belongs to the candy that is destroyed below.
  const bool isCorrect = down->isCorrect;
  Particles::Burst(catchCandyManager->Owner(), "ui/stars", candy.WorldPosition(),
                   isCorrect ? kWhite : kBadTint);
  candy.Destroy();
  if (isCorrect) {
    catchCandyManager->CatchCorrect();
  } else {
    catchCandyManager->CatchFalse();
  }
}

void CatchCandyManager::OnStart() {
  Init();
  isChallenge = LevelKit::IsChallenge();
}

void CatchCandyManager::Init() {
  kit->Begin({.onTimeOut = [this] { LoseTime(); }});
  // The upper bound is left out, as in the index draw below, so 5, 6 or 7 catches are asked for.
  numMustCorrect = numCorrectNow = Random::Range(5, 8);
  // Must be read before the countdown starts to eat into timeNow.
  timeSpawnCandy = timeNow;
  numChoose = Random::Range(0, Count(spriteCandys));
  imgCandy->sprite = spriteCandys.at(numChoose);
  Redraw();
  isGameDone = true;
}

void CatchCandyManager::StartBegin() {
  isGameDone = false;
  kit->tutorial->ShowDrag(pointTutFrom, pointTutTo);
}

void CatchCandyManager::OnFrame() {
  if (isGameDone) return;
  if (Input::Held()) kit->tutorial->Hide();
  if (timeNow > 0) {
    timeNow -= Time::Delta();
    return;
  }
  SpawnCandy();
}

// At most three wrong kinds come in a row once the fairness counter has run out.
void CatchCandyManager::SpawnCandy() {
  timeNow = timeSpawnCandy;
  int kind = Random::Range(0, Count(CandyDowns));
  // From 4, three wrong draws leave 3, 2 and 1 and fall as drawn; the fourth reaches 0 and is
  // replaced by the right kind. A right draw by luck leaves the counter as it is, since the `&&`
  // stops before the decrement.
  if (kind != numChoose && --countNumCorrect <= 0) {
    countNumCorrect = 4;
    kind = numChoose;
  }
  CandyDown& candy = Spawn(CandyDowns.at(kind), Owner());
  candy.isCorrect = kind == numChoose;
  const float y = candy.Owner().Position().y;
  // Only x is drawn afresh; the height is the one the template came with.
  candy.Owner().At(Random::Range(-kSpawnHalfWidth, kSpawnHalfWidth), y);
  candy.Owner().SetAngle(static_cast<float>(Random::Range(0, 361)));
}

void CatchCandyManager::CatchCorrect() {
  numCorrectNow -= 1;
  if (numCorrectNow > 0) {
    // The pitch climbs with each catch: of 6, the first leaves 5 and plays at 1.05, the fifth
    // leaves 1 and plays at 1.25, and the last gets 1.3 below.
    kit->soundAll->PlayFxSound(kGood, 1 + 0.05f * (numMustCorrect - numCorrectNow));
    Redraw();
    Animate(*txtNumCorrect->Owner().Parent()).Punch(Vec2(0.2f), 0.25f);
    Vibration::Vibrate(40);
    return;
  }
  // After a win, a right candy still falling into the box takes the count below zero and ends
  // here, so the level is not won twice.
  if (isGameDone) return;
  kit->soundAll->PlayFxSound(kGood, 1.3f);
  numCorrectNow = 0;
  Redraw();
  isStopGame = isGameDone = true;
  moveBoxCatch->SetStopMove(true);
  Animate(moveBoxCatch).Punch({0.2f, 0.2f}, 0.4f);
  Animate(*imgCandy->Owner().Parent()).Scale(0, 0.3f).Eased(Ease::InBack);  // the praise takes its place
  kit->Win(1.5f);
  Vibration::Vibrate(40);
}

void CatchCandyManager::CatchFalse() {
  // A wrong candy that lands after the end changes nothing.
  if (isGameDone) return;
  kit->soundAll->PlayFxSound(kBad);
  isStopGame = isGameDone = true;
  moveBoxCatch->SetStopMove(true);
  spriteBoxCatch->Tint(kBadTint);
  spriteBoxCatch1->Tint(kBadTint);
  Animate(moveBoxCatch).Shake({0.3f, 0}, 0.4f);
  kit->Lose(0.5f);
  Vibration::Vibrate(70);
}

// The kit has decided the level and opens the lose screen itself.
void CatchCandyManager::LoseTime() {
  kit->soundAll->PlayFxSound(kBad);
  isStopGame = isGameDone = true;
  moveBoxCatch->SetStopMove(true);
  Vibration::Vibrate(70);
}

void CatchCandyManager::Redraw() { txtNumCorrect->text = fmt::format("X {}", std::max(numCorrectNow, 0)); }

void CandyIntro::OnStart() { Start(Play()); }

Routine CandyIntro::Play() {
  // The box's built place is where it ends up: it is put 6 lower and rises back.
  const float y = box->Position().y;
  box->At(box->Position().x, y - 6);
  Animate(box).MoveY(y, kSeconds).Eased(Ease::OutBack);
  target->SetScale(0);
  Animate(target).Scale(1, 0.4f).Eased(Ease::OutBack).Delay(0.2f);
  // The target is done after 0.2 + 0.4 = 0.6 s, within these 0.7 s, so both have settled when play
  // begins.
  co_await Yielders::Get(kSeconds);
  catchCandyManager->StartBegin();
}

}  // namespace Pelquin::CatchCandy
