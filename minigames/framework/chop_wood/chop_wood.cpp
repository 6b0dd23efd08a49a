/*
 * Drives the hammer: a tap swings it, and the end of the swing calls Strike, which sinks the nail
 * and reports to the mission counter. In free play ChangeWood slides in a new plank after each
 * full set of strikes, whereas a challenge keeps its one plank. The nail and the hammer hang under
 * pointDadReady, so one downward move carries both.
 */
#include "minigames/framework/chop_wood/chop_wood.h"

namespace Pelquin::ChopWood {
namespace {

enum Sound { kStrike, kSlide };  // the kit's clips, as wood.json lists them

constexpr float kSinkPerStrike = 0.0136f;
constexpr Vec2 kNewPlankAt{6.25f, -3};
// The new plank ends at 6.25 - 6.3 = -0.05, the place where the first plank is built.
constexpr float kPlankSlide = -6.3f;
constexpr float kChangeSeconds = 0.5f;

}  // namespace

void ChopWoodManager::OnStart() {
  kit->Begin(
      {.onGoal = [this] { WinGame(); }, .onTimeOut = [this] { nailWoodNow->face->SetMood("wood/joy"); }});
  pointHammer->SetParent(pointDadReady);
  TakeNail();
}

void ChopWoodManager::TakeNail() {
  pointScrew = nailWoodNow->pointNail;
  pointScrew->SetParent(pointDadReady);
}

void ChopWoodManager::OnFrame() {
  // A tap is dropped while the hammer still moves, on its way down or back, so strikes cannot
  // overlap.
  if (isStopGame || !kit->Tapped() || Animate(pointHammer).IsRunning()) return;
  kit->tutorial->Learn();
  Animate(pointHammer).Rotate(36, 0.05f).OnDone([this] { Strike(); });
}

void ChopWoodManager::Strike() {
  Animate(pointHammer).Rotate(0, 0.1f);
  if (kit->isDoneGame) return;  // the time ran out during the swing

  // With 20 strikes to a nail, the holder is at -0.136 after ten, half of the full -0.272, and the
  // pitch is 1.15.
  const int strikesPerNail = kit->missionCount->numMin;
  fxMetal->Play();
  // As a real nail does, it rings higher the shorter it gets.
  kit->soundAll->PlayFxSound(kStrike,
                             1 + 0.3f * pointDadReady->Position().y / (-kSinkPerStrike * strikesPerNail));
  nailWoodNow->face->SetMood("wood/worry");
  nailWoodNow->face->React("wood/wince", 0.15f);
  Animate(pointScrew).Punch({0.12f, -0.1f}, 0.2f);
  Animate(nailWoodNow).Shake({0, 0.04f}, 0.15f);
  Animate(carpenter).Punch({-0.03f, 0.06f}, 0.25f);

  kit->missionCount->CheckMissionDone();
  if (!kit->IsChallenge() && ++numNow % strikesPerNail == 0) Start(ChangeWood());
  Animate(pointDadReady).MoveY(-kSinkPerStrike, 0.1f).Relative();
  Vibration::Vibrate(50);
}

Routine ChopWoodManager::ChangeWood() {
  isStopGame = true;
  Animate(pointDadReady).Move(Vec2(0), kChangeSeconds);
  Log::Info("change----");
  kit->soundAll->PlayFxSound(kSlide);

  nailWoodNow->face->SetMood("wood/joy");
  // Back under its own plank, the nail slides out and is destroyed with it, while the holder
  // returns to the top without it.
  pointScrew->SetParent(nailWoodNow->Owner());
  Animate(nailWoodNow).MoveX(kPlankSlide, kChangeSeconds).Relative();
  const Ref<NailWood> nailWoodNew = Spawn(nailWoodOrigin, Owner());
  nailWoodNew->Owner().At(kNewPlankAt);
  // Both slides take equally long, so waiting for this one covers the old plank too.
  co_await Animate(nailWoodNew).MoveX(kPlankSlide, kChangeSeconds).Relative();

  nailWoodNow->Owner().Destroy();
  nailWoodNow = nailWoodNew;
  // Must follow the switch of nailWoodNow, from which it takes the nail, and come before taps are
  // let in again.
  TakeNail();
  isStopGame = false;
  kit->OfferBreak();
}

void ChopWoodManager::WinGame() {
  if (!kit->Win()) return;
  nailWoodNow->face->SetMood("wood/joy");
  Particles::Burst(Owner(), "ui/stars", fxMetal->Owner().WorldPosition());
  Animate(carpenter).Jump(carpenter->Position(), 0.5f, 4, 1.4f);
}

}  // namespace Pelquin::ChopWood
