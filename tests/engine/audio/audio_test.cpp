/*
 * Plays clips through audio sources in simulated game time and checks their positions, their
 * pausing and what is announced as heard. The fixture supplies a scene with one source, while the
 * sound card test builds its own app on real devices and reads the log. The microphone test feeds
 * in simulated levels and reads them back from the recording.
 */
#include <gmock/gmock.h>

#include "engine/audio/audio_source.h"
#include "engine/audio/microphone.h"
#include "engine/base/log.h"
#include "engine/content/baked.h"
#include "tests/engine/storage/scratch_folder.h"
#include "tools/harness/driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

struct AudioTest : testing::Test {
  Driver game;
  Scene& scene = Scenes::Load("stage", [](Scene&) {});
  AudioSource& source = scene.Add("source").With<AudioSource>("shell/last_seconds");
};

// Where there is a sound card this says nothing.
TEST(SoundCard, WithoutOneTheGameSaysSoOnceInItsOwnWords) {
  ScratchFolder folder;
  // Capture starts before the app is built, so that whatever a sound library prints while the
  // device is opened is caught too.
  testing::internal::CaptureStderr();
  {
    App app({.dataFolder = folder.Path(), .realDevices = true});
    auto& source = Scenes::Load("stage", [](Scene&) {}).Add("source").With<AudioSource>("shell/last_seconds");
    // Two plays must still leave a single logged problem.
    for (int i = 0; i < 2; ++i) {
      source.Play();
      app.Frame(0.1f);
    }
  }
  const std::string said = testing::internal::GetCapturedStderr();
  const std::vector<std::string> problems = Log::TakeProblems();
  EXPECT_THAT(said, Not(HasSubstr("ALSA")));
  if (problems.empty()) GTEST_SKIP() << "this machine has a sound card";
  EXPECT_THAT(problems, ElementsAre(HasSubstr("without sound")));
}

TEST_F(AudioTest, WithoutADeviceAClipTakesItsTimeWhateverTheTimeScale) {
  Time::SetScale(0);
  source.Play();
  game.Wait(1);
  EXPECT_NEAR(source.Position(), 1, 0.02f);
  source.pitch = 2;
  // From 3 s at pitch 2, 0.9 s leads to 4.8 and the clip still plays; 0.2 s more would lead to
  // 5.2, past its end.
  source.Seek(3);
  game.Wait(0.9f);
  EXPECT_TRUE(source.IsPlaying());
  game.Wait(0.2f);
  EXPECT_FALSE(source.IsPlaying());

  source.loop = true;
  source.Play();
  // The clip lasts about 5 s, so 3 s at pitch 2 covers 6 and wraps to 1.
  game.Wait(3);
  EXPECT_NEAR(source.Position(), 1, 0.04f);
}

TEST_F(AudioTest, ASourceJoinsAnotherInStep) {
  source.loop = true;
  source.Play();
  game.Wait(0.7f);
  auto& joiner = scene.Add("joiner").With<AudioSource>("shell/last_seconds", true);
  joiner.PlayInStepWith(source);
  EXPECT_NEAR(joiner.Position(), source.Position(), 1e-4f);
  // Rules out that the two agree merely because both stand at the start.
  EXPECT_GT(joiner.Position(), 0.6f);
  game.Wait(0.5f);
  EXPECT_NEAR(joiner.Position(), source.Position(), 1e-4f);
}

TEST_F(AudioTest, SoundHoldsWhilePausedAndEndsWithItsObject) {
  auto& ad = Scenes::System().Add("ad").With<AudioSource>("shell/last_seconds");
  source.Play();
  ad.Play();
  App::Pause();
  game.Wait(1);
  App::Resume();
  // Pausing straight after the app resumes leaves no frame in which the source could move, so its
  // position is exactly 0, while the one in the system scene has played for both seconds.
  source.Pause();
  game.Wait(1);
  EXPECT_EQ(source.Position(), 0);
  EXPECT_NEAR(ad.Position(), 2, 0.02f);

  source.Resume();
  source.PlayOnce("shell/win");
  EXPECT_TRUE(source.IsPlaying());
  source.SetActive(false);
  source.PlayOnce("shell/win");
  // Neither the held clip nor the one asked for while inactive comes back with the object.
  source.SetActive(true);
  EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioTest, OnlyWhatCanBeHeardIsAnnounced) {
  std::vector<std::string> heard;
  Audio::ClipStarted().Add(scene, [&](const Clip& clip) { heard.push_back(clip.Address()); });
  source.PlayOnce({});
  source.PlayOnce(Clip("shell/win").Excerpt(0.5f, 1));
  source.mute = true;
  source.PlayOnce("shell/lose");
  EXPECT_THAT(heard, ElementsAre("shell/win-sub"));
  for (const char* address : {"shell/nothing", "nowhere/click"}) {
    EXPECT_THAT([&] { Clip{address}; }, testing::ThrowsMessage<Baked::Error>(HasSubstr(address)));
  }
}

TEST_F(AudioTest, TheNewestRecordedSampleFollowsTheMicrophoneRoundTheRing) {
  auto& microphone = scene.Add("microphone").With<Microphone>();
  EXPECT_TRUE(Microphone::Devices().empty());
  EXPECT_FALSE(microphone.Record("none", 1, 44100));

  Microphone::Simulate(0);
  ASSERT_TRUE(microphone.Record(Microphone::Devices().at(0), 1, 44100));
  // At 60 frames a second a frame records 735 samples, so the one-second ring is full after 60
  // frames and the rest are read after the wrap.
  for (int frame = 1; frame <= 100; ++frame) {
    Microphone::Simulate(frame / 100.0f);
    game.Frames();
    float newest = 0;
    microphone.Recording().ReadSamples(microphone.WritePosition() - 1, {&newest, 1});
    // The level sets the size of a sample but not its sign, hence the absolute value.
    ASSERT_FLOAT_EQ(std::abs(newest), frame / 100.0f);
  }
}

}  // namespace
