#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/content/baked_sound.h"

// Filters, effects and measures for the synthesiser.
namespace Synth {

using Samples = std::vector<float>;

inline constexpr int kRate = Baked::Sound::kRate;

int ToSamples(double seconds);

// The same numbers on every machine, so that a bake is repeatable.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u | 1) {}

  // In [-1, 1).
  float Signed() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return static_cast<int32_t>(state_) / 2147483648.0f;
  }
  float Unit() { return Signed() / 2 + 0.5f; }

 private:
  uint32_t state_;
};

// A two-pole filter that stays stable while it is retuned.
class Filter {
 public:
  struct Output {
    float low, band, high;  // `band` has a gain of 1 at the centre
  };

  explicit Filter(float hz = 1000, float focus = 0.707f) { Tune(hz, focus); }
  void Tune(float hz, float focus);

  Output Step(float in) {
    const float high = (in - (damping_ + gain_) * band_ - low_) * scale_;
    const float band = gain_ * high + band_, low = gain_ * band + low_;
    band_ = gain_ * high + band;
    low_ = gain_ * band + low;
    return {low, band * damping_, high};
  }

 private:
  float gain_, damping_, scale_;
  float band_ = 0, low_ = 0;
};

// Adds `from` to `to` starting at sample `at`, lengthening `to` as needed.
void MixInto(Samples& to, std::span<const float> from, int at, float gain);
void Scale(Samples& samples, float gain);
void KeepBelow(Samples& samples, float hz);
void KeepAbove(Samples& samples, float hz);
void AddEcho(Samples& samples, float seconds);
void AddRoom(Samples& samples, float amount);
// Plays `samples` at `speed` samples for each one of the result.
Samples Resampled(std::span<const float> samples, double speed);

float Peak(std::span<const float> samples);
// The RMS of the loudest tenth of a second, weighted roughly as the ear does.
float Loudness(std::span<const float> samples);

}  // namespace Synth
