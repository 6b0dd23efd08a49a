/*
 * Synthesises a steady voice sample by sample and feeds it to the simulated microphone, with Speak
 * setting only the loudness that the voice glides towards.
 */
#include "tests/support/voice.h"

#include "engine/audio/microphone.h"
#include "engine/base/per_run.h"
#include "engine/base/random.h"

namespace {

struct Voice {
  static constexpr float kRoomNoise = 0.006f;

  Rng noise{Random::Cosmetic().Next()};
  float pitch = noise.Range(100.0f, 300.0f);  // from a man's to a child's
  float aim = 0, loudness = 0, phase = 0;
  double time = 0;

  // The whole turns are dropped in double precision, before narrowing, so the swing stays smooth
  // however long the voice runs.
  float Swing(float hertz) const { return std::sin(2 * kPi * static_cast<float>(glm::fract(hertz * time))); }

  float NextSample(float seconds) {
    time += seconds;
    // Each sample closes a small share of the gap, about 63% of it after kVoiceGlideSeconds, so a
    // new aim makes no click.
    loudness += (aim - loudness) * seconds / kVoiceGlideSeconds;
    phase = Wrap(phase + 2 * kPi * pitch * (1 + 0.03f * Swing(5.3f)) * seconds, 2 * kPi);
    // Its root mean square is 1.
    const float wave = std::sin(phase) + 0.8f * std::sin(2 * phase + 1) + 0.6f * std::sin(3 * phase + 4);
    const float tremble = 1 + 0.09f * Swing(1.3f) + 0.08f * Swing(4.7f);
    return loudness * tremble * wave + noise.Range(-kRoomNoise, kRoomNoise);
  }
};

}  // namespace

void Speak(float loudness) {
  Voice& voice = PerRun<Voice>();
  voice.aim = loudness;
  Microphone::SimulateSound([&voice](float seconds) { return voice.NextSample(seconds); });
}
