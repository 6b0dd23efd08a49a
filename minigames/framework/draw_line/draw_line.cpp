/*
 * Gives one ribbon level its face, sounds and verdict, and runs the sequence of levels around it.
 * The level controller raises grabbed, released and ActDrawDone; Present answers each with a
 * picture or a clip. The manager spawns the level whose number is stored, stops the clock at the
 * release and turns the result into a win or loss for the kit. Both listeners read isWin only
 * after ActDrawDone, when it has long been settled.
 */
#include "minigames/framework/draw_line/draw_line.h"

#include "shell_ui/style.h"

namespace Pelquin::DrawLine {
namespace {

enum Sound { kClick, kWind, kFit, kMiss };  // the kit's clips, as draw_line.json lists them

constexpr const char* kLevelKey = "currentLevelDraw";
constexpr float kNotchLength = 50;

}  // namespace

void Present::OnStart() {
  soundAll = Owner().GetAbove<LevelManagerDraw>()->kit->soundAll;
  level->grabbed.Add(*this, [this] { face->sprite = "draw_line/face_watch"; });
  level->released.Add(*this, [this] { soundAll->PlayFxSound(kWind); });
  level->ActDrawDone.Add(*this, &Present::OnDrawDone);
}

void Present::OnFrame() {
  if (level->gameState != GameState::SCALE_BAR) return;
  const int notch = static_cast<int>(level->GetHeightBar() / kNotchLength);
  // The exchange stores the new notch while comparing the old one, so a click sounds once per 50
  // units crossed, up or down. At 175 units the notch is 3 and the second argument 0.89.
  if (std::exchange(notch_, notch) != notch) soundAll->PlayFxSound(kClick, 0.8f + 0.03f * notch);
}

void Present::OnDrawDone() {
  const bool fits = level->isWin;
  face->sprite = fits ? "draw_line/face_happy" : "draw_line/face_sad";
  // The fit is tested first because IsBarTooLong compares with exactly 100 percent, so a winning
  // 101 percent would otherwise read as too long.
  txtVerdict->text = fits ? "Perfect fit!" : level->IsBarTooLong() ? "Too long!" : "Too short!";
  txtVerdict->color = level->txtPercent->color = fits ? Color::Hex(0x2f9e44) : kRed;
  Animate(level->txtPercent).Punch({0.25f, 0.25f}, 0.4f);
  soundAll->StopFxSound();
  soundAll->PlayFxSound(fits ? kFit : kMiss);
  if (!fits) {
    Animate().Wobble(7, 0.7f, 5);
    return;
  }
  bow->SetActive(true);
  Animate(bow).Scale(0, 0.35f).From().Eased(Ease::OutBack);
  Animate().Punch({0.15f, 0.15f}, 0.5f);
  Particles::Burst(Owner(), "ui/stars", bow->WorldPosition()).Owner().SetSiblingIndex(0);
}

void LevelManagerDraw::OnStart() {
  LevelManager::OnStart();
  kit->Begin();
  currentLvl = Store::GetInt(kLevelKey, 1);
  if (currentLvl < 1 || currentLvl > Count(listLevels)) currentLvl = 1;

  currentLevel = Spawn(listLevels[currentLvl - 1], Owner());
  currentLevel->released.Add(*this, [this] { kit->missionTime->SetStopTime(); });
  currentLevel->ActDrawDone.Add(*this, &LevelManagerDraw::OnDrawDone);
}

// After a time-out the ribbon still winds on, but the timer has the last word.
void LevelManagerDraw::OnDrawDone() {
  if (!kit->isDoneGame) Start(ShowUIEndGame());
}

Routine LevelManagerDraw::ShowUIEndGame() {
  co_await Yielders::Get(1);
  if (currentLevel->isWin) {
    // Only a win moves on, so a lost level comes back. With twelve levels, 3 leads to 4, and 12
    // wraps round to 1.
    Store::SetInt(kLevelKey, currentLvl % Count(listLevels) + 1);
    kit->Win();
  } else {
    kit->Lose(0);
  }
}

}  // namespace Pelquin::DrawLine
