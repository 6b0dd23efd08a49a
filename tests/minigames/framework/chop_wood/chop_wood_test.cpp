/*
 * Hammers nails with taps and checks which taps count as strikes. The counter rises when a swing
 * lands, not at the tap, and the tests rest on that delay. The challenge stays on one plank up to
 * its target, while free play changes planks after a set number of strikes.
 */
#include "minigames/framework/chop_wood/chop_wood.h"

#include "tests/support/bot.h"

namespace Pelquin::ChopWood {
namespace {

constexpr Vec2 kBench{540, 500};

MissionCount& Counter() { return Player::The<LevelKit>().missionCount; }
// A Ref turns false once its object is destroyed, which is how the tests see an old plank go.
Ref<NailWood> Plank() { return Player::The<ChopWoodManager>().nailWoodNow; }

void HammerToTheTarget(Player& player) {
  const Ref<NailWood> plank = Plank();
  while (!Player::The<LevelKit>().isDoneGame) player.TapLikeAPerson(kBench);
  EXPECT_EQ(Plank(), plank);
}

void RunOutOfTime(Player& player) { player.AwaitLose(25); }

void HammerThroughAPlank(Player& player) {
  const Ref<NailWood> first = Plank();
  // Copied while the nail is fresh, to measure both its descent and where the next plank's nail
  // stands.
  const Vec3 freshNail = first->pointNail->WorldPosition();
  const int strikes = Counter().numMin;
  // Stops one strike short of the change: with a numMin of 5, four strikes leave the same plank in
  // place.
  for (int i = 0; i < strikes - 1; ++i) player.TapLikeAPerson(kBench);
  EXPECT_LT(first->pointNail->WorldPosition().y, freshNail.y - 0.3f);

  // The second tap comes while the planks change.
  player.TapLikeAPerson(kBench);
  player.Snap("change");
  player.TapLikeAPerson(kBench);
  player.Await("the old plank to go", [&] { return !first; });
  // The tap made during the change added nothing.
  EXPECT_EQ(Counter().numNow, strikes);
  EXPECT_NEAR(glm::distance(Plank()->pointNail->WorldPosition(), freshNail), 0, 1e-3f);
}

const bool kHasBot = RegisterBot({.levels = {LVL_CHOP_WOOD},
                                  .winChallenge = HammerToTheTarget,
                                  .loseChallenge = RunOutOfTime,
                                  .playNormal = HammerThroughAPlank});

TEST(ChopWood, ATapDuringASwingDoesNotStrike) {
  Player player;
  player.Level(LVL_CHOP_WOOD, TypeLevelPlay::CHALLENGE);
  // The first tap starts a swing and the other three fall within it, so one strike is counted.
  for (int i = 0; i < 4; ++i) player.Tap(kBench);
  player.Wait(1);
  EXPECT_EQ(Counter().numNow, 1);
}

TEST(ChopWood, ASwingThatLandsAfterTheTimeOutIsNotCounted) {
  Player player;
  player.Level(LVL_CHOP_WOOD, TypeLevelPlay::CHALLENGE);
  const MissionTime& timer = Player::The<LevelKit>().missionTime;
  player.Await(
      "the last frames", [&] { return timer.GetTimeRemaining() < 2 * Player::kFrameSeconds; }, 25);
  player.Tap(kBench);
  // Shows that the tap did start a swing; without this, a count of 0 could mean that it was
  // ignored.
  EXPECT_TRUE(Animate(*Player::The<ChopWoodManager>().pointHammer).IsRunning());
  player.AwaitLose();
  EXPECT_EQ(Counter().numNow, 0);
}

TEST(ChopWood, ANewPlankBringsTheBreak) {
  Player player;
  player.Level(LVL_CHOP_WOOD, TypeLevelPlay::NORMAL);
  // Moves the clock on so that a break is due by the time the plank changes.
  Clock::Advance(600);
  HammerThroughAPlank(player);
  EXPECT_TRUE(Player::IsShowing("teaBreakPanel"));
}

}  // namespace
}  // namespace Pelquin::ChopWood
