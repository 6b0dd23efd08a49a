/*
 * Runs small scenes through the physics for a while and checks where bodies end up, which hooks
 * were called and what queries find. Witness writes its meetings and pointer events into a string,
 * so a test can compare their order as well as their number. The fixture builds floors and balls
 * and turns step counts into waiting time. Two tests stand outside it because they create a fresh
 * driver for each run and compare the runs with one another.
 */
#include "engine/physics/physics.h"

#include <gmock/gmock.h>

#include "engine/base/random.h"
#include "engine/physics/smoothed.h"
#include "engine/physics/target_joint.h"
#include "engine/physics/volume.h"
#include "engine/render/camera.h"
#include "engine/time/time.h"
#include "engine/ui/canvas.h"
#include "engine/ui/touchable.h"
#include "tools/harness/driver.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// Writes down "+name" and "-name" for whatever it meets and leaves, and can act on meeting.
struct Witness : Component {
  // Meetings are added in the order the hooks are called, so "+a-a" also proves that a was entered
  // before it was left.
  std::string trace;
  std::function<void(Object&)> onEnter;
  Vec2 normal{0}, impact{0};
  int stays = 0;

  void Enter(Object& other) {
    trace += "+" + other.name;
    // This comes last because the callback may destroy either object, this component included;
    // nothing is touched after it.
    if (onEnter) onEnter(other);
  }
  void OnCollisionEnter(const Contact& contact) override {
    // Kept before Enter, which may destroy this component.
    normal = contact.normal;
    impact = contact.relativeVelocity;
    Enter(contact.other.Owner());
  }
  void OnCollisionExit(const Contact& contact) override { trace += "-" + contact.other.Owner().name; }
  void OnTriggerEnter(Collider& other) override { Enter(other.Owner()); }
  void OnTriggerStay(Collider&) override { ++stays; }
  void OnTriggerExit(Collider& other) override { trace += "-" + other.Owner().name; }
  void OnVolumeEnter(Volume& other) override { Enter(other.Owner()); }
  void OnVolumeExit(Volume& other) override { trace += "-" + other.Owner().name; }
  void OnPointerDown(const PointerEvent&) override { trace += "down "; }
  void OnPointerDrag(const PointerEvent&) override { trace += "drag "; }
  void OnPointerUp(const PointerEvent&) override { trace += "up "; }
  void OnPointerClick(const PointerEvent&) override { trace += "click "; }
};

struct PhysicsTest : testing::Test {
  Driver driver;
  Scene& scene = Scenes::Load("test", [](Scene&) {});

  // The box is 1 high and centred at -0.5, so the ground is at y = 0 and a ball of radius 0.5
  // rests at 0.5.
  Object& Floor() { return scene.Add("floor").At(0, -0.5f).With<BoxCollider>(Vec2(40, 1)).Owner(); }
  Body& Ball(std::string name, Vec2 at, Body::Type type = Body::Type::Dynamic) {
    return scene.Add(name).At(at).With<CircleCollider>(0.5f).Owner().With<Body>(type);
  }
  // The extra millisecond keeps rounding from leaving the last step out.
  void Steps(int count) { driver.Wait(count * Time::kStep + 0.001f); }
};

// A level's bodies move the same whatever frame it is loaded in: physics steps count from the load, not
// from whenever the run began, which the length of a start or of the levels before would otherwise shift.
TEST(PhysicsSteps, ASceneMovesTheSameWhicheverFrameItLoadsIn) {
  std::vector<float> heights;
  // With 60 frames and 50 steps a second the pattern of steps repeats after 6 frames, so these six
  // delays cover each place in it.
  for (int late = 0; late < 6; ++late) {
    Driver driver;
    Scenes::Load("before", [](Scene&) {});
    driver.Frames(late);
    Ref<Object> ball;
    Scenes::LoadLater(
        Scenes::Persistent(), "level",
        [&](Scene& scene) {
          ball = scene.Add("ball").At(0, 10).With<CircleCollider>(0.5f).Owner().With<Body>().Owner();
        },
        Scenes::Mode::Alone);
    driver.Frames(1);
    ASSERT_TRUE(ball);
    driver.Frames(20);
    heights.push_back(ball->Position().y);
  }
  // The heights must be equal to the last bit, so one step more or less in a single run would
  // show.
  EXPECT_THAT(heights, testing::Each(heights[0]));
  EXPECT_LT(heights[0], 9.5f) << "it falls";
}

