/*
 * Keeps the run's clocks and moves them once a frame. BeginFrame caps and scales the frame's
 * length and adds it to unstepped; BeginStep hands that out in pieces of kStep, and StepFraction
 * measures what is left. Clock gives wall time, from the system or from a virtual start, plus an
 * offset.
 */
#include "engine/time/time.h"

#include <algorithm>
#include <ctime>

#include "engine/base/per_run.h"

namespace {

struct State {
  float scale = 1;
  float delta = 0;
  float unscaledDelta = 0;
  double now = 0;
  double unscaledNow = 0;
  double realNow = 0;
  double unstepped = 0;  // scaled time that physics has yet to cover
  int64_t frame = 0;
  // While set, Delta gives kStep, so BeginStep must be called until it returns false before the
  // frame's other hooks run.
  bool stepping = false;

  std::optional<Clock::Moment> virtualStart;
  // Applies to the system's clock too, once Advance has been called.
  double clockOffset = 0;
};

State& state() { return PerRun<State>(); }

constexpr const char* kDateFormat = "%Y-%m-%d %H:%M:%S";

std::tm LocalTime(Clock::Moment moment) {
  const std::time_t seconds = std::chrono::system_clock::to_time_t(moment);
  std::tm local{};
  localtime_r(&seconds, &local);
  return local;
}

Clock::Moment FromLocalTime(std::tm local) {
  // A negative value lets mktime work out whether daylight saving time applies.
  local.tm_isdst = -1;
  return std::chrono::system_clock::from_time_t(std::mktime(&local));
}

}  // namespace

float Time::Delta() { return state().stepping ? kStep : state().delta; }
float Time::UnscaledDelta() { return state().unscaledDelta; }
double Time::Now() { return state().now; }
double Time::UnscaledNow() { return state().unscaledNow; }
double Time::RealNow() { return state().realNow; }

double Time::ThreadMilliseconds() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}
int64_t Time::Frame() { return state().frame; }
float Time::Scale() { return state().scale; }
void Time::SetScale(float scale) { state().scale = std::max(scale, 0.0f); }
float Time::StepFraction() { return std::clamp(static_cast<float>(state().unstepped / kStep), 0.0f, 1.0f); }

void Time::BeginFrame(float seconds, bool paused) {
  State& s = state();
  ++s.frame;
  // Takes the uncapped length: a frame of 0.5 s moves the virtual clock by 0.5 s, but
  // unscaledDelta by only 1/3 s.
  if (s.virtualStart) s.clockOffset += seconds;
  s.unscaledDelta = std::min(seconds, kLongestFrame);
  s.realNow += s.unscaledDelta;
  // Only the system scene runs during a pause, and the game's time scale is none of its business.
  s.delta = paused ? s.unscaledDelta : s.unscaledDelta * s.scale;
  if (paused) return;
  s.now += s.delta;
  s.unscaledNow += s.unscaledDelta;
  s.unstepped += s.delta;
}

bool Time::BeginStep() {
  State& s = state();
  // With 0.05 s unstepped, two calls return true and the third false, which leaves about 0.01 s
  // for the next frame and a StepFraction of about 0.5.
  s.stepping = s.unstepped >= kStep;
  if (s.stepping) s.unstepped -= kStep;
  return s.stepping;
}

void Time::RestartSteps() {
  State& s = state();
  // Drops what earlier frames left over and keeps this frame's own length.
  s.unstepped = s.delta;
}

Clock::Moment Clock::Now() {
  const State& s = state();
  return Plus(s.virtualStart ? *s.virtualStart : std::chrono::system_clock::now(), s.clockOffset);
}

Clock::Moment Clock::Plus(Moment moment, double seconds) {
  // Rounds to the clock's own tick, since a duration in double does not convert to it implicitly.
  return moment + std::chrono::round<Moment::duration>(std::chrono::duration<double>(seconds));
}

double Clock::SecondsSince(Moment moment) { return std::chrono::duration<double>(Now() - moment).count(); }

Clock::Moment Clock::StartOfDay(Moment moment) {
  std::tm local = LocalTime(moment);
  local.tm_hour = local.tm_min = local.tm_sec = 0;
  return FromLocalTime(local);
}

std::string Clock::Format(Moment moment) {
  const std::tm local = LocalTime(moment);
  char text[32];
  return {text, std::strftime(text, sizeof text, kDateFormat, &local)};
}

std::optional<Clock::Moment> Clock::Parse(std::string_view text) {
  // strptime needs a terminated string, which a view does not promise.
  const std::string terminated(text);
  std::tm local{};
  const char* end = strptime(terminated.c_str(), kDateFormat, &local);
  // A Moment counts nanoseconds, which overflow in the 23rd century.
  const int year = local.tm_year + 1900;
  // Text after the date fails as well, as `end` must then point at the terminator.
  if (!end || *end || year < 1970 || year > 2200) return std::nullopt;
  return FromLocalTime(local);
}

void Clock::MakeVirtual(Moment start) { state().virtualStart = start; }
void Clock::Advance(double seconds) { state().clockOffset += seconds; }
