/*
 * Plays a two-bone figure, described in JSON, through simulated game time and checks where its
 * hand ends up and in what order its events arrive. The fixture puts the parsed rig on a skeleton
 * and logs events and completions into one trace. An animator beside the skeleton then picks
 * animations by the rig's rules, or runs a state written in code without a skeleton.
 */
#include <gmock/gmock.h>

#include "engine/animation/animator.h"
#include "engine/animation/skeleton.h"
#include "tools/harness/driver.h"

namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// The hand comes before its parent, as a piece that is drawn behind would.
constexpr const char* kFigure = R"({
  "sheet": "nowhere",
  "bones": [{"name": "hand", "parent": "arm", "at": [10, 0]}, {"name": "arm", "at": [0, 5]}],
  "skins": {"long": {"prefix": "ui/", "at": {"hand": [30, 0]}}},
  "animations": {
    "idle": {"loop": true},
    "spin": {"seconds": 2, "loop": true, "arm.angle": [0, 360], "events": {"0": "Lap"}},
    "reach": {"seconds": 0.5, "hand.x": 10, "events": {"0.25": "Touch"}},
    "dead": {"arm.y": -5}
  },
  "rules": ["* -> dead if isDead", "idle spin reach -> reach if Reach", "reach -> reach if !done",
            "* -> spin if speed>0.5", "* -> idle"]
})";

struct AnimationTest : testing::Test {
  AnimationTest() {
    figure.signalled.Add(scene, [this](const std::string& name) { trace.push_back(name); });
    figure.completed.Add(scene, [this](const std::string& name) { trace.push_back("end " + name); });
  }

  float HandFrom(Vec2 point) { return glm::distance(Vec2(figure.BoneMatrix("hand")[3]), point); }

  Driver game;
  Scene& scene = Scenes::Load("stage", [](Scene&) {});
  Skeleton& figure =
      scene.Add("figure").With<Skeleton>(std::make_shared<Rig>(Rig::Parse(Json::Parse(kFigure))));
  std::vector<std::string> trace;
};

TEST_F(AnimationTest, TracksLayerAndBlendAndFollowersKeepUp) {
  Object& sword = figure.Owner().Add("sword");
  figure.Follow("hand", sword);
  // Spin turns the arm 360 degrees in 2 s, so 0.5 s gives 90: the hand, 10 out from the arm at (0,
  // 5), stands at (0, 15).
  figure.Play("spin", {.mix = 0});
  game.Wait(0.5f);
  EXPECT_LT(HandFrom({0, 15}), 0.01f);
  EXPECT_NEAR(sword.Position().y, 15, 0.01f);
  EXPECT_NEAR(sword.Angle(), 90, 0.1f);

  // Reach adds 10 to the hand's x and blends in over 1 s. Halfway, the hand is 10 + 5 out with the
  // arm at 180 degrees, giving (-15, 5); fully blended it is 20 out at 270 degrees, giving (0,
  // -15).
  figure.Play("reach", {.track = 1, .mix = 1});
  game.Wait(0.5f);
  EXPECT_LT(HandFrom({-15, 5}), 0.01f);
  game.Wait(0.5f);
  EXPECT_LT(HandFrom({0, -15}), 0.01f);
  figure.ClearTrack(1);
  // Two whole laps put the arm back at 0 degrees, and the pose is read with no frame run in
  // between.
  figure.SetTrackTime(4);
  EXPECT_LT(HandFrom({10, 5}), 0.01f);
}

TEST_F(AnimationTest, ASkinBringsItsOwnSpritesAndProportionsInWorldUnits) {
  EXPECT_EQ(figure.LocalBounds(), Rect{});
  figure.SetSkin("long");
  const Sprite hand("ui/hand");
  // The hand's (30, 0) from the skin adds to the arm's (0, 5), then is divided by the sprite's
  // scale.
  const Vec2 place = Vec2(30, 5) / hand.PixelsPerUnit();
  EXPECT_LT(HandFrom(place), 0.001f);
  EXPECT_LT(glm::distance(figure.LocalBounds().max, hand.Bounds().max + place), 0.001f);
}

TEST_F(AnimationTest, EventsAndCompletionsComeOnceEachAndInOrder) {
  figure.Play("reach");
  figure.Queue("spin");
  // Spin loops, yet with something queued behind it, it gives way after one lap.
  figure.Queue("dead");
  game.Wait(6);
  EXPECT_THAT(trace, ElementsAre("Touch", "end reach", "Lap", "end spin", "end dead"));

  // Destroying the figure inside its own event cuts the animation short, so no "end reach"
  // follows.
  figure.signalled.Add(scene, [&](const std::string&) { figure.Owner().DestroyNow(); });
  figure.Play("reach");
  game.Wait(1);
  EXPECT_EQ(trace.back(), "Touch");
}

TEST_F(AnimationTest, TheFirstRuleThatHoldsDecidesAndATriggerIsTakenOnce) {
  auto& animator = figure.Owner().With<Animator>();
  std::vector<std::string> states;
  animator.entered.Add(scene, [&](const std::string& name) { states.push_back(name); });
  animator.SetFloat("speed", 1);
  game.Wait(0.2f);
  animator.SetTrigger("Reach");
  game.Wait(0.2f);
  // The trigger restarts reach and is used up, so once reach is done the speed rule leads back to
  // spin.
  animator.SetTrigger("Reach");
  game.Wait(1);
  EXPECT_EQ(figure.Playing(), "spin");

  animator.SetEnabled(false);
  const float heldAt = figure.TrackTime();
  animator.SetBool("isDead", true);
  game.Wait(1);
  EXPECT_EQ(figure.TrackTime(), heldAt);
  animator.SetEnabled(true);
  game.Wait(2);
  EXPECT_THAT(states, ElementsAre("spin", "reach", "reach", "spin", "dead"));
}

TEST_F(AnimationTest, AStateWrittenInCodePosesAndSignalsAtItsSpeed) {
  float shown = 0;
  int beats = 0;
  auto& animator = scene.Add("panel").With<Animator>();
  animator.AddState({"Pulse", 1, [&](float progress) { shown = progress; }, true, {{0.5f, "Beat"}}});
  animator.signalled.Add(scene, [&](const std::string&) { ++beats; });
  animator.speed = 2;
  // At speed 2, 1.4 s covers 2.8 lengths: progress is 0.8, and the beat is passed at 0.5, 1.5 and
  // 2.5.
  game.Wait(1.4f);
  EXPECT_NEAR(shown, 0.8f, 0.01f);
  EXPECT_EQ(beats, 3);
  EXPECT_THROW(animator.AddRule("Pulse -> Nowhere"), std::invalid_argument);
}

TEST(Rig, AMistakeIsNamed) {
  const std::pair<const char*, const char*> cases[] = {
      {R"({"bones": [{"name": "a", "parent": "b"}]})", "no bone 'b'"},
      {R"({"bones": [{"name": "a", "parent": "b"}, {"name": "b", "parent": "a"}]})", "circle"},
      {R"({"bones": [{"name": "a"}], "animations": {"hop": {"a.z": 1}}})", "a.z"},
      {R"({"bones": [{"name": "a"}], "animations": {"hop": {"a.x": {"soon": 1}}}})", "'soon' is not a time"}};
  for (const auto& [text, message] : cases) {
    EXPECT_THAT([&] { Rig::Parse(Json::Parse(text)); },
                testing::ThrowsMessage<JsonError>(HasSubstr(message)));
  }
}

}  // namespace