TEST_F(PhysicsTest, MassIsTheBodysOwnAndAForceActsForOneStep) {
  Body& small = Ball("small", {0, 0}).SetGravityScale(0);
  Body& large = Ball("large", {0, 20}).SetGravityScale(0);
  Body& heavy = Ball("heavy", {0, 40}).SetGravityScale(0).SetMass(4);
  large.Owner().SetScale(6);
  // A force of 100 for one step of 0.02 s gives mass 1 a speed of 2 and mass 4 a speed of 0.5. The
  // large ball matches the small one because its size does not change its mass, and half a second
  // of further steps adds nothing.
  for (Body* body : {&small, &large, &heavy}) body->AddForce({100, 0});
  driver.Wait(0.5f);
  EXPECT_NEAR(small.Velocity().x, 2, 1e-4);
  EXPECT_NEAR(large.Velocity().x, 2, 1e-4);
  EXPECT_NEAR(heavy.Velocity().x, 0.5f, 1e-4);
}

TEST_F(PhysicsTest, ALandingIsReportedOnceAlsoWhenTheColliderIsRebuilt) {
  Object& floor = Floor();
  Body& ball = Ball("ball", {0, 5.5f});
  auto& witness = ball.Owner().With<Witness>();
  driver.Wait(2.5f);
  EXPECT_NEAR(witness.normal.y, 1, 1e-3);
  // The ball's underside falls 5 from rest, which makes about 9.9. The value is positive although
  // the ball moves down: it is the floor's motion as seen from the ball.
  EXPECT_NEAR(witness.impact.y, std::sqrt(2 * 9.81f * 5), 0.3f);
  ASSERT_TRUE(ball.IsAsleep());

  // Scaling rebuilds the collider of a sleeping body. It must still settle at its new radius of 1,
  // and the floor it stayed on must not be left and entered again.
  ball.Owner().SetScale(2);
  driver.Wait(2);
  EXPECT_NEAR(ball.Owner().Position().y, 1, 0.02f);
  EXPECT_EQ(witness.trace, "+floor");

  floor.SetX(100);
  driver.Wait(1);
  EXPECT_EQ(witness.trace, "+floor-floor");
  EXPECT_LT(ball.Owner().Position().y, -2);
}

TEST_F(PhysicsTest, TriggersFireWithoutADynamicBodyButNeedSomeBody) {
  Collider& zone = scene.Add("zone").With<BoxCollider>(Vec2(2)).SetTrigger();
  auto& witness = zone.Owner().With<Witness>();
  // The rock overlaps the zone as well, but neither has a body, so it must not appear in the
  // trace.
  scene.Add("rock").With<CircleCollider>(1.0f);
  Body& probe = Ball("probe", {5, 0}, Body::Type::Kinematic);
  probe.Owner().At(0, 0);
  driver.Wait(2);
  EXPECT_EQ(witness.trace, "+probe");
  // Two seconds hold 100 steps, with a stay reported in nearly each of them.
  EXPECT_GT(witness.stays, 90);

  // Switching off and on within one frame still counts as leaving and entering.
  zone.SetEnabled(false);
  zone.SetEnabled(true);
  Steps(2);
  EXPECT_EQ(witness.trace, "+probe-probe+probe");
  // The exit is told during the destruction itself, with no step in between.
  probe.Owner().DestroyNow();
  EXPECT_EQ(witness.trace, "+probe-probe+probe-probe");
}

