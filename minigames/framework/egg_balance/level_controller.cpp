/*
 * Referees the egg game in two modes. The challenge is won when the countdown ends with the egg
 * still up, while free play counts seconds until it falls and keeps the best. OnStart sets up the
 * mode and holds the egg still; the first tap lets it go and starts the wind. After that, either
 * Lose or TimeOut ends the round, and the kit's isDoneGame keeps OnFrame from judging it again.
 */
#include "minigames/framework/egg_balance/level_controller.h"

namespace Pelquin::Egg {
namespace {

constexpr const char* kHasWonKey = "LevelTutEgg";
constexpr const char* kBestKey = "Highscore_Balance";
constexpr float kLostBelow = 5;  // world units under the spoon

}  // namespace

void LevelController::OnStart() {
  LevelManager::OnStart();
  // A kinematic body ignores gravity, so the egg waits on the spoon until StartGame makes it
  // dynamic.
  rigEgg->SetType(Body::Type::Kinematic);
  isChallenge = kit->IsChallenge();
  // Free play has no limit. The challenge draws a shorter time, between 8 and 10 seconds, until a
  // win is stored, and between 10 and 15 afterwards.
  const int seconds = !isChallenge                ? 0
                      : Store::GetInt(kHasWonKey) ? Random::Range(10, 15)
                                                  : Random::Range(8, 10);
  MissionTime& timer = kit->missionTime;
  timer.numTime = seconds;
  const auto showLooks = [this] { ShowChosenLooks(); };
  kit->Begin({.onChoice = showLooks, .onVerticalChoice = showLooks, .onTimeOut = [this] { TimeOut(); }});
  // Free play borrows the stopped timer's face for its own clock.
  timer.SetActive(true);
  timer.Init();
  timer.SetStopTime();
  timer.SetNotOnly5s();

  if (isChallenge) {
    txtDescription->text = fmt::format("BALANCE THE EGG IN {}S", seconds);
    renderEgg->sprite = Random::Pick(listSprEggs);
    renderSpoon->sprite = Random::Pick(listSprSpoons);
  } else {
    txtDescription->text = fmt::format("HIGHSCORE: {}S", std::max(Store::GetInt(kBestKey), 0));
    ShowChosenLooks();
  }
}

void LevelController::ShowChosenLooks() {
  // The choices are used as indices, so each list must be as long as its chooser; BuildScene fills
  // both from the same icons.
  renderEgg->sprite = listSprEggs[kit->verticalChooser->Choice()];
  renderSpoon->sprite = listSprSpoons[kit->chooser->Choice()];
  Animate(renderEgg).Punch({0.12f, -0.12f}, 0.35f);
}

void LevelController::OnFrame() {
  if (kit->isDoneGame) return;
  if (!isStartGame) {
    if (kit->Tapped()) StartGame();
  } else if (rigEgg->Owner().WorldPosition().y < objSpoon->Owner().WorldPosition().y - kLostBelow) {
    Lose();
  } else if (!isChallenge) {
    numTime += Time::Delta();
    const int seconds = static_cast<int>(numTime);
    // Whole seconds as minutes and seconds: 75.9 shows as 01:15.
    textTime->text = fmt::format("0{}:{:02}", seconds / 60, seconds % 60);
  }
}

void LevelController::StartGame() {
  isStartGame = true;
  rigEgg->SetType(Body::Type::Dynamic);
  if (isChallenge) kit->missionTime->SetResumeTime();
  kit->tutorial->Hide();
  txtHint->SetActive(false);
  wind->Begin();
}

void LevelController::Lose() {
  Log::Info("End game----");
  const int best = static_cast<int>(numTime);
  // The mode is tested first, so a challenge never submits a score.
  const bool isNewBest = !isChallenge && kit->SubmitBest(kBestKey, best);
  if (isNewBest) txtTextScore->text = "Highscore:";
  txtHighScoreEnd->text = fmt::format("{}s", best);
  wind->End();
  actor->Break();
  kit->Lose(0, isNewBest);
  Vibration::Vibrate(70);
}

void LevelController::TimeOut() {
  // When the kit does not accept the win, neither the stored mark nor the wind and egg are
  // touched.
  if (!kit->Win()) return;
  SetTut();
  wind->End();
  actor->Rejoice();
}

void LevelController::SetTut() { Store::SetInt(kHasWonKey, 1); }

void LevelController::BoundSpoon() {
  Object& spoon = objSpoon->Owner();
  const Vec2 at = ScreenPosition(spoon);
  spoon.SetWorldPosition(FromScreen(spoon, {std::clamp(at.x, offsetX, Screen::kWidth - offsetX), at.y}));
}

}  // namespace Pelquin::Egg
