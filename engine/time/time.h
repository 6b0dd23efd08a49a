#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The game's time, in seconds. It stands still while the App is paused.
namespace Time {

inline constexpr float kStep = 0.02f;             // one physics step
inline constexpr float kLongestFrame = 1.0f / 3;  // a longer frame counts as this

float Delta();          // this frame's length times the scale; kStep inside a physics step
float UnscaledDelta();  // this frame's length
double Now();           // the sum of the scaled frames
double UnscaledNow();
double RealNow();             // the sum of the unscaled frames, those of a pause too
int64_t Frame();              // counts up from 1
double ThreadMilliseconds();  // the CPU time of the calling thread, for measuring what a frame costs

float Scale();
void SetScale(float scale);  // from the next frame on

// How far this frame lies between the last physics step and the next, 0..1.
float StepFraction();

// For the frame loop.
void BeginFrame(float seconds, bool paused);
bool BeginStep();  // false once this frame's steps are used up
// Counts this frame's steps afresh from its start, as a scene loads, so that what the scene does is stepped
// the same way whatever ran before it.
void RestartSteps();

}  // namespace Time

// The wall clock. In tests and tools it is virtual: it starts at a given moment and moves with the frames.
namespace Clock {

using Moment = std::chrono::system_clock::time_point;

Moment Now();
Moment Plus(Moment moment, double seconds);
double SecondsSince(Moment moment);
Moment StartOfDay(Moment moment);  // local midnight

// Local time as "2026-03-14 09:26:53", the form in which dates are stored.
std::string Format(Moment moment);
std::optional<Moment> Parse(std::string_view text);

void MakeVirtual(Moment start);
void Advance(double seconds);

}  // namespace Clock
