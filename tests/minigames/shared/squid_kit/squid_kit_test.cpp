/*
 * Drives the shared critter animations and the random walker with a bare driver, without opening a
 * level. One test makes a row of calls and reads the animator's state two frames after each; the
 * other follows the walker from one target to the next.
 */
#include "minigames/shared/squid_kit/squid_kit.h"

#include <gmock/gmock.h>

#include "tools/harness/driver.h"

namespace {

TEST(SquidKit, EachCallBringsItsAnimationAndAHiddenAnimatorHearsNothing) {
  Driver driver;
  AniSquid& critter = AddCritter(Scenes::Persistent().Add("critter"), "cat");
  Animator& hidden = AddCritter(Scenes::Persistent().Add("spare").Hidden(), "bear").aniPlayer[0];
  // Second in the critter's list, so the same calls reach it too; after SetIsWin its flag must
  // still be false.
  critter.aniPlayer.emplace_back(hidden);

  const std::pair<void (AniSquid::*)(), const char*> steps[] = {
      {&AniSquid::SetIsRunFront, "run_front"}, {&AniSquid::SetIsRunSide, "run_side"},
      {&AniSquid::SetTriggerJump, "leap"},     {&AniSquid::SetJUMP, "land"},
      {&AniSquid::SetIsLose, "lose"},          {&AniSquid::SetIsNotLose, "dazed"},
      {&AniSquid::SetIsIdle, "idle"},          {&AniSquid::SetIsWin, "win"},
      {&AniSquid::SetIsOnlyLose, "lose"},
  };
  for (const auto& [call, animation] : steps) {
    (critter.*call)();
    driver.Frames(2);
    EXPECT_EQ(critter.aniPlayer[0]->StateName(), animation);
  }
  EXPECT_FALSE(hidden.GetBool("isWin"));
}

TEST(SquidKit, TheWandererKeepsToItsBoxAndMovesOnFromATarget) {
  Driver driver;
  auto& wanderer = Scenes::Persistent().Add("wanderer").With<RandomMovement>();
  driver.Frames(2);
  const Vec2 target = wanderer.v2Target;
  driver.Await(
      "another target", [&] { return wanderer.v2Target != target; }, 30);
  // The old target is given up only once the walker has come close to it.
  EXPECT_LT(glm::distance(Vec2(wanderer.Owner().Position()), target), 0.5f);
  EXPECT_TRUE((Rect{{216, 1152}, {864, 1728}}.Contains(target)));
}

}  // namespace
