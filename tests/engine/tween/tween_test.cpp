/*
 * Plays tweens on a box in a small scene and compares its place with values worked out by hand.
 * The driver moves the clock on by frames or seconds, and Note() gathers the callbacks into one
 * trace, so a single string shows both which ran and in what order. Where no curve is named, the
 * expected numbers follow OutQuad, which is at 0.75 halfway through; Linear() makes the others
 * easy to read off.
 */
#include "engine/tween/tween.h"

#include <gmock/gmock.h>

#include "engine/base/log.h"
#include "engine/render/drawable.h"
#include "engine/time/time.h"
#include "tools/harness/driver.h"

namespace {

constexpr float kClose = 1e-3f;

struct Mover : Component {
  int arrivals = 0;
  std::vector<float> seenX;

  Routine Travel() {
    co_await Animate().MoveX(1, 0.5f);
    ++arrivals;
  }
  void OnFrame() override { seenX.push_back(Owner().Position().x); }
};

struct TweenTest : testing::Test {
  // Members are initialised in this order, so the driver exists before the scene loads, and the
  // scene before the box is added.
  Driver driver;
  Scene& scene = Scenes::Load("Tweens", [](Scene&) {});
  Object& box = scene.Add("box");
  std::string trace;

  float X() const { return box.Position().x; }
  float Y() const { return box.Position().y; }
  std::function<void()> Note(std::string word) {
    return [this, word] { trace += word + " "; };
  }
};

TEST(Ease, EveryCurveJoinsItsEndsWithoutAJump) {
  // This relies on InOutBounce being the last curve and on the values having no gaps; a curve
  // added after it would go untested.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(Eased(ease, 0), 0) << i;
    EXPECT_EQ(Eased(ease, 1), 1) << i;
    for (int step = 0; step < 1000; ++step) {
      ASSERT_NEAR(Eased(ease, step / 1000.0f), Eased(ease, (step + 1) / 1000.0f), 0.05f) << i << " " << step;
    }
  }
  // OutQuad gives 1 - 0.5 * 0.5 = 0.75, and the first half of InOutCubic gives 4 * 0.25^3 =
  // 0.0625.
  EXPECT_FLOAT_EQ(Eased(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(Eased(Ease::InOutCubic, 0.25f), 0.0625f);
  EXPECT_GT(Eased(Ease::OutBack, 0.6f), 1);
  EXPECT_GT(Eased(Ease::OutBack, 0.6f, 4), Eased(Ease::OutBack, 0.6f));
}

TEST_F(TweenTest, ReadsItsStartAfterTheDelayAndEndsExactlyOnTime) {
  const Tween tween =
      Animate(box).MoveX(0.7f, 0.1f).Relative().Delay(0.5f).OnStart(Note("start")).OnDone(Note("done"));
  driver.Wait(0.25f);
  // Moving the box during the delay shows that the start is read only when the delay is over: the
  // tween runs from 3, not 0. It also goes on while the box is inactive.
  box.At(3, 1).SetActive(false);
  // Fifteen frames use up the delay and three are half of the 0.1 seconds. Two more leave the
  // tween one frame short of its end.
  driver.Frames(15 + 3);
  EXPECT_NEAR(X(), 3 + 0.7f * 0.75f, kClose);
  driver.Frames(2);
  EXPECT_EQ(trace, "start ");
  EXPECT_TRUE(Animate(box).IsRunning());
  driver.Frames();
  EXPECT_EQ(trace, "start done ");
  EXPECT_EQ(box.Position(), Vec3(3 + 0.7f, 1, 0));
  EXPECT_FALSE(tween.IsAlive());
  EXPECT_FALSE(Animate(box).IsRunning());
}

TEST_F(TweenTest, FromJumpsAtOnceAndComesBack) {
  box.At(2, 2);
  // The delay holds back only the motion: x is at 2 - 5 = -3 right away, then returns to 2. The
  // next tween is not relative, so y starts at -5 itself.
  Animate(box).MoveX(-5, 0.5f).From().Relative().Delay(0.2f);
  Animate(box).MoveY(-5, 0.5f).From();
  EXPECT_EQ(box.Position(), Vec3(-3, -5, 0));
  driver.Wait(1);
  EXPECT_EQ(box.Position(), Vec3(2, 2, 0));
}

TEST_F(TweenTest, LoopsCarryTimeOverFromPassToPass) {
  Animate(box).MoveX(1, 0.12f).Linear().Repeat();
  Animate(box).MoveY(1, 0.4f).Linear().Yoyo(2).OnPass(Note("pass")).OnDone(Note("done"));
  driver.Wait(0.5f);
  // Four passes of 0.12 take 0.48 seconds, which leaves 0.02 for the fifth. Starting each pass
  // afresh on a frame would lose that remainder.
  EXPECT_NEAR(X(), 0.02f / 0.12f, kClose);
  // Y is 0.1 seconds into its 0.4 second way back, so at 1 - 0.25.
  EXPECT_NEAR(Y(), 0.75f, kClose);
  driver.Wait(0.5f);
  EXPECT_EQ(Y(), 0);
  EXPECT_EQ(trace, "pass pass done ");
}

TEST_F(TweenTest, PathsKeepAnEvenPaceAndJumpsLand) {
  // The path is 500 + 1000 long, so at 500 a second one pass takes 3 seconds. After 3.5 seconds
  // the second pass is at x = 250.
  Animate(box).Path({{0, 0}, {500, 0}, {500, 1000}}, 500).BySpeed().Repeat();
  Object& frog = scene.Add("pond").At(10, 0).Add("frog");
  // The target is in world space and the pond stands at 10, so the frog lands at 4 in its parent's
  // space. Two jumps in 4 seconds put it at the top of the first, 3 high, after one second.
  Animate(frog).JumpInWorld({14, 0}, 3, 2, 4);
  Object& bee = scene.Add("bee");
  Animate(bee).Path({{1, 1}, {2, 0}}, 2, Tweener::Curve::Smooth);
  driver.Wait(1);
  EXPECT_NEAR(X(), 500, 0.1f);
  EXPECT_NEAR(glm::distance(frog.Position(), Vec3(1, 3, 0)), 0, kClose);
  EXPECT_NEAR(glm::distance(bee.Position(), Vec3(1, 1, 0)), 0, kClose);
  driver.Wait(1);
  EXPECT_NEAR(Y(), 500, 0.1f);
  driver.Wait(1.5f);
  EXPECT_NEAR(X(), 250, 0.1f);
  driver.Wait(1);
  EXPECT_EQ(frog.Position(), Vec3(4, 0, 0));
}

TEST_F(TweenTest, ASequencePlaysInOrderAndRepeatsFromItsFirstValues) {
  Tweener it = Animate(box);
  Tween sequence = it.Sequence()
                       .ThenCall(Note("first"))
                       .Then(it.MoveX(1, 0.5f).Linear().OnDone(Note("x")))
                       .Along(it.MoveY(4, 0.25f).Delay(0.25f).Linear())
                       .ThenWait(0.5f)
                       .Then(it.MoveX(2, 0.5f).Relative().Linear())
                       .ThenCall(Note("last"))
                       .Repeat(2)
                       .OnDone(Note("done"));
  // The two moves side by side take 0.5 (y waits 0.25 and moves 0.25), then come the wait of 0.5
  // and the last move of 0.5.
  EXPECT_FLOAT_EQ(sequence.Duration(), 1.5f);
  driver.Wait(1.25f);
  EXPECT_NEAR(X(), 2, kClose);
  EXPECT_EQ(Y(), 4);
  driver.Wait(0.5f);
  // At 1.75 seconds the second pass is 0.25 in: x runs again from 0, and y is back at 0 with its
  // delay just over.
  EXPECT_NEAR(X(), 0.5f, kClose);
  EXPECT_NEAR(Y(), 0, kClose);
  sequence.Complete();
  // The relative move adds its 2 to 1 in both passes, so x ends at 3 and does not build up.
  // Completing still runs the callbacks that were left.
  EXPECT_EQ(box.Position(), Vec3(3, 4, 0));
  EXPECT_EQ(trace, "first x last first x last done ");
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(TweenTest, ASequenceGoesOnWithoutADestroyedTargetAndCanEndInALoop) {
  Object& other = scene.Add("other");
  Animate(scene)
      .Sequence()
      .Then(Animate(other).MoveX(1, 0.5f))
      .Then(Animate(box).MoveX(1, 1).Linear().Yoyo());
  driver.Wait(0.25f);
  EXPECT_TRUE(Animate(other).IsRunning());
  other.DestroyNow();
  driver.Wait(1.5f);
  // The lost step keeps its 0.5 seconds, so the box is 1.25 into its loop and 0.25 on the way
  // back. Skipping the step at once would give 0.5.
  EXPECT_NEAR(X(), 0.75f, kClose);
}

TEST_F(TweenTest, APlayerPausesRewindsAndRestarts) {
  auto& player = box.With<TweenPlayer>([](Tweener it) { return it.MoveX(1, 1).Linear(); }, false);
  player.done.Add(scene, Note("done"));
  driver.Wait(0.5f);
  EXPECT_EQ(X(), 0);
  player.Get().Play();
  driver.Wait(1.5f);
  player.Get().PlayBackwards();
  driver.Wait(0.25f);
  EXPECT_NEAR(X(), 0.75f, kClose);
  player.Get().Pause();
  driver.Wait(1);
  // Play after a pause keeps the direction, so this goes on backwards to 0. Arriving there does
  // not count as done.
  player.Get().Play();
  driver.Wait(1);
  EXPECT_EQ(X(), 0);
  EXPECT_FALSE(player.Get().IsRunning());
  EXPECT_EQ(trace, "done ");

  // A restart returns to the start value of the first run, 0, and ignores the 9.
  box.SetX(9);
  player.Get().Restart();
  driver.Wait(0.5f);
  EXPECT_NEAR(X(), 0.5f, kClose);
  driver.Wait(1);
  EXPECT_EQ(trace, "done done ");
}

TEST_F(TweenTest, SmoothRewindUndoesOnlyTheCurrentPass) {
  Tween tween = Animate(box).MoveX(1, 1).Linear().Yoyo();
  driver.Wait(3.25f);
  tween.SmoothRewind();
  driver.Wait(0.5f);
  // After 3.25 seconds x is at 0.75. The rewind goes from there straight to 0 in 0.75 seconds,
  // without unwinding the three finished passes.
  EXPECT_NEAR(X(), 0.25f, kClose);
  driver.Wait(0.5f);
  EXPECT_EQ(X(), 0);
  tween.Play();
  driver.Wait(0.5f);
  EXPECT_NEAR(X(), 0.5f, kClose);
}

TEST_F(TweenTest, EachKeepsItsOwnClockAndAllHoldInAPause) {
  Time::SetScale(0.5f);
  Animate(box).MoveX(1, 1).Linear().SetTimeScale(0.5f);
  Animate(box).MoveY(1, 1).Linear().Unscaled();
  Animate(box).MoveZ(1, 1).Linear().WithPhysics();
  driver.Wait(0.5f);
  App::Pause();
  driver.Wait(1);
  App::Resume();
  // Both scales multiply for x: 0.5 * 0.5 * 0.5 seconds. Y ignores the global scale, and z moves
  // in whole physics steps, of which 12 fit into the 0.25 scaled seconds. The paused second adds
  // nothing to any of them.
  EXPECT_NEAR(X(), 0.125f, kClose);
  EXPECT_NEAR(Y(), 0.5f, kClose);
  EXPECT_NEAR(box.Position().z, 12 * Time::kStep, kClose);
}

TEST_F(TweenTest, ShakesShowInThePictureOnlyAndLeaveNoTrace) {
  auto& mover = box.With<Mover>();
  Animate(box).Shake({5, 5}, 1);
  Animate(box).Punch({0.3f, -0.3f}, 0.4f);
  Animate(box).Wobble(20, 0.4f);
  driver.Frames(2);
  // The offsets show on the box between EndFrame and AfterDrawing. Mover reads x in OnFrame and
  // must see 0 throughout.
  Tweens::EndFrame();
  EXPECT_NE(X(), 0);
  EXPECT_GT(box.Scale().x, 1);
  EXPECT_GT(box.Angle(), 0);
  Tweens::AfterDrawing();
  Animate(box).Punch({0.3f, 0.3f}, 0.4f);
  // This shake overlaps the first one and is killed midway; the exact values at the end show that
  // neither leaves a rest behind.
  Tween cutShort = Animate(box).Shake({5, 5}, 1);
  Animate(box).MoveY(2, 0.3f);
  driver.Frames(7);
  cutShort.Kill();
  driver.Wait(1);
  EXPECT_EQ(box.Position(), Vec3(0, 2, 0));
  EXPECT_EQ(box.Scale(), Vec3(1));
  EXPECT_EQ(box.Angle(), 0);
  EXPECT_THAT(mover.seenX, testing::Each(0));
}

TEST_F(TweenTest, EndsWithItsOwnerItsTargetOrItsComponent) {
  auto& owner = scene.Add("owner").With<Mover>();
  Object& target = scene.Add("target");
  auto& group = box.With<Group>();
  // Three ways to end early: this tween loses the component that owns it, the next one its target,
  // and the fade the Group whose alpha it changes. None of them may call OnDone.
  owner.Animate(box).MoveX(1, 0.5f).OnDone(Note("owner"));
  Tweener(box, target).MoveX(1, 0.5f).OnDone(Note("target"));
  Animate(box).Fade(0, 0.5f).OnDone(Note("component"));
  driver.Wait(0.25f);
  EXPECT_NEAR(group.alpha, 0.25f, kClose);
  owner.RemoveNow();
  target.DestroyNow();
  group.RemoveNow();
  EXPECT_EQ(Tweens::LiveCount(), 0);
  driver.Wait(1);
  EXPECT_NEAR(X(), 0.75f, kClose);
  EXPECT_EQ(trace, "");
}

TEST_F(TweenTest, ACallbackMayKillRestartOrDestroy) {
  // The callbacks hold these by reference and run later, so they are declared before the tweens
  // and outlive the waiting.
  Tween killed, restarted;
  // One frame is long enough for many passes of 0.001 seconds, yet the kill inside the first must
  // stop the rest, so the word appears once.
  killed = Animate(box).MoveX(1, 0.001f).Repeat().OnPass(Note("killed")).OnPass([&] { killed.Kill(); });
  int rounds = 0;
  restarted = Animate(box).MoveY(1, 0.1f).OnDone([&] {
    if (++rounds < 3) restarted.Restart();
  });
  // The scene goes away inside its own sequence's callback. Neither the next step nor the z move,
  // due at the same moment, may still report.
  Animate(scene).Sequence().ThenWait(1).ThenCall([&] { scene.DestroyNow(); }).ThenCall(Note("late"));
  Animate(box).MoveZ(1, 1).OnDone(Note("late"));
  driver.Wait(2);
  EXPECT_EQ(trace, "killed ");
  EXPECT_EQ(rounds, 3);
  EXPECT_EQ(Tweens::LiveCount(), 0);
}

TEST_F(TweenTest, AThrowingCallbackEndsOnlyItsOwnTween) {
  auto& mover = box.With<Mover>();
  Animate(box).MoveY(1, 1).OnUpdate([] { throw std::runtime_error("oops"); });
  mover.Start(mover.Travel());
  driver.Wait(0.6f);
  // Exactly one fault in 0.6 seconds shows that the tween ended at its first throw, while the
  // awaited move beside it still finished.
  EXPECT_THAT(Log::TakeFaults(), testing::ElementsAre(testing::HasSubstr("box: oops")));
  EXPECT_EQ(mover.arrivals, 1);
}

}  // namespace
