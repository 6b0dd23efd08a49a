/*
 * Runs a level's countdown and its goal counter, and builds the HUD pills that show them. The
 * timer lowers its seconds each frame until time-out, which stops it, may start the delayed lose
 * popup and raises an event. The counter has no frame work: it changes when the game reports a
 * success. Both write to labels that must be set before Init, as the two builders do.
 */
#include "shell_ui/kit/mission.h"

#include "core/game_manager.h"
#include "core/helper.h"
#include "core/sound_manager.h"
#include "engine/engine.h"
#include "shell_ui/style.h"
#include "shell_ui/ui_game_lose.h"

using namespace Pelquin;

namespace {

constexpr float kWarnBelow = 6;  // seconds: from when the display first reads 00:05
constexpr Vec2 kPillSize{290, 108};

}  // namespace

void MissionTime::Init() {
  numTimeNow = numTime;
  isGameLose = false;
  Redraw();
}

void MissionTime::SetStopTime() {
  SoundManager::Instance()->StopFxSound2();
  isGameLose = true;
}

void MissionTime::OnFrame() {
  if (isGameLose) return;
  // Time-out waits for the frame after the count falls below zero. A small overshoot such as -0.01
  // truncates to 0, so that last frame still reads 00:00.
  if (numTimeNow < 0) return TimeOut();

  const int shownBefore = static_cast<int>(numTimeNow);
  numTimeNow -= Time::Delta();
  Redraw();
  if (numTimeNow >= kWarnBelow || isNotOnly5s) return;
  // The punch comes once for each new whole second: going from 5.01 to 4.99 changes 5 to 4 and
  // triggers it.
  if (static_cast<int>(numTimeNow) != shownBefore) Animate().Punch(Vec2(0.15f), 0.3f);
  if (std::exchange(isOnly5s, true)) return;
  SoundManager::Instance()->PlaySound5sOnly();
  txtTime->color = {1, 0, 0, 1};
}

void MissionTime::TimeOut() {
  // Set ahead of the event, so a listener that calls Init can restart the clock. SetResumeTime
  // alone would time out again, as the seconds left are still below zero.
  isGameLose = true;
  if (isOnlyCount) return;
  if (!isNotOnly5s && !isNoPopup) ShowUILose();
  ActionLoseGame();
}

void MissionTime::Redraw() {
  const int seconds = static_cast<int>(numTimeNow);
  txtTime->text = fmt::format("0{}:{:02}", seconds / 60, seconds % 60);
}

Routine MissionTime::DelayLoseGame() {
  co_await Yielders::Get(1);
  if (!GameManager::Instance()->IsChallenge()) {
    if (uILoseNormal) uILoseNormal->Show(true, false);
  } else if (uIGameLose) {
    uIGameLose->Show(true);
  }
}

void MissionCount::Init(bool isCustom) {
  txtNumNowNormal->SetActive(false);
  numNow = 0;
  numMission = Random::Range(numMin, numMax);
  txtMission->text = fmt::format("{}{}", isCustom ? "" : "/ ", numMission);
  txtNumNowMission->text = "0";
}

void MissionCount::CheckMissionDone() {
  const bool hasTarget = numMission > 0;
  // With a target of 7, the seventh success raises 6 to 7 and fires the event; an eighth fires it
  // again but leaves 7 and skips the punch. With a target of 0, each success counts and fires.
  const bool counts = !hasTarget || numNow < numMission;
  if (counts) ++numNow;
  if (numNow >= numMission) ActionMissionDone();
  txtNumNowMission->text = std::to_string(numNow);
  if (counts) Animate(txtNumNowMission).Punch(Vec2(0.35f), 0.25f);
}

void MissionCount::OnlyCount() {
  // The pill holds both of the challenge's labels.
  txtMission->Owner().Parent()->Hidden();
  // From here CheckMissionDone writes to the large label. Init switches that label off and draws a
  // target, so calling it afterwards would undo free play.
  txtNumNowMission = txtNumNowNormal;
}

MissionTime& AddMissionTime(Object& parent, float seconds) {
  Object& pill = parent.Add("missionTime").Size(kPillSize);
  pill.With<Image>("ui/pill");
  auto& timer = pill.With<MissionTime>();
  timer.numTime = seconds;
  timer.txtTime = pill.Add("txtTime").With<Label>("", Plain(68));
  return timer;
}

MissionCount& AddMissionCount(Object& parent, int min, int max) {
  auto& counter = parent.Add("missionCount").With<MissionCount>();
  counter.numMin = min;
  counter.numMax = max;
  counter.txtNumNowNormal = counter.Owner().Add("txtNumNowNormal").At(0, 70).With<Label>("0", Outlined(150));

  Object& pill = counter.Owner().Add("goal").Size(kPillSize);
  pill.With<Image>("ui/pill");
  counter.txtNumNowMission = pill.Add("txtNumNowMission").At(-22, 0).With<Label>("0", Plain(68));
  counter.txtNumNowMission->style.align = kRight;
  counter.txtMission = pill.Add("txtMission").At(-8, 0).With<Label>("", Plain(68));
  counter.txtMission->style.align = kLeft;
  return counter;
}