TEST_F(PhysicsTest, HooksMayDestroyAnything) {
  // What a hook may do in the middle of a step: destroy itself, the other or the whole scene, or
  // remove its own collider or body.
  const std::function<void(Object&, Object&)> deeds[] = {
      [](Object& self, Object&) { self.DestroyNow(); },
      [](Object&, Object& other) { other.DestroyNow(); },
      [](Object& self, Object&) { self.Get<Collider>()->RemoveNow(); },
      [](Object& self, Object&) { self.Get<Body>()->RemoveNow(); },
      [](Object& self, Object&) { self.GetScene().DestroyNow(); },
  };
  for (const auto& deed : deeds) {
    int meetings = 0;
    Scene& heap = Scenes::Load("heap", [](Scene&) {});
    for (int i = 0; i < 6; ++i) {
      // Centres 0.1 apart with radius 0.5 make the balls overlap from the start, so one step
      // brings many meetings, some with objects that an earlier hook has just destroyed.
      Object& ball = heap.Add("ball").At(i * 0.1f, 0).With<CircleCollider>(0.5f).Owner().With<Body>().Owner();
      ball.With<Witness>().onEnter = [&](Object& other) {
        ++meetings;
        // A ball that has lost a part may still be told of a meeting, and the deeds use that part
        // without checking for null.
        if (ball.Get<Body>() && ball.Get<Collider>()) deed(ball, other);
      };
    }
    driver.Wait(0.3f);
    EXPECT_GT(meetings, 0);
    Scenes::Load("empty", [](Scene&) {});
    EXPECT_THAT(Physics::OverlapCircle({0, 0}, 100), IsEmpty());
  }
}

TEST_F(PhysicsTest, AColliderSwitchedOffInItsOwnHookIsStillEnteredBeforeItIsLeft) {
  Body& coin = Ball("coin", {0, 0}, Body::Type::Kinematic);
  Collider& collider = coin.Owner().Get<Collider>()->SetTrigger();
  // The collider goes off while the meeting is still being told, yet the player must hear of the
  // entry first and the exit second.
  coin.Owner().With<Witness>().onEnter = [&](Object&) { collider.SetEnabled(false); };
  auto& player = Ball("player", {0, 0}).Owner().With<Witness>();
  Steps(3);
  EXPECT_EQ(player.trace, "+coin-coin");
}

TEST_F(PhysicsTest, QueriesSeeMovesScalesAndLayersInTheSameFrame) {
  Object& parent = scene.Add("parent");
  auto& cup = parent.Add("cup").With<PolygonCollider>(
      std::vector<Vec2>{{0, 0}, {3, 0}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}});
  auto& dot = scene.Add("dot").At(20, 1, -1).With<CircleCollider>(0.5f);
  driver.Frames();
  EXPECT_EQ(Physics::OverlapPoint({0.5f, 2}), &cup);
  EXPECT_EQ(Physics::OverlapPoint({1.5f, 2}), nullptr);

  // Mirrored and doubled about x = 22, the cup covers x 16 to 22 and y 0 to 6, with its gap at x
  // 18 to 20 above y = 2. No frame runs from here on, so the queries themselves must take up the
  // moves.
  parent.At(22, 0).SetScale(-2, 2);
  // The dot is listed first because its z of -1 is nearer.
  EXPECT_THAT(Physics::OverlapPointAll({20, 1}), ElementsAre(&dot, &cup));
  EXPECT_THAT(Physics::OverlapCollider(dot), ElementsAre(&cup));
  // Turned by 90 degrees, the box is 0.5 wide and 4 tall and fits into the gap; unturned it would
  // touch both prongs.
  EXPECT_THAT(Physics::OverlapBox(Rect::Around({19, 5}, {4, 0.5f}), 90), IsEmpty());
  EXPECT_NEAR(cup.WorldBounds().min.x, 16, 1e-3);
  EXPECT_NEAR(cup.ClosestPoint({19, 2.5f}).y, 2, 1e-3);
  // The ray drops through the gap from y = 10 to its floor at y = 2. A circle of radius 0.25
  // touches that floor 0.25 sooner.
  EXPECT_NEAR(Physics::Cast({19, 10}, {19, -10})->distance, 8, 1e-3);
  EXPECT_NEAR(Physics::CastCircle({19, 10}, {19, -10}, 0.25f).at(0).distance, 7.75f, 0.02f);
  // A cast of no length that starts inside a prong still hits, at distance 0.
  EXPECT_EQ(Physics::Cast({21, 5}, {21, 5})->distance, 0);

  dot.Owner().SetLayer(3);
  EXPECT_EQ(Physics::OverlapPoint({20, 1}, ~Physics::LayerBit(3)), &cup);
  // At scale 0 the cup has no extent left and must drop out of queries without harm.
  parent.SetScale(0);
  EXPECT_THAT(Physics::OverlapCircle({20, 1}, 9), ElementsAre(&dot));
}

