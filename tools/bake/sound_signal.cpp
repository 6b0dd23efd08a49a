/*
 * Provides the delays, filters, echo, reverb, resampling and level measures that work on mono
 * float samples at kRate. The effects change a buffer in place and may lengthen it, while
 * Resampled returns a new one. Filter does the tone shaping for the echo, the room and the
 * loudness weighting.
 */
#include "tools/bake/sound_signal.h"

#include <array>

#include "engine/base/math.h"

namespace Synth {
namespace {

// A ring buffer in which `at_` is both the oldest value and the next to be overwritten, so Oldest
// must be read before Push.
class Delay {
 public:
  explicit Delay(int length) : line_(length) {}

  float Oldest() const { return line_[at_]; }
  void Push(float value) {
    line_[at_] = value;
    if (++at_ == line_.size()) at_ = 0;
  }

 private:
  Samples line_;
  size_t at_ = 0;
};

// Keeps fading feedback out of the denormal range, where arithmetic is a hundred times slower.
constexpr float kTiny = 1e-15f;

}  // namespace

int ToSamples(double seconds) { return std::lround(seconds * kRate); }

void Filter::Tune(float hz, float focus) {
  // The clamp keeps the tangent away from half the sample rate, where it would grow without bound.
  gain_ = std::tan(kPi * std::clamp(hz / kRate, 0.0003f, 0.45f));
  damping_ = 1 / focus;
  scale_ = 1 / (1 + gain_ * (gain_ + damping_));
}

void MixInto(Samples& to, std::span<const float> from, int at, float gain) {
  // This may move the buffer, so `from` must not be a view of `to`.
  to.resize(std::max(to.size(), at + from.size()));
  for (size_t i = 0; i < from.size(); ++i) to[at + i] += from[i] * gain;
}

void Scale(Samples& samples, float gain) {
  for (float& sample : samples) sample *= gain;
}

void KeepBelow(Samples& samples, float hz) {
  Filter filter(hz);
  for (float& sample : samples) sample = filter.Step(sample + kTiny).low;
}

void KeepAbove(Samples& samples, float hz) {
  Filter filter(hz);
  for (float& sample : samples) sample = filter.Step(sample + kTiny).high;
}

void AddEcho(Samples& samples, float seconds) {
  constexpr int kRepeats = 5;
  Samples repeat = samples;
  for (int i = 1; i <= kRepeats; ++i) {
    // Filtering the same buffer each time makes every repeat duller than the last, while its level
    // falls as 0.32, 0.10, 0.03.
    KeepBelow(repeat, 4500);
    MixInto(samples, repeat, ToSamples(seconds * i), std::pow(0.32f, i));
  }
}

// Eight delays that feed one another, behind two diffusers.
void AddRoom(Samples& samples, float amount) {
  constexpr std::array kLengths{743, 887, 1031, 1193, 1361, 1543, 1747, 1973};
  constexpr int kLines = Count(kLengths);
  const float seconds = 0.5f + 1.6f * amount;
  std::vector<Delay> lines(kLengths.begin(), kLengths.end());
  std::array diffusers{Delay(149), Delay(337)};
  std::array<float, kLines> feedback, dulled{};
  // Each line's loss per pass is set so that all fall to a thousandth, or -60 dB, in `seconds`;
  // longer lines lose more per pass.
  for (int i = 0; i < kLines; ++i) feedback[i] = std::pow(0.001f, kLengths[i] / (seconds * kRate));

  Filter noBoom(220);
  samples.resize(samples.size() + ToSamples(seconds));
  for (float& sample : samples) {
    // The high-pass takes out the first offset, so another is added for the delays.
    float in = noBoom.Step(sample + kTiny).high + kTiny;
    for (Delay& diffuser : diffusers) {
      const float fed = in + 0.6f * diffuser.Oldest();
      in = diffuser.Oldest() - 0.6f * fed;
      diffuser.Push(fed);
    }
    float sum = 0;
    for (int i = 0; i < kLines; ++i)
      sum += dulled[i] = Lerp(dulled[i], lines[i].Oldest() * feedback[i], 0.7f);
    // Subtracting 2 / N of the sum mixes the lines without changing their total energy, which
    // leaves the decay to `feedback`. All lines are read before any is pushed.
    for (int i = 0; i < kLines; ++i) lines[i].Push(dulled[i] - sum * 2 / kLines + (i % 2 ? in : -in));
    sample += sum * amount * 0.25f;
  }
}

Samples Resampled(std::span<const float> samples, double speed) {
  constexpr int kReach = 12;
  // Above speed 1 the cutoff drops to avoid aliasing: speed 2 gives 0.46 of the source's band.
  const float cutoff = 0.92f * std::min(1.0, 1 / speed);
  Samples out(samples.size() / speed);
  for (size_t i = 0; i < out.size(); ++i) {
    const int centre = i * speed;
    for (int j = std::max(centre - kReach + 1, 0); j <= std::min(centre + kReach, Count(samples) - 1); ++j) {
      const float x = kPi * (j - i * speed);
      const float sinc = std::abs(x) < 1e-4f ? cutoff : std::sin(x * cutoff) / x;
      out[i] += samples[j] * sinc * (0.5f + 0.5f * std::cos(x / kReach));
    }
  }
  return out;
}

float Peak(std::span<const float> samples) {
  float peak = 0;
  for (float sample : samples) peak = std::max(peak, std::abs(sample));
  return peak;
}

float Loudness(std::span<const float> samples) {
  constexpr size_t kWindow = kRate / 10;
  Filter bass(70, 0.5f), presence(3200, 0.6f);
  std::vector<double> energy{0};  // running total
  double loudest = 0;
  for (float sample : samples) {
    float heard = bass.Step(sample + kTiny).high;
    heard += presence.Step(heard + kTiny).band;
    energy.push_back(energy.back() + double{heard} * heard);
    // Until a full window has passed, this subtracts the leading 0.
    loudest = std::max(loudest, energy.back() - energy[energy.size() - std::min(energy.size(), kWindow + 1)]);
  }
  // Dividing by the full window makes a shorter sound measure quieter.
  return std::sqrt(loudest / kWindow);
}

}  // namespace Synth
