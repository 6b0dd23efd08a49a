#include "minigames/casual/chop_screw/chop_screw.h"

#include "engine/render/camera.h"
#include "tests/support/bot.h"

namespace Pelquin::ChopScrew {
namespace {

ChopScrewManager& Game() { return Player::The<ChopScrewManager>(); }
int Driven() { return Game().kit->missionCount->numNow; }
int Target() { return Game().kit->missionCount->numMission; }

// How far the nail is past the hammer's check point, in world x; negative while it is still coming.
float PastTheHammer(const Object& nail) {
  return Game().pointCheckNails->WorldPosition().x - nail.WorldPosition().x;
}

// A standing nail that is that close to the hammer, as a player sees it.
Object* NailUnder(float reach) {
  for (const Ref<Object>& nail : Game().dadNails->pointNails) {
    if (nail->IsActive() && !Game().dadNails->IsDriven(*nail) && std::abs(PastTheHammer(*nail)) < reach)
      return nail.Get();
  }
  return nullptr;
}

bool HammerIsUp() { return Game().pointHammer->Angle() == 0; }
Vec2 Plank() { return ScreenPosition(*Game().pointCheckNails) + Vec2(0, 260); }

// Taps as each nail comes under the hammer, until `hits` are in or the level is decided.
void Hammer(Player& player, int hits) {
  while (Driven() < hits && !Game().kit->isDoneGame) {
    player.Await(
        "a nail under the hammer", [] { return NailUnder(0.4f) && HammerIsUp(); }, 10);
    if (Driven() != 1) {
      player.TapLikeAPerson(Plank());
      continue;
    }
    player.Tap(Plank());
    player.Wait(0.05f);
    player.Snap("strike");
    player.Wait(0.2f);
  }
}

void HammerEnough(Player& player) {
  Hammer(player, Target());
  ASSERT_TRUE(Game().isGameDone);
  EXPECT_EQ(Driven(), Target());
}

void HammerTooFew(Player& player) {
  Hammer(player, Target() - 1);
  player.Await(
      "the time-out", [] { return Game().isGameDone; }, 10);
  EXPECT_EQ(Driven(), Target() - 1);
}

const bool kHasBot = RegisterBot({.levels = {LVL_CHOP_SCREW},
                                  .winChallenge = HammerEnough,
                                  .loseChallenge = HammerTooFew,
                                  .winNormal = HammerEnough,
                                  .loseNormal = HammerTooFew});

// The plank started at 0 and slides at a steady speed, so it tells the time since the start.
float PlankSeconds() {
  return Game().dadNails->Owner().Position().x / ChopScrewManager::kSlideTo * ChopScrewManager::kSlideSeconds;
}

TEST(ChopScrew, BothModesShowTheTargetAndLoseAtNineSecondsWhileThePlankSlidesOn) {
  for (const auto mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    Player player;
    player.Level(LVL_CHOP_SCREW, mode);
    EXPECT_GE(Target(), 4);
    EXPECT_LT(Target(), 7);
    EXPECT_TRUE(Player::IsShowing("txtMission"));
    EXPECT_FALSE(Player::IsShowing("MissionTime"));
    player.Await("8.9 seconds", [] { return PlankSeconds() >= 8.9f; });
    EXPECT_FALSE(Game().isGameDone);
    player.Await(
        "the loss", [] { return Game().isGameDone; }, 0.2f);
    EXPECT_NEAR(PlankSeconds(), ChopScrewManager::kLoseSeconds, 0.02f);
    player.AwaitLose(0.1f);
    const float x = Game().dadNails->Owner().Position().x;
    player.Wait(0.5f);
    EXPECT_LT(Game().dadNails->Owner().Position().x, x);
  }
}

// The loss check still comes at nine seconds, and finds the level decided.
TEST(ChopScrew, AWinStandsWhenTheTimeIsUp) {
  for (const auto mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    Player player;
    player.Level(LVL_CHOP_SCREW, mode);
    HammerEnough(player);
    player.AwaitWin();
    player.Await("the time-out", [] { return PlankSeconds() > ChopScrewManager::kLoseSeconds + 0.5f; });
    EXPECT_TRUE(Player::IsShowing("UIGameWin"));
    EXPECT_FALSE(Player::IsShowing("UIGameLose") || Player::IsShowing("UILoseNormal"));
  }
}

// A standing nail about to come under the hammer.
Object* NailComing() {
  for (const Ref<Object>& nail : Game().dadNails->pointNails) {
    const float past = PastTheHammer(*nail);
    if (nail->IsActive() && !Game().dadNails->IsDriven(*nail) && past > -0.72f && past < -0.6f)
      return nail.Get();
  }
  return nullptr;
}

// A nail still under the hammer at the next swing has already been driven in.
TEST(ChopScrew, ANailCountsOnceAndAMissCountsNothing) {
  Player player;
  player.Level(LVL_CHOP_SCREW, TypeLevelPlay::CHALLENGE);
  player.Await("no nail near the hammer", [] { return !NailUnder(1); });
  player.Tap(Plank());
  player.Wait(0.35f);
  EXPECT_EQ(Driven(), 0);

  player.Await("a nail coming into reach", [] { return NailComing() != nullptr; });
  Object& nail = *NailComing();
  const float standing = nail.Position().y;
  player.Tap(Plank());
  player.Await("the hammer back up", HammerIsUp, 1);
  ASSERT_LT(std::abs(PastTheHammer(nail)), ChopScrewManager::kReach);
  player.Tap(Plank());
  player.Wait(0.35f);
  EXPECT_EQ(Driven(), 1);
  EXPECT_FLOAT_EQ(nail.Position().y, standing - ChopScrewManager::kSink);
}

// Four nails are pulled at random; the rest pass the hammer, one at a time, early enough to be driven in
// at a person's pace, and more of them than the highest target.
TEST(ChopScrew, EnoughNailsPassTheHammerInTimeAndApart) {
  Player player;
  player.Level(LVL_CHOP_SCREW, TypeLevelPlay::CHALLENGE);
  const auto& nails = Game().dadNails->pointNails;
  EXPECT_GE(Count(nails), Game().kit->missionCount->numMax - 1);
  const float speed = -ChopScrewManager::kSlideTo / ChopScrewManager::kSlideSeconds;
  EXPECT_GT(2 * ChopScrewManager::kReach / speed, 0.35f);  // the time a nail can be hit in
  float last = 0;
  for (const Ref<Object>& nail : nails) {
    EXPECT_TRUE(nail->IsActive());
    const float reaches = (nail->Position().x - Game().pointCheckNails->WorldPosition().x) / speed;
    EXPECT_GT(reaches, 1);  // the curtain is open by then
    EXPECT_LT(reaches, ChopScrewManager::kLoseSeconds - 0.5f);
    EXPECT_GE(reaches - last, 0.5f);
    last = reaches;
  }
}

}  // namespace
}  // namespace Pelquin::ChopScrew