TEST_F(PhysicsTest, ChildCollidersBelongToTheBodyAbove) {
  Floor();
  Object& cart = scene.Add("cart").At(0, 3);
  auto& witness = cart.With<Witness>();
  cart.Add("axle").At(0, -1).With<LineCollider>(std::vector<Vec2>{{-1, 0}, {0, 0}, {1, 0}}, 0.5f);
  driver.Wait(0.5f);
  // Without a body above it the child's collider stands still, so the cart does not fall.
  EXPECT_EQ(cart.Position().y, 3);
  Body& body = cart.With<Body>();
  driver.Wait(2);
  // The line is 0.5 thick, 0.25 to either side, and hangs 1 below the cart: 1 + 0.25.
  EXPECT_NEAR(cart.Position().y, 1.25f, 0.03f);
  EXPECT_EQ(witness.trace, "+floor");

  body.SetSimulated(false);
  EXPECT_EQ(Physics::OverlapPoint({0, 0.25f}), nullptr);
  // An unsimulated body hides its colliders from queries; once the body is gone, the collider
  // stands by itself and is found again.
  body.RemoveNow();
  EXPECT_NE(Physics::OverlapPoint({0, 0.25f}), nullptr);
}

TEST_F(PhysicsTest, FrozenAxesAndIgnoredLayers) {
  Floor();
  Body& pinned = Ball("pinned", {0, 2}).Freeze(true, true, true);
  // With x frozen the ball may fall and turn. It lands 0.4 off the centre of the pinned one, which
  // would otherwise push it sideways.
  Body& lift = Ball("lift", {0.4f, 5}).Freeze(true, false, false);
  Body& ghost = Ball("ghost", {5, 1});
  ghost.Owner().SetLayer(4);
  Physics::SetLayersCollide(0, 4, false);
  driver.Wait(1);
  EXPECT_EQ(pinned.Owner().Position(), Vec3(0, 2, 0));
  EXPECT_EQ(lift.Owner().Position().x, 0.4f);
  EXPECT_LT(lift.Owner().Position().y, 3.5f);
  EXPECT_LT(ghost.Owner().Position().y, -2);
}

TEST_F(PhysicsTest, MoveToPushesAndAJointIsHeldBackByWalls) {
  Floor();
  Body& paddle = Ball("paddle", {-3, 5}, Body::Type::Kinematic);
  Body& puck = Ball("puck", {-2, 5}).SetGravityScale(0);
  auto& joint = Ball("finger", {5, 3}).SetGravityScale(0).Owner().With<TargetJoint>();
  driver.Frames();
  // Covering 0.2 in one step of 0.02 s means a speed of 10, which the touching puck picks up.
  paddle.MoveTo({-2.8f, 5});
  // The target lies beneath the floor, so the ball slides along the ground towards it and stays at
  // its radius, 0.5.
  joint.target = {8, -5};
  driver.Wait(1);
  EXPECT_NEAR(paddle.Owner().Position().x, -2.8f, 1e-4);
  EXPECT_GT(puck.Velocity().x, 5);
  EXPECT_NEAR(joint.Owner().Position().y, 0.5f, 0.03f);
  EXPECT_GT(joint.Owner().Position().x, 5.5f);
}

TEST_F(PhysicsTest, MotionIsEvenWhenDrawnAndTrueEverywhereElse) {
  struct Watch : Component {
    float pace = 0;
    std::vector<float> real, shown;
    // Moves the camera in steps without a body; the ball keeps a pace of 0 and is carried by its
    // velocity.
    void OnStep() override { Owner().MoveBy(Vec2(pace * Time::kStep, 0)); }
    void OnFrame() override { real.push_back(Owner().Position().x); }
    void OnLateFrame() override {
      // A query between drawing positions and steps must not disturb what is shown.
      Physics::OverlapPoint({0, 0});
      shown.push_back(Owner().Position().x);
    }
  };
  auto& ball = Ball("ball", {0, 0}).SetGravityScale(0).SetVelocity({6, 0}).Owner().With<Watch>();
  auto& camera = scene.Add("camera").With<Smoothed>().Owner().With<Watch>();
  camera.pace = 6;
  driver.Frames(30);
  for (const Watch* watch : {&ball, &camera}) {
    for (int i = 3; i < 30; ++i) {
      // At speed 6 a frame covers 0.1 and a step 0.12. What is shown advances evenly by 0.1, while
      // the position read in OnFrame is a whole number of steps.
      EXPECT_NEAR(watch->shown[i] - watch->shown[i - 1], 0.1f, 1e-3);
      EXPECT_NEAR(std::remainder(watch->real[i], 0.12f), 0, 1e-3);
    }
  }
}

