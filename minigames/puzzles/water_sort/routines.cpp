/*
 * Timed work runs as coroutines that advance once a frame and then call back. The static factories
 * only build a routine; the instance methods wrap one in Run and start it on the component, so the
 * caller's callback goes through FinishAndDestroy, just before the component may remove itself.
 * Below them come plain vector and number helpers and a thin layer over Store, on which the sound
 * switch keeps its state and announces its changes.
 */
#include "minigames/puzzles/water_sort/routines.h"

#include <cmath>
#include <limits>

#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/scene/object.h"
#include "engine/storage/store.h"
#include "engine/time/time.h"

namespace WaterSort {

Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, OnValue onCallOnFrame,
                                               Action onFinished, Speed speed) {
  // min() is the smallest normal float, about 1.2e-38, not a tolerance. In effect this catches
  // equal ends only; ends 0.0001 apart still run the loop and report.
  if (std::abs(end - start) < std::numeric_limits<float>::min()) {
    if (onFinished) onFinished();
    co_return;
  }
  if (!speed) speed = [](float) { return 1.0f; };
  const float direction = end > start ? 1 : -1;
  float current = start;
  while (true) {
    // The speed is asked again each frame with the current value, so it can vary along the way. It
    // has to be above zero for the routine to get to its end. From 0 to 10 at 4 a second with
    // frames of 0.5 s the step is 2: it reports 2, 4, 6 and 8, and then, as the 2 left is not more
    // than a step, exactly 10.
    const float step = speed(current) * Time::Delta();
    current = std::abs(end - current) > step ? current + direction * step : end;
    // Multiplying by the direction lets one test serve rising and falling moves. The finish comes
    // in the same frame as the last report, with no wait between them.
    if ((current - end) * direction >= 0) {
      if (onCallOnFrame) onCallOnFrame(end);
      if (onFinished) onFinished();
      co_return;
    }
    if (onCallOnFrame) onCallOnFrame(current);
    co_await NextFrame{};
  }
}

Routine SimpleCoroutine::MoveTowardsEnumerator(float start, float end, OnValue onCallOnFrame,
                                               Action onFinished, float speed) {
  return MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), std::move(onFinished),
                               [speed](float) { return speed; });
}

Routine SimpleCoroutine::MoveTowardsAngleEnumerator(float start, float end, OnValue onCallOnFrame,
                                                    Action onFinished, float speed) {
  // remainder gives a turn from -180 to 180. From 350 to 10 it is 20, so the move runs from 350 to
  // 370: the last angle reported equals `end` only up to whole turns.
  const float turn = std::remainder(end - start, 360.0f);
  return MoveTowardsEnumerator(start, start + turn, std::move(onCallOnFrame), std::move(onFinished), speed);
}

Routine SimpleCoroutine::CoroutineEnumerator(Routine routine, Action completed) {
  co_await std::move(routine);
  if (completed) completed();
}

Routine SimpleCoroutine::DelayEnumerator(float delay, Action onFinished) {
  co_await Wait{delay};
  if (onFinished) onFinished();
}

Routine SimpleCoroutine::WaitUntilEnumerator(std::function<bool()> condition, Action completed) {
  // The leading :: picks the engine's awaitable; without it the name would mean the member
  // function WaitUntil.
  co_await ::WaitUntil{condition};
  if (completed) completed();
}

Routine SimpleCoroutine::LerpNormalizedEnumerator(OnValue onCallOnFrame, Action onFinished, float lerpSpeed,
                                                  float startNormalized, float targetNormalized) {
  float value = startNormalized;
  while (true) {
    // Each frame covers a share of what is left, and the clamp keeps a long frame from
    // overshooting the target. The end is tested against 1, not against the target: with target
    // 1.2 and a share of 0.5 the value goes 0.6, 0.9, 1.05, and that last one is reported as 1.
    value += (targetNormalized - value) * std::clamp(lerpSpeed * Time::Delta(), 0.0f, 1.0f);
    if (value >= 1) {
      if (onCallOnFrame) onCallOnFrame(1);
      if (onFinished) onFinished();
      co_return;
    }
    if (onCallOnFrame) onCallOnFrame(value);
    co_await NextFrame{};
  }
}

