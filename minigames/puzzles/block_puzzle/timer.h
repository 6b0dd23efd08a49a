#pragma once

#include "engine/ui/image.h"

namespace BlockPuzzle {

// A countdown bar that ticks ten times a second from its start.
class Timer : public Component {
 public:
  int MaxTimeCounter = 60;  // seconds
  float timeRemaining = 60;
  Ref<Image> imageProgress;
  Event<> ranOut;  // at every tick that finds no time left

  void PauseTimer() { ticking_.Stop(); }
  virtual void ResumeTimer();
  void AddSeconds(float seconds) { SetTime(timeRemaining + seconds); }
  void SetTime(float seconds);  // no more than the bar holds
  int GetRemainingTime() const { return static_cast<int>(timeRemaining); }

  void OnStart() override { Timer::ResumeTimer(); }

 private:
  void Tick();

  Task ticking_;
};

// The bar that runs down for show on a help screen.
class Timer_Help : public Timer {
 public:
  void ResumeTimer() override;
  void OnDisable() override { PauseTimer(); }
};

}  // namespace BlockPuzzle
