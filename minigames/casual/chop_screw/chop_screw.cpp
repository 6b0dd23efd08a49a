/*
 * Plays the nail-driving level. OnStart slides the plank past the hammer and starts the losing
 * timer; OnFrame turns a tap into a swing and asks the plank for a nail in reach. A nail found
 * goes back to the manager's Hit, which shows the blow and counts it with the kit. The kit's goal
 * callback leads to WinGame, the timer to Lose, and the kit's answer decides which takes effect.
 */
#include "minigames/casual/chop_screw/chop_screw.h"

#include <algorithm>

namespace Pelquin::ChopScrew {
namespace {

enum Sound { kClank, kSwing };  // the kit's clips, as screw.json lists them

constexpr float kDownSeconds = 0.1f;
constexpr float kUpSeconds = 0.2f;
constexpr float kSinkDelay = 0.035f;
constexpr float kSinkSeconds = 0.05f;

}  // namespace

void DadNails::Init(ChopScrewManager& manager) {
  chopScrewManager = manager;
  for (int hidden = 0; hidden < kHidden && !pointNails.empty(); ++hidden) {
    const auto pulled = pointNails.begin() + Random::Range(0, Count(pointNails));
    (*pulled)->SetActive(false);
    // Pulled nails leave the list too, so CheckNails can't hit a hidden one, and erasing keeps the
    // others in order.
    pointNails.erase(pulled);
  }
}

bool DadNails::IsDriven(const Object& nail) const {
  return std::ranges::find(driven_, &nail) != driven_.end();
}

void DadNails::CheckNails() {
  const Vec2 check = chopScrewManager->pointCheckNails->WorldPosition();
  // A driven nail is skipped rather than ending the search, so a neighbour still in reach can take
  // the blow. One tap drives at most one nail.
  for (const Ref<Object>& nail : pointNails) {
    if (IsDriven(*nail)) continue;
    if (glm::distance(Vec2(nail->WorldPosition()), check) >= ChopScrewManager::kReach) continue;
    driven_.push_back(nail.Get());
    chopScrewManager->Hit(*nail);
    return;
  }
}

void ChopScrewManager::OnStart() {
  kit->Begin({.onGoal = [this] { WinGame(); }});
  Start(DelayCheckLose());
  Animate(dadNails).MoveX(kSlideTo, kSlideSeconds).Linear();
  dadNails->Init(*this);
}

// Taps during a swing are lost. The hammer still swings once the level is decided, but counts no more.
void ChopScrewManager::OnFrame() {
  if (!Ui::PressedOutside() || Animate(pointHammer).IsRunning()) return;
  kit->tutorial->Learn();
  kit->soundAll->PlayFxSound(kSwing, 0.9f + 0.2f * Random::Value());
  dadNails->CheckNails();
  Animate(pointHammer).Rotate(kSwingAngle, kDownSeconds).OnDone([this] {
    Animate(pointHammer).Rotate(0, kUpSeconds);
  });
}

void ChopScrewManager::Hit(Object& nail) {
  kit->soundAll->PlayFxSound(kClank, 0.95f + 0.1f * Random::Value());
  fxMetal->Play();
  // The nail sinks from 0.035 to 0.085 seconds, inside the hammer's 0.1-second fall.
  Animate(nail).MoveY(-kSink, kSinkSeconds).Relative().Linear().Delay(kSinkDelay);
  Animate(dadNails).Shake({0, 0.05f}, 0.12f);
  face->React("screw/face_hit", 0.25f);
  Vibration::Vibrate(50);
  if (kit->isDoneGame) return;
  kit->missionCount->CheckMissionDone();
  Animate(kit->missionCount).Punch({0.15f, 0.15f}, 0.2f);
}

void ChopScrewManager::WinGame() {
  if (!kit->Win()) return;
  isGameDone = true;
  face->SetMood("screw/face_joy");
}

Routine ChopScrewManager::DelayCheckLose() {
  co_await Yielders::Get(kLoseSeconds);
  if (!kit->Lose(0)) co_return;
  isGameDone = true;
  face->SetMood("screw/face_sad");
}

}  // namespace Pelquin::ChopScrew