Routine SimpleCoroutine::CallCoroutineForEveryFrameEnumerator(std::function<bool()> terminateFunc,
                                                              Action frameFunction, Action onFinished) {
  if (!terminateFunc) throw std::invalid_argument("Terminate Action important to Call this Coroutine");
  // The condition is asked before each call, so one that holds from the start finishes without a
  // single frameFunction.
  while (!terminateFunc()) {
    if (frameFunction) frameFunction();
    co_await NextFrame{};
  }
  if (onFinished) onFinished();
}

Routine SimpleCoroutine::MergeSequence(std::vector<std::function<Routine()>> routines, Action completed,
                                       float delayBetween) {
  // Each routine is built only when its turn comes, so it sees what the earlier ones left behind.
  // The delay also follows the last one, before `completed`.
  for (const auto& routine : routines) {
    co_await routine();
    if (delayBetween > 0) co_await Wait{delayBetween};
  }
  if (completed) completed();
}

SimpleCoroutine& SimpleCoroutine::Create(Object& host, bool ownObject, bool autoDestruct) {
  Object& place = ownObject ? host.Add("SimpleCoroutine") : host;
  auto& coroutine = place.With<SimpleCoroutine>();
  // Decides what AutoDestruct takes away later: the child object made here, or just the component,
  // which leaves the host standing.
  coroutine.ownsObject_ = ownObject;
  coroutine.AutoDestruct = autoDestruct;
  return coroutine;
}

Routine SimpleCoroutine::Run(Routine routine, Action completed) {
  co_await std::move(routine);
  FinishAndDestroy(std::move(completed));
}

void SimpleCoroutine::Delay(float delay, Action onFinished) {
  Start(Run(DelayEnumerator(delay, {}), std::move(onFinished)));
}

void SimpleCoroutine::WaitUntil(std::function<bool()> condition, Action action) {
  Start(Run(WaitUntilEnumerator(std::move(condition), {}), std::move(action)));
}

void SimpleCoroutine::Coroutine(Routine routine, Action completed) {
  Start(Run(std::move(routine), std::move(completed)));
}

void SimpleCoroutine::MoveTowards(float start, float end, OnValue onCallOnFrame, Action onFinished,
                                  Speed speed) {
  Start(Run(MoveTowardsEnumerator(start, end, std::move(onCallOnFrame), {}, std::move(speed)),
            std::move(onFinished)));
}

void SimpleCoroutine::MoveTowards(Vec3 start, Vec3 end, std::function<void(Vec3)> onFrame, Action onFinished,
                                  float speed) {
  const float length = glm::distance(start, end);
  // The move runs over 0..1, so the speed is divided by the length: 6 units at 3 a second become
  // 0.5 a second, 2 seconds in all. With no length this avoids dividing by zero, and the 0 to 0
  // move finishes without calling onFrame.
  const float normalizedSpeed = length > 0 ? speed / length : 1;
  const auto along = [start, end, onFrame = std::move(onFrame)](float t) {
    if (onFrame) onFrame(glm::mix(start, end, t));
  };
  Start(Run(MoveTowardsEnumerator(0, length > 0 ? 1 : 0, along, {}, normalizedSpeed), std::move(onFinished)));
}

void SimpleCoroutine::MoveTowardsAngle(float start, float end, OnValue onCallOnFrame, Action onFinished,
                                       float speed) {
  Start(Run(MoveTowardsAngleEnumerator(start, end, std::move(onCallOnFrame), {}, speed),
            std::move(onFinished)));
}

void SimpleCoroutine::LerpNormalized(OnValue onCallOnFrame, Action onFinished, float lerpSpeed,
                                     float startNormalized, float targetNormalized) {
  Start(Run(
      LerpNormalizedEnumerator(std::move(onCallOnFrame), {}, lerpSpeed, startNormalized, targetNormalized),
      std::move(onFinished)));
}

void SimpleCoroutine::CallCoroutineForEveryFrame(std::function<bool()> terminateFunc, Action frameFunction,
                                                 Action onFinished) {
  Start(Run(CallCoroutineForEveryFrameEnumerator(std::move(terminateFunc), std::move(frameFunction), {}),
            std::move(onFinished)));
}

void SimpleCoroutine::StopCoroutineManually() {
  // The callback of the stopped work is never called, since only the end of Run would have passed
  // it on.
  StopRoutines();
  FinishAndDestroy();
}

