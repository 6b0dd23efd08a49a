/*
 * Renders a sine tone through the mixer and checks the samples that come out, along with the
 * positions the voices report. Tone makes the sound and Listen appends the next stretch of output
 * to one recording, so the joins between renders are examined like the rest. Time passes for a
 * voice just as far as Listen renders.
 */
#include "engine/audio/mixer.h"

#include <gtest/gtest.h>

#include "engine/base/math.h"

namespace {

// Cycles per second of the test tone. The looped lengths hold whole cycles, as 0.1 s holds 40, so
// the wave itself has no jump where it wraps.
constexpr float kHz = 400;

std::shared_ptr<const Baked::Sound> Tone(float seconds) {
  std::vector<float> samples(seconds * Baked::Sound::kRate);
  for (int i = 0; i < Count(samples); ++i)
    samples[i] = 0.5 * std::sin(2.0 * kPi * kHz * i / Baked::Sound::kRate);
  return std::make_shared<Baked::Sound>(Baked::Sound::Pack(samples, true));
}

void Listen(Mixer& mixer, float seconds, std::vector<float>& heard) {
  const size_t from = heard.size();
  heard.resize(from + seconds * Mixer::kRate);
  mixer.Render(std::span(heard).subspan(from));
}

TEST(Mixer, ALoopComesOutAsItsWaveAtThePitchAndVolumeAskedFor) {
  Mixer mixer;
  mixer.Play(Tone(0.1f), {.volume = 0.5f, .pitch = 1.5f, .loop = true});
  std::vector<float> heard;
  Listen(mixer, 0.5f, heard);
  // Amplitude 0.5 at volume 0.5 gives 0.25, and pitch 1.5 gives 600 cycles a second. The first 500
  // samples are left out of the comparison.
  for (int i = 500; i < Count(heard); ++i) {
    ASSERT_NEAR(heard[i], 0.25 * std::sin(2.0 * kPi * kHz * 1.5 * i / Mixer::kRate), 0.02) << i;
  }
}

TEST(Mixer, SeekingPausingAndStoppingNeverClick) {
  Mixer mixer;
  std::vector<float> heard;
  const auto voice = mixer.Play(Tone(1), {.loop = true});
  Listen(mixer, 0.0506f, heard);
  // The jump goes from cycle 20.24, near the crest, to cycle 280.76, near the trough, so a bare
  // cut would step by almost 1.
  mixer.Seek(voice, 0.7019f);
  Listen(mixer, 0.05f, heard);
  EXPECT_NEAR(*mixer.Position(voice), 0.752f, 0.001f);
  mixer.Change(voice, {.loop = true, .paused = true});
  Listen(mixer, 0.1f, heard);
  EXPECT_NEAR(*mixer.Position(voice), 0.752f, 0.01f);
  // The settings are replaced as a whole, so loop has to be given again.
  mixer.Change(voice, {.loop = true});
  Listen(mixer, 0.0503f, heard);
  mixer.Stop(voice);
  EXPECT_FALSE(mixer.Position(voice));
  Listen(mixer, 0.05f, heard);

  EXPECT_EQ(heard.back(), 0);
  // At 48000 samples a second, for example, the tone itself steps by at most 0.026, which passes;
  // a cut near a crest would not.
  for (int i = 1; i < Count(heard); ++i) ASSERT_LT(std::abs(heard[i] - heard[i - 1]), 0.04f) << i;
}

TEST(Mixer, ACrowdOfEffectsNeitherClipsNorSilencesTheMusic) {
  Mixer mixer;
  const auto tone = Tone(0.2f);
  const auto music = mixer.Play(tone, {.loop = true});
  const auto first = mixer.Play(tone, {});
  for (int i = 0; i < 100; ++i) mixer.Play(tone, {});
  std::vector<float> heard;
  Listen(mixer, 0.1f, heard);
  EXPECT_TRUE(mixer.Position(music));
  // The tone lasts 0.2 s and 0.1 s was rendered, so the first effect did not run out: it made room
  // for later ones.
  EXPECT_FALSE(mixer.Position(first));
  EXPECT_NEAR(std::ranges::max(heard), 0.95f, 0.05f);
}

TEST(Mixer, ALoopStartedInStepTakesTheLeadersSampleWrappedIntoItsOwnLength) {
  Mixer mixer;
  std::vector<float> heard;
  const auto leader = mixer.Play(Tone(2), {.loop = true});
  Listen(mixer, 1.23457f, heard);
  const auto same = mixer.PlayInStep(Tone(2), {.loop = true}, leader);
  const auto half = mixer.PlayInStep(Tone(1), {.loop = true}, leader);
  constexpr float kSample = 1.0f / Baked::Sound::kRate;
  EXPECT_NEAR(*mixer.Position(same), *mixer.Position(leader), kSample);
  EXPECT_NEAR(*mixer.Position(half), *mixer.Position(leader) - 1, kSample);
  // The leader goes from 1.23457 to 2.13457 and wraps to 0.13457; the half-length loop goes from
  // 0.23457 to 1.13457 and wraps to the same place.
  Listen(mixer, 0.9f, heard);  // over the leader's wrap
  EXPECT_LT(*mixer.Position(leader), 0.5f);
  EXPECT_NEAR(*mixer.Position(same), *mixer.Position(leader), kSample);
  EXPECT_NEAR(*mixer.Position(half), *mixer.Position(leader), kSample);

  const auto shot = mixer.Play(Tone(0.05f), {});
  Listen(mixer, 0.1f, heard);
  const auto late = mixer.PlayInStep(Tone(2), {.loop = true}, shot);  // it has ended
  EXPECT_EQ(*mixer.Position(late), 0);
}

}  // namespace
