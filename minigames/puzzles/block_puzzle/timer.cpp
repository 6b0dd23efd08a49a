#include "minigames/puzzles/block_puzzle/timer.h"

#include "engine/base/log.h"
#include "shell_ui/style.h"

namespace BlockPuzzle {
namespace {

constexpr float kTick = 0.1f;

}  // namespace

void Timer::ResumeTimer() {
  if (!ticking_.IsRunning()) ticking_ = Every(kTick, [this] { Tick(); });
}

void Timer::SetTime(float seconds) {
  timeRemaining = std::clamp<float>(seconds, 0, MaxTimeCounter);
  const float share = timeRemaining / MaxTimeCounter;
  imageProgress->fill = share;
  imageProgress->color = share > 0.4f ? kGreen : share > 0.17f ? kYellow : kRed;
}

void Timer::Tick() {
  // Rounded to whole ticks, or the error of 600 subtractions would cost a saved game a second.
  SetTime(std::round(timeRemaining * 10 - 1) / 10);
  if (timeRemaining <= 0) ranOut();
}

void Timer_Help::ResumeTimer() {
  Log::Error("Resuming Time Slider.");
  Timer::ResumeTimer();
}

}  // namespace BlockPuzzle
