/*
 * Renders one note to samples. RenderNote first works out the pitch at each sample, and the
 * harmonics, struck modes and noise all follow that track; their sum then passes through the vowel
 * filters and the loudness curves. A drone is a note that fills a loop: it is rendered a little
 * past its length, so that its tail can be laid over its start. Jitter, noise and rasp draw from
 * the same Dice in that order, so moving a step changes the sound that a seed gives.
 */
#include "tools/bake/sound_note.h"

#include <array>
#include <utility>

#include "engine/base/math.h"

namespace Synth {
namespace {

using Recipe::Note;
using Recipe::Timbre;

constexpr int kControlStep = 32;    // samples between retunings of filters and harmonics
constexpr float kTopHz = 11000;     // partials fade out towards this, so nothing aliases or whistles
constexpr float kDroneJoin = 0.1f;  // seconds
constexpr double kTurn = 2 * std::numbers::pi;

float Seconds(int sample) { return static_cast<float>(sample) / kRate; }

// Falls by 60 dB in `length` seconds; a length of 0 holds.
float DiesAway(float time, float length) { return length > 0 ? std::exp(-6.9f * time / length) : 1; }

// Goes from 1 at 7,700 Hz to 0 at 11,000 Hz, so a partial at 9,350 Hz is halved.
float BelowTop(float hz) { return InverseLerp(kTopHz, kTopHz * 0.7f, hz); }

// Wanders smoothly in -1..1, about `rate` times a second.
Samples Wander(int count, float rate, Dice& dice) {
  Recipe::Curve path;
  // One second at a rate of 140 takes 142 points; the 2 extra give even the shortest note a path
  // with two ends.
  for (int i = 0; i < Seconds(count) * rate + 2; ++i) path.points.push_back(dice.Signed());
  Samples out(count);
  for (int i = 0; i < count; ++i) out[i] = path.At(static_cast<float>(i) / count);
  return out;
}

// The pitch at each sample, in Hz.
Samples PitchTrack(const Timbre& timbre, const Note& note, int count, bool drone, Dice& dice) {
  const Samples jitter = Wander(count, 140, dice);
  Samples hz(count);
  for (int i = 0; i < count; ++i) {
    // A drone's progress starts again at its length, so the tail has the same curve as the start
    // it will overlap. Other notes run past 1 during their release.
    const float time = Seconds(i), progress = (drone ? std::fmod(time, note.length) : time) / note.length;
    float semitones = timbre.up + timbre.bend.At(progress) + timbre.rough * 1.6f * jitter[i];
    // The pitch starts `drop` semitones off and settles. A drone leaves this out, or it would be
    // heard on each round of the loop.
    if (!drone) semitones += timbre.drop * std::exp(-std::min(time / timbre.settle, 30.0f));
    semitones += timbre.vibrato * std::sin(2 * kPi * timbre.rate * time);
    // Pitch is held in octaves, as the base-2 logarithm of Hz: 8 is 256 Hz, and 12 semitones more
    // make it 512. The floor of 16 Hz also keeps the cycle count in CycleFit above zero.
    hz[i] = std::max(std::exp2(note.octaves.At(progress) + semitones / 12), 16.0f);
  }
  return hz;
}

// Scales a drone's pitch by the hair that fits a whole number of cycles into the loop.
double CycleFit(const Samples& hz, double ratio, const Note& note, bool drone) {
  if (!drone) return ratio;
  double cycles = 0;
  for (int i = 0; i < ToSamples(note.length); ++i) cycles += hz[i] / kRate;
  // Say 2 seconds hold 440.6 cycles. For a ratio of 1 that rounds to 441, and the ratio returned
  // is 441 / 440.6, about 1.0009. At least one cycle is kept, so a low ratio never becomes 0.
  return std::max(std::round(cycles * ratio), 1.0) / cycles;
}

void AddHarmonics(Samples& out, const Timbre& timbre, const Samples& hz, double ratio, float gain) {
  constexpr int kMost = 96;
  std::array<float, kMost> shape, level{}, change{};
  for (int n = 1; n <= kMost; ++n)
    shape[n - 1] = gain * std::pow(n, -timbre.slope) * (n % 2 ? 1 : timbre.even);

  double phase = 0;
  int audible = 0;
  for (int i = 0; i < Count(out); ++i) {
    if (i % kControlStep == 0) {
      // The cutoff is a harmonic's number, not a frequency. With `dark` set it glides from
      // `bright` at the start towards `dark`.
      const float cutoff = timbre.dark > 0
                               ? Lerp(timbre.dark, timbre.bright, std::exp(-Seconds(i) / timbre.mellow))
                               : timbre.bright;
      audible = 0;
      for (int n = 1; n <= kMost; ++n) {
        const float over = n / cutoff;
        // A harmonic at the cutoff is halved, and one at twice the cutoff falls to a ninth.
        const float target = shape[n - 1] * BelowTop(n * hz[i]) / (1 + over * over * over);
        if (i == 0) level[n - 1] = target;
        // Levels move to their targets in 32 small steps, as a jump at each retuning would click.
        change[n - 1] = (target - level[n - 1]) / kControlStep;
        // The present level counts as well as the target, so a harmonic that is fading out is
        // still summed until it gets there.
        if (std::max(target, level[n - 1]) > gain * 0.0005f) audible = n;
      }
    }
    // sin(nx) by recurrence from the two harmonics below.
    const float twiceCos = 2 * std::cos(phase);
    float below = 0, wave = std::sin(phase), sum = 0;
    for (int n = 0; n < audible; ++n) {
      sum += wave * (level[n] += change[n]);
      // The next wave is computed from both old values before either changes; then the old wave
      // becomes `below`.
      below = std::exchange(wave, twiceCos * wave - below);
    }
    out[i] += sum;
    phase += kTurn * hz[i] * ratio / kRate;
    if (phase > kTurn) phase -= kTurn;
  }
}

void AddMode(Samples& out, const Samples& hz, double ratio, float gain, float decay) {
  double phase = 0;
  // The fall over a single sample. Multiplying by it each time gives the same exponential curve
  // without calling exp per sample.
  const float keep = DiesAway(Seconds(1), decay);
  for (int i = 0; i < Count(out) && gain > 1e-5f; ++i, gain *= keep) {
    out[i] += std::sin(phase) * gain * BelowTop(hz[i] * ratio);
    phase += kTurn * hz[i] * ratio / kRate;
  }
}

Samples Noise(const Timbre& timbre, const Samples& hz, Dice& dice) {
  Samples out(hz.size());
  Filter band, top;
  float gain = 0, crackle = 1;
  for (int i = 0; i < Count(out); ++i) {
    if (i % kControlStep == 0) {
      const float centre = std::min(hz[i] * timbre.band, kTopHz);
      band.Tune(centre, timbre.focus);
      top.Tune(std::min(centre * 3, kTopHz), 0.707f);
      // A narrower band lets less through; make that up.
      gain = timbre.noise * std::sqrt(0.4f * kRate * timbre.focus / centre);
    }
    // About `grain` times a second the noise jumps to a random strength of up to 2, mostly low
    // because of the square, then sinks towards 0.04. Without grain it stays at 1, a steady hiss.
    if (timbre.grain > 0) {
      crackle =
          dice.Unit() < timbre.grain / kRate ? 2 * std::pow(dice.Unit(), 2.0f) : Lerp(crackle, 0.04f, 0.012f);
    }
    out[i] = top.Step(band.Step(dice.Signed() * crackle * gain).band).low *
             DiesAway(std::min(Seconds(i), 3 * timbre.burst), timbre.burst);
  }
  return out;
}

// Passes the sound through a mouth that moves from one vowel to the next.
void Pronounce(Samples& samples, const Timbre& timbre, float length) {
  // A letter's place here is its row in both tables, so a new vowel needs a row in each, and
  // timbre.vowel may hold only these letters.
  constexpr std::string_view kVowels = "aeioum";
  constexpr int kFormants = 3;
  constexpr float kHz[][kFormants] = {{760, 1200, 2600}, {540, 1800, 2550}, {300, 2250, 3000},
                                      {480, 850, 2500},  {320, 750, 2300},  {250, 1000, 2200}};
  constexpr float kGain[][kFormants] = {{1, 0.8f, 0.35f}, {1, 0.7f, 0.45f},    {0.8f, 0.7f, 0.5f},
                                        {1, 0.6f, 0.1f},  {0.8f, 0.3f, 0.05f}, {0.5f, 0.04f, 0.02f}};
  // Each formant filters the untouched input and adds to this sum; writing in place would feed one
  // formant into the next.
  Samples out(samples.size());
  for (int formant = 0; formant < kFormants; ++formant) {
    Recipe::Curve hz, gain;
    for (char vowel : timbre.vowel) {
      hz.points.push_back(kHz[kVowels.find(vowel)][formant] / timbre.size);
      // Between two neighbouring resonances their outputs have opposite phase, so every other
      // formant is negated to stop them from cancelling there.
      gain.points.push_back(kGain[kVowels.find(vowel)][formant] * (formant % 2 ? -1 : 1));
    }
    Filter filter;
    for (int i = 0; i < Count(out); ++i) {
      const float progress = Seconds(i) / length;
      if (i % kControlStep == 0) filter.Tune(hz.At(progress), 4 + 2.5f * formant);
      out[i] += filter.Step(samples[i]).band * gain.At(progress);
    }
  }
  samples = std::move(out);
}

float Envelope(const Timbre& timbre, float time, float length) {
  const float rise = Clamp01(time / timbre.attack);
  // Stays at 1 up to the note's length and reaches 0 one release later; as it is squared below,
  // halfway through leaves a quarter.
  const float fall = 1 - Clamp01((time - length) / timbre.release);
  // What dies away by itself before its release is over is not hurried.
  const bool ringsOut = timbre.decay > 0 && timbre.release >= timbre.decay;
  return rise * rise * (3 - 2 * rise) * DiesAway(time, timbre.decay) * (ringsOut ? 1 : fall * fall);
}

}  // namespace

Samples RenderNote(const Timbre& timbre, const Note& note, bool drone, Dice& dice) {
  const float length = note.length, join = std::min(kDroneJoin, length);
  float seconds = length + (drone ? join : timbre.release);
  // By then the decay has taken the note down by at least 60 dB, so the rest is not worth
  // rendering.
  if (timbre.decay > 0) seconds = std::min(seconds, timbre.attack + timbre.decay);
  const int count = ToSamples(seconds);
  const Samples hz = PitchTrack(timbre, note, count, drone, dice);

  Samples out(count);
  if (timbre.tone > 0) {
    AddHarmonics(out, timbre, hz, CycleFit(hz, 1, note, drone), timbre.tone);
    // The two side voices lie at unequal distances, one below and one above, so they don't beat
    // against the main voice at the same rate.
    for (float side : {-1.0f, 0.83f}) {
      if (timbre.chorus == 0) break;
      const double ratio = CycleFit(hz, std::exp2(side * timbre.chorus / 12), note, drone);
      AddHarmonics(out, timbre, hz, ratio, timbre.tone * 0.4f);
    }
  }
  for (int i = 0; timbre.ring > 0 && i < Count(timbre.modes.points); ++i) {
    const float ratio = timbre.modes.points[i];
    // Envelope applies timbre.decay to the whole note later, so this is only the extra fall. For a
    // ratio of 4, whose power is about 2.3, decay / 1.3 here and decay there together make decay /
    // 2.3.
    const float ownDecay = ratio > 1 ? timbre.decay / (std::pow(ratio, 0.6f) - 1) : 0;
    AddMode(out, hz, CycleFit(hz, ratio, note, drone), timbre.ring * std::pow(timbre.hard, i), ownDecay);
  }

  // Across a drone's join the tones add in step, but the noises add only in power.
  auto joinShare = [&](int i) { return drone ? Clamp01(std::min(i, count - i) / (join * kRate)) : 1; };
  const Samples noise = timbre.noise > 0 ? Noise(timbre, hz, dice) : Samples(count);
  // Midway through the join, start and tail each have a share of 0.5: tones add to 1, while noises
  // at 0.71 each add to a power of 1.
  for (int i = 0; i < count; ++i) out[i] = out[i] * joinShare(i) + noise[i] * std::sqrt(joinShare(i));
  if (!timbre.vowel.empty()) Pronounce(out, timbre, length);

  const Samples rasp = Wander(count, 110, dice);
  // Whole beats must fit the loop: a rate of 3.3 over 2 seconds is 6.6 beats, which becomes 7, a
  // rate of 3.5.
  const float tremoloRate = drone ? std::max(std::round(timbre.rate * length), 1.0f) / length : timbre.rate;
  constexpr float kLastSamples = 64;
  for (int i = 0; i < count; ++i) {
    const float time = Seconds(i);
    const float tremble = 1 - timbre.tremolo * (0.5f - 0.5f * std::cos(2 * kPi * tremoloRate * time));
    out[i] *= note.strength * tremble * (1 + 0.7f * timbre.rough * rasp[i]);
    out[i] *= timbre.fade.At((drone ? std::fmod(time, length) : time) / length);
    // The ramp over the last 64 samples stops a note that was cut short from ending in a click. A
    // drone has its join shares instead.
    if (!drone) out[i] *= Envelope(timbre, time, length) * Clamp01((count - i) / kLastSamples);
  }
  return out;
}

}  // namespace Synth