TEST_F(PhysicsTest, VolumesMeetWhenOneMoves) {
  Object& runner = scene.Add("runner").With<Volume>(Vec3(1), true).Owner();
  auto& witness = runner.With<Witness>();
  Object& wall = scene.Add("wall").At(0, 0, 5).With<Volume>(Vec3(8, 2, 0.2f)).Owner();
  auto& post = scene.Add("post").At(-3, 0, 5).With<Volume>(Vec3(1)).Owner().With<Witness>();
  runner.At(0, 0, 2.5f);
  Steps(2);
  // The post overlaps the wall from the start, but neither was made with the flag the runner has,
  // so they do not report each other.
  EXPECT_EQ(witness.trace + post.trace, "");
  // The wall, 8 long, now reaches from z = 1 to 9 and runs through the runner at 2.5. At 45
  // degrees it passes about 1.8 from the runner's centre, clear of it.
  wall.SetRotation({0, 90, 0});
  Steps(4);
  EXPECT_EQ(witness.trace, "+wall");
  wall.SetRotation({0, 45, 0});
  Steps(2);
  EXPECT_EQ(witness.trace, "+wall-wall");
}

TEST_F(PhysicsTest, ThePointerGoesToTheNearestColliderUnlessTheUiCoversIt) {
  scene.Add("camera").At(0, 0, -10).With<Camera>();
  auto& back = scene.Add("back").With<BoxCollider>(Vec2(4)).Owner().With<Witness>();
  auto& front = scene.Add("front").At(0, 0, -1).With<CircleCollider>(1.0f).Owner().With<Witness>();
  driver.Frames();
  driver.Tap({540, 960});
  driver.Down({540, 960});
  driver.Move({840, 960});
  driver.Up();
  // The tap ends in a click, but the press that was dragged away does not, and its drag and
  // release still go to the collider it began on.
  EXPECT_EQ(front.trace, "down up click down drag up ");

  scene.Add("canvas").With<Canvas>().Owner().Add("popup").Stretch().With<Touchable>();
  driver.Frames();
  driver.Tap({840, 960});
  EXPECT_EQ(back.trace, "");
}

TEST(PhysicsDeterminism, TheSameSeedGivesTheSameHeap) {
  const auto run = [] {
    Driver driver;
    Scene& scene = Scenes::Load("heap", [](Scene& s) {
      s.Add("bowl").With<LineCollider>(std::vector<Vec2>{{-4, 30}, {-3, 0}, {3, 0}, {4, 30}});
      for (int i = 0; i < 60; ++i) {
        Object& ball = s.Add("ball").At(Random::Range(-2.0f, 2.0f), 1 + i * 0.4f).With<Body>().Owner();
        ball.With<CircleCollider>(Random::Range(0.2f, 0.6f));
        // Drawing random numbers inside the hooks ties the result to the order in which meetings
        // are told, so a change in that order shows as well.
        ball.With<Witness>().onEnter = [](Object& other) {
          if (other.name == "ball" && Random::Chance(0.01f)) other.DestroyNow();
        };
      }
    });
    driver.Wait(4);
    std::vector<Vec3> places;
    for (Body* body : scene.AllBelow<Body>()) places.push_back(body->Owner().Position());
    return places;
  };
  const std::vector<Vec3> first = run();
  // Fewer than 60 proves that hooks did destroy balls during the run; more than 10 leaves a heap
  // worth comparing.
  EXPECT_THAT(Count(first), testing::AllOf(testing::Gt(10), testing::Lt(60)));
  for (const Vec3 place : first) EXPECT_GT(place.y, 0);
  // Positions are compared exactly, without tolerance.
  EXPECT_EQ(run(), first);
}

}  // namespace
