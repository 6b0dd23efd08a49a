/*
 * Plays the egg-balancing level with a finger that trails the egg, and checks the countdown, the
 * best score and the endings. Follow keeps the egg up for a given time, while StandStill taps once
 * and lets it fall. The bot and the tests are built from these two, and the stored best is
 * compared with what the end screen shows.
 */
#include <deque>

#include "minigames/framework/egg_balance/level_controller.h"
#include "tests/support/bot.h"

namespace Pelquin::Egg {
namespace {

constexpr Vec2 kFinger{540, 560};

LevelController& Game() { return Player::The<LevelController>(); }

// Keeps the spoon under where the egg was a quarter of a second ago.
void Follow(Player& player, float seconds) {
  // Fifteen places filled with the finger's own x: the first 14 moves stay put, and from then on
  // the front is where the egg was 14 frames before. Push and pop must stay paired to keep that
  // delay.
  std::deque<float> seen(15, kFinger.x);
  player.Down(kFinger);
  for (int frame = 0; frame < seconds * 60 && !Player::IsDecided(); ++frame) {
    seen.push_back(Player::MiddleOf(Game().rigEgg->Owner()).x);
    seen.pop_front();
    player.Move({seen.front(), kFinger.y});
    if (frame == 130) player.Snap("play");
  }
  player.Up();
}

void StandStill(Player& player) {
  player.Tap(kFinger);
  player.AwaitDecided("the ending", 15);
}

void KeepItUpAndThenLetItFall(Player& player) {
  player.Choose(3, true);
  player.Choose(1);
  EXPECT_EQ(Game().renderEgg->sprite.Address(), "egg/egg_3");
  EXPECT_EQ(Game().renderSpoon->sprite.Address(), "egg/spoon_1");
  // Sixteen seconds must pass without a fall. Then the finger lifts, nothing steers the spoon any
  // more, and the egg comes down by itself, so the best is at least 16.
  Follow(player, 16);
  EXPECT_FALSE(Player::IsDecided());
  player.AwaitLose();
  const int best = Store::GetInt("Highscore_Balance");
  EXPECT_GE(best, 16);
  EXPECT_EQ(Player::TextOf("txtTime"), fmt::format("00:{}", best));
  EXPECT_EQ(Game().txtHighScoreEnd->text, fmt::format("{}s", best));
  EXPECT_EQ(Game().txtTextScore->text, "Highscore:");
}

const bool kHasBot = RegisterBot({.levels = {LVL_EGG},
                                  .winChallenge = [](Player& player) { Follow(player, 15); },
                                  .loseChallenge = StandStill,
                                  .loseNormal = KeepItUpAndThenLetItFall});

// Twenty idle seconds must take nothing off the countdown. The same Player serves both rounds, so
// the win in the first (8 or 9 seconds) is what raises the second to between 10 and 14.
TEST(EggBalance, TheCountdownWaitsForATapAndIsLongerAfterTheFirstWin) {
  Player player;
  for (const auto& [least, most] : {std::pair(8, 9), std::pair(10, 14)}) {
    player.Level(LVL_EGG, TypeLevelPlay::CHALLENGE);
    player.Wait(20);
    const int seconds = Game().kit->missionTime->numTimeNow;
    EXPECT_THAT(seconds, testing::AllOf(testing::Ge(least), testing::Le(most)));
    EXPECT_EQ(Player::TextOf("txtInstruction"), fmt::format("BALANCE THE EGG IN {}S", seconds));
    Follow(player, 15);
    player.AwaitWin();
    EXPECT_FALSE(Player::IsShowing("UIGameLose"));
  }
}

TEST(EggBalance, AShorterRunLeavesTheBestAlone) {
  Player player([] { Store::SetInt("Highscore_Balance", 30); });
  player.Level(LVL_EGG, TypeLevelPlay::NORMAL);
  EXPECT_EQ(Player::TextOf("txtDescription"), "HIGHSCORE: 30S");
  StandStill(player);
  player.AwaitLose();
  EXPECT_EQ(Store::GetInt("Highscore_Balance"), 30);
  EXPECT_NE(Game().txtTextScore->text, "Highscore:");
}

// Follow returns on a decision or after 120 seconds, so the check tells an egg that fell from one
// that was kept up all along.
TEST(EggBalance, TheWindWinsInTheEnd) {
  Player player;
  player.Level(LVL_EGG, TypeLevelPlay::NORMAL);
  Follow(player, 120);
  EXPECT_TRUE(Player::IsDecided());
}

}  // namespace
}  // namespace Pelquin::Egg