void SimpleCoroutine::FinishAndDestroy(Action onFinished) {
  // The callback comes first, while the component and its object still exist; nothing may touch
  // them after the removal below.
  if (onFinished) onFinished();
  if (!AutoDestruct) return;
  if (ownsObject_) {
    Owner().Destroy();
  } else {
    Remove();
  }
}

namespace {

// In degrees, 0 when either is too short to have a direction.
float AngleBetween(Vec2 a, Vec2 b) {
  const float lengths = glm::length(a) * glm::length(b);
  if (lengths < 1e-15f) return 0;
  // Rounding can push the quotient just past 1, for which acos gives NaN; the clamp prevents that.
  return glm::degrees(std::acos(std::clamp(glm::dot(a, b) / lengths, -1.0f, 1.0f)));
}

}  // namespace

Vec2 VectorExtensions::GetNearestPointToVector(Vec2 v, Vec2 p, float* distance, bool* endNearest) {
  const auto answer = [&](Vec2 point, float away, bool atEnd) {
    if (distance) *distance = away;
    if (endNearest) *endNearest = atEnd;
    return point;
  };
  // An angle of 90 degrees or more at the origin means `p` lies behind it; the next line asks the
  // same from the far end. For v (4, 0) and p (2, 3) neither holds, and the last step gives the
  // point (2, 0) at distance 3.
  if (glm::length(v) < 1e-5f || AngleBetween(v, p) >= 90) return answer(Vec2(0), glm::length(p), true);
  if (AngleBetween(p - v, -v) >= 90) return answer(v, glm::length(p - v), true);
  const float angle = glm::radians(AngleBetween(v, p));
  return answer(glm::normalize(v) * glm::length(p) * std::cos(angle), glm::length(p) * std::sin(angle),
                false);
}

float VectorExtensions::RandomWithIn(Vec2 range) { return Random::Range(range.x, range.y); }

int VectorExtensions::RandomWithIn(Vec2i range) {
  return Random::Range(std::min(range.x, range.y), std::max(range.x, range.y));
}

// std::clamp needs the lower bound first, so range.x must not be above range.y; unlike the integer
// RandomWithIn, nothing sorts them here.
float VectorExtensions::Clamp(Vec2 range, float value) { return std::clamp(value, range.x, range.y); }

float VectorExtensions::Lerb(Vec2i range, float t) {
  return range.x + (range.y - range.x) * std::clamp(t, 0.0f, 1.0f);
}

int PrimitiveExtensions::FloorTo(int value, int digit) {
  int power = 1;
  // `digit` must stay below 10, as the next power of ten does not fit a 32-bit int.
  for (int i = 0; i < digit; ++i) power *= 10;
  return value - value % power;
}

int PrefManager::GetInt(std::string_view key, int fallback) { return Store::GetInt(key, fallback); }
void PrefManager::SetInt(std::string_view key, int value) { Store::SetInt(key, value); }
std::string PrefManager::GetString(std::string_view key, std::string_view fallback) {
  return Store::GetString(key, fallback);
}
void PrefManager::SetString(std::string_view key, std::string value) {
  Store::SetString(key, std::move(value));
}
bool PrefManager::HasKey(std::string_view key) { return Store::Has(key); }
// Only a stored 1 counts as true, so 2 reads as false.
bool PrefManager::GetBool(std::string_view key, bool fallback) { return Store::GetInt(key, fallback) == 1; }
void PrefManager::SetBool(std::string_view key, bool value) { Store::SetInt(key, value ? 1 : 0); }

// Only a stored 0 turns it off, so that a damaged value leaves the sound on.
bool AudioManager::IsSoundEnable() { return PrefManager::GetInt("IsSoundEnable", 1) != 0; }

void AudioManager::SetSoundEnable(bool enabled) {
  // Listeners hear real changes only. The new value is stored before the event, so a listener that
  // calls IsSoundEnable gets it.
  if (enabled == IsSoundEnable()) return;
  PrefManager::SetBool("IsSoundEnable", enabled);
  SoundStateChanged()(enabled);
}

Event<bool>& AudioManager::SoundStateChanged() { return PerRun<Event<bool>>(); }

}  // namespace WaterSort
