/*
 * Plays the two slicing levels with repeated taps on the board and checks the target, the choice
 * of food and the stored results. Slice is the one action; the bot's helpers differ in how many
 * taps they make and what they expect afterwards. A challenge ends at its target, while free play
 * goes on until it is reset, which is when the best is stored.
 */
#include "minigames/framework/master_chef/master_chef.h"

#include "tests/support/bot.h"

namespace Pelquin::MasterChef {
namespace {

constexpr Vec2 kBoard{640, 500};

Object& Food() { return Player::The<RadishTopTop>().Owner(); }
std::string FoodShown() { return Food().Get<SpriteView>()->sprite.Address(); }

void Slice(Player& player, int times) {
  for (int i = 0; i < times; ++i) player.TapLikeAPerson(kBoard);
}

void SliceToTheTarget(Player& player) {
  const int target = std::stoi(Player::TextOf("txtMission"));
  // Stops one short to prove that the level is still open, so that the last tap alone finishes it.
  Slice(player, target - 1);
  player.Snap("play");
  EXPECT_FALSE(Player::The<LevelKit>().isDoneGame);
  Slice(player, 1);
}

void RunOutOfTime(Player& player) {
  Slice(player, 2);
  player.AwaitDecided("the time-out", 25);
  // A tap after the time-out must not count: the number stays at the 2 made before it.
  Slice(player, 1);
  EXPECT_EQ(Player::The<LevelKit>().missionCount->numNow, 2);
}

void SliceFreely(Player& player) {
  Slice(player, 30);
  EXPECT_EQ(Player::TextOf("txtNumNowNormal"), "30");
  EXPECT_NEAR(Food().Scale().x, 1.06f, 1e-4f);
  // The best is still 0 in the middle of a run, even after 30 slices; it changes when the run
  // ends.
  EXPECT_EQ(Player::TextOf("txtHighscore"), "HIGHSCORES: 0");
}

const bool kHasBot = RegisterBot({.levels = {LVL_CUT_NGANG_1, LVL_CUT_DOC_2},
                                  .winChallenge = SliceToTheTarget,
                                  .loseChallenge = RunOutOfTime,
                                  .playNormal = SliceFreely});

TEST(MasterChef, EveryFoodCanBeWonAndTheCounterWraps) {
  Player player;
  for (const LEVEL_NAME level : {LVL_CUT_NGANG_1, LVL_CUT_DOC_2}) {
    for (int food = 0; food < 4; ++food) {
      player.ChallengeVariant(level, "currentLevelCutNgang", food);
      SliceToTheTarget(player);
      player.Snap(fmt::format("{}-{}", NameOf(level), food));
      player.AwaitWin();
      // Both levels share this counter, which runs from 1 to 4: food 0 stores 2, and food 3 stores
      // 3 + 1 = 4, 4 % 4 + 1 = 1.
      EXPECT_EQ(Store::GetInt("currentLevelCutNgang"), (food + 1) % 4 + 1);
    }
  }
}

TEST(MasterChef, TheOpenerShowsItsHintOnceAndLeavesTheCounterAlone) {
  Player player([] { Store::SetInt("currentLevelCutNgang", 3); });
  player.Level(LVL_CUT_NGANG_1, TypeLevelPlay::CHALLENGE);
  // The opener shows the carrot whatever the counter says, so the 3 must still be there after the
  // win.
  EXPECT_EQ(FoodShown(), "chef_kitchen/carrot");
  EXPECT_TRUE(Player::IsShowing("objTut"));
  SliceToTheTarget(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentLevelCutNgang"), 3);
  player.Level(LVL_CUT_DOC_2, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("objTut"));
}

TEST(MasterChef, EachLevelRemembersItsFoodAmongTheUnlockedOnes) {
  Player player([] { Store::SetInt("index_cut_2", 2); });
  player.Level(LVL_CUT_NGANG_1, TypeLevelPlay::NORMAL);
  player.Choose(3);
  // What is stored is a place among the unlocked foods and not the number in the picker, so
  // choosing 3 stores 2.
  EXPECT_EQ(Store::GetInt("index_cut_1"), 2);
  player.Level(LVL_CUT_DOC_2, TypeLevelPlay::NORMAL);
  EXPECT_EQ(FoodShown(), "chef_bakery/roll") << "only two are free here, so the stored place is past the end";
  player.Level(LVL_CUT_NGANG_1, TypeLevelPlay::NORMAL);
  EXPECT_EQ(FoodShown(), "chef_kitchen/corn");
}

TEST(MasterChef, EndingFreePlayKeepsTheBestAndMovesOn) {
  Player player;
  player.Level(LVL_CUT_DOC_2, TypeLevelPlay::NORMAL);
  Slice(player, 3);
  // Ends the run directly, with no taps left to make; free play counts this as a win and moves the
  // stored place from 0 to 1.
  Player::The<MasterChefManager>().ResetNormal();
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("highscoreCut2"), 3);
  EXPECT_EQ(Store::GetInt("index_cut_2"), 1);
}

}  // namespace
}  // namespace Pelquin::MasterChef
