#pragma once

#include "engine/render/text.h"

class UIGameLose;
class UILoseNormal;

// A level's countdown. It runs from construction, so call Init before its first frame or deactivate it.
class MissionTime : public Component {
 public:
  float numTime = 0;     // seconds in all
  float numTimeNow = 0;  // seconds left
  Ref<Label> txtTime;
  // Each optional: without one the timer opens nothing in that mode. A kit leaves both empty, since it
  // opens the popup itself, once, whatever else ends the level.
  Ref<UIGameLose> uIGameLose;
  Ref<UILoseNormal> uILoseNormal;
  Event<> ActionLoseGame;  // at time-out

  // Starts from the top. The last-seconds warning is given once for the timer's life.
  void Init();
  void SetStopTime();
  void SetResumeTime() { isGameLose = false; }
  // Time-out only stops the countdown: no event and no popup.
  void SetOnlyCout() { isOnlyCount = true; }
  // No warning and no popup, for a game that has its own ending at time-out.
  void SetNotOnly5s() { isNotOnly5s = true; }
  // The warning, but no popup: the game opens its own ending at time-out.
  void SetNoPopup() { isNoPopup = true; }
  // Whether a time-out decides the level and opens the mode's lose popup.
  bool EndsTheLevel() const { return !isOnlyCount && !isNotOnly5s && !isNoPopup; }
  bool IsRunning() const { return !isGameLose; }
  float GetTimeRemaining() const { return numTimeNow; }

  // Opens the mode's lose popup a second from now.
  void ShowUILose() { Start(DelayLoseGame()); }
  void NoAction() { ActionLoseGame.Add(*this, &MissionTime::Empty); }
  void Empty() {}

  void OnFrame() override;

 private:
  void TimeOut();
  void Redraw();
  Routine DelayLoseGame();

  bool isGameLose = false;  // stopped, by time-out or by SetStopTime
  bool isOnlyCount = false;
  bool isOnly5s = false;  // the warning has been given
  bool isNotOnly5s = false;
  bool isNoPopup = false;
};

// A level's goal counter.
class MissionCount : public Component {
 public:
  int numMin = 0;  // the target is drawn from [numMin, numMax)
  int numMax = 0;
  int numMission = 0;
  int numNow = 0;
  Ref<Label> txtMission;
  Ref<Label> txtNumNowMission;
  Ref<Label> txtNumNowNormal;
  Event<> ActionMissionDone;  // at the target, and at every success after it

  // Draws the target, and shows it as "/ 7" or, when `isCustom`, as "7".
  void Init(bool isCustom);
  // One more success. With a target the count stops there, so the label never reads past it.
  void CheckMissionDone();
  // Free play: there is no target, and the count goes to the large label.
  void OnlyCount();
  void Empty() {}
};

// Each is a pill for the top of a level's HUD, still to be given its place.
MissionTime& AddMissionTime(Object& parent, float seconds);
MissionCount& AddMissionCount(Object& parent, int min, int max);
