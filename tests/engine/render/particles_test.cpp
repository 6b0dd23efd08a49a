/*
 * Loads the baked particle effects and plays some of them in a scene, checking how many particles
 * live, when an effect counts as over and what it leaves untouched. Add puts one effect in a fresh
 * scene and hands it back, and the tests then move time on with Wait or Skip.
 */
#include "engine/render/particles.h"

#include <gmock/gmock.h>

#include "engine/content/data.h"
#include "engine/render/particle_effect.h"
#include "tools/harness/driver.h"

namespace {

class ParticlesTest : public testing::Test {
 protected:
  Particles& Add(std::string_view address) {
    Scenes::Load("scene", [&](Scene& scene) { scene.Add("fx").With<Particles>(address); });
    return Driver::The<Particles>();
  }

  Driver driver;
};

TEST_F(ParticlesTest, EveryShippedEffectLoads) {
  int effects = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Baked::Folder())) {
    const std::filesystem::path stem = entry.path().stem();
    // For ui.fx.json the first stem is "ui.fx", which passes here, and the second is "ui", which
    // starts addresses such as "ui/ring".
    if (stem.extension() != ".fx") continue;
    const Json file = LoadData<Json>(stem.string());
    for (const auto& [name, effect] : file.AsObject()) {
      EXPECT_FALSE(LoadParticleEffect(fmt::format("{}/{}", stem.stem().string(), name))->empty());
      ++effects;
    }
  }
  // Without this, a folder with no effects in it would pass.
  EXPECT_GT(effects, 0);
}

TEST_F(ParticlesTest, AnUnknownEffectNamesItsFile) {
  EXPECT_THAT([] { Particles("ui/fireworks"); },
              testing::ThrowsMessage<Baked::Error>(testing::ContainsRegex("ui.fx.json.*fireworks")));
}

TEST_F(ParticlesTest, BurstsAddUpAndFinishOnceWithoutTouchingThePlayRandomness) {
  Particles& fx = Add("ui/ring");
  int finished = 0;
  fx.finished.Add(fx, [&] { ++finished; });
  // A copy taken before any play: both generators give the same next number only if the bursts
  // drew nothing from the shared one.
  Rng untouched = Random::Play();
  driver.Wait(0.2f);
  EXPECT_FALSE(fx.IsPlaying());

  // The first burst is over by 0.5 s, when the second, started at 0.2 s, is 0.3 s old and still
  // alive. The effect finishes once, after the last of them.
  fx.Play();
  driver.Wait(0.2f);
  fx.Play();
  EXPECT_EQ(fx.LiveCount(), 2);
  driver.Wait(0.3f);
  EXPECT_EQ(fx.LiveCount(), 1);
  driver.Wait(1);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(Random::Play().Next(), untouched.Next());

  // The Ref turns false when its object is destroyed, so it shows the burst removing its own
  // object.
  const Ref<Object> burst = Particles::Burst(fx.Owner(), "ui/explosion", {1, 2}).Owner();
  driver.Wait(0.5f);
  EXPECT_TRUE(burst);
  driver.Wait(1);
  EXPECT_FALSE(burst);
}

TEST_F(ParticlesTest, AStreamRunsOnScaledTimeUntilStoppedOrHidden) {
  Particles& fx = Add("ui/twinkle");
  fx.Play();
  fx.Skip(5);
  EXPECT_THAT(fx.LiveCount(), testing::AllOf(testing::Ge(3), testing::Le(7)));

  fx.Stop();
  // At scale 0 the particles do not age, so the stopped stream still counts as playing after two
  // seconds.
  Time::SetScale(0);
  driver.Wait(2);
  EXPECT_TRUE(fx.IsPlaying());
  Time::SetScale(1);
  driver.Wait(1.1f);
  EXPECT_FALSE(fx.IsPlaying());

  fx.playOnEnable = true;
  fx.SetActive(false);
  fx.SetActive(true);
  driver.Wait(1);
  EXPECT_GT(fx.LiveCount(), 0);
  fx.SetActive(false);
  EXPECT_FALSE(fx.IsPlaying());
}

}  // namespace
