/*
 * Chops radishes slice by slice and checks the count, the change to the next radish, the choice of
 * knife and the break. One tap at a person's pace makes one cut, so the routines can count cuts by
 * taps. Radish and knife have their own stored counters, of lengths 4 and 3, and a challenge win
 * advances both.
 */
#include "minigames/framework/cut_radish/cut_radish.h"

#include "tests/support/bot.h"

namespace Pelquin::CutRadish {
namespace {

constexpr Vec2 kBoard{700, 600};

int Cuts() { return Player::The<LevelKit>().missionCount->numNow; }
int Slices() { return Count(Player::The<Radish>().radishParts); }
std::string RadishShown() { return Player::The<Radish>().Owner().Get<SpriteView>()->sprite.Address(); }
std::string KnifeShown() { return Player::The<Knife>().spriteRender.front()->sprite.Address(); }

void ChopToTheTarget(Player& player) {
  while (!Player::The<LevelKit>().isDoneGame) {
    player.TapLikeAPerson(kBoard);
    if (Cuts() == 4) player.Snap("play");
  }
}

void RunOutOfTime(Player& player) { player.AwaitLose(20); }

void ChopThroughARadish(Player& player) {
  const Ref<Radish> first = Player::The<Radish>();
  // Three taps go on into the next radish while the count keeps running: ten slices give 13.
  for (int i = 0; i < Slices() + 3; ++i) player.TapLikeAPerson(kBoard);
  EXPECT_FALSE(first);
  EXPECT_EQ(Player::TextOf("txtNumNowNormal"), std::to_string(Slices() + 3));
}

const bool kHasBot = RegisterBot({.levels = {LVL_CUT_DOC},
                                  .winChallenge = ChopToTheTarget,
                                  .loseChallenge = RunOutOfTime,
                                  .playNormal = ChopThroughARadish});

TEST(CutRadish, RadishesAndKnivesEachWrapAtTheirOwnLength) {
  Player player;
  // The knife counter is not set here but carries over from the previous win, so the rounds have
  // to run in order. After round 3 the radish is back at 1 while the knife stands at 4 % 3 + 1 =
  // 2.
  for (int round = 0; round < 4; ++round) {
    player.ChallengeVariant(LVL_CUT_DOC, "currentLevelCutDoc", round);
    EXPECT_EQ(KnifeShown() == "radish/cook", round % 3 == 0);
    ChopToTheTarget(player);
    player.Snap(std::to_string(round));
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentLevelCutDoc"), (round + 1) % 4 + 1);
    EXPECT_EQ(Store::GetInt("currentLevelCutDocK"), (round + 1) % 3 + 1);
  }
}

TEST(CutRadish, NoSlicePastTheLastIsCutHoweverFastTheTaps) {
  Player player;
  player.Level(LVL_CUT_DOC, TypeLevelPlay::NORMAL);
  const Ref<Radish> first = Player::The<Radish>();
  // Taps without a pause until the radish is gone, or 100 at most. A tap accepted after the last
  // slice would push the count past the number of slices.
  for (int taps = 0; first && taps < 100; ++taps) player.Tap(kBoard);
  player.Wait(1);
  EXPECT_FALSE(first);
  EXPECT_EQ(Cuts(), Slices());
}

TEST(CutRadish, AFinishedRadishBringsTheBreakInFreePlayOnly) {
  Player player;
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    player.Level(LVL_CUT_DOC, mode);
    // The clock moves on in both modes, so the mode alone decides whether the break shows.
    Clock::Advance(600);
    for (int i = 0; i < Slices(); ++i) player.TapLikeAPerson(kBoard);
    player.Wait(0.2f);
    EXPECT_EQ(Cuts(), Slices());
    EXPECT_EQ(Player::IsShowing("teaBreakPanel"), mode == TypeLevelPlay::NORMAL);
  }
}

TEST(CutRadish, AKnifePickKeepsTheRadishAndTheMenuDoesNotCut) {
  Player player;
  player.Level(LVL_CUT_DOC, TypeLevelPlay::NORMAL);
  player.Choose(2);
  EXPECT_EQ(RadishShown(), "radish/yamTop");
  // Taken after the radish pick, so that it refers to the chosen radish; it would turn false if
  // the knife pick replaced that one.
  const Ref<Radish> radish = Player::The<Radish>();
  player.Choose(2, true);
  EXPECT_EQ(KnifeShown(), "radish/golden");
  EXPECT_TRUE(radish);
  EXPECT_EQ(Cuts(), 0);
}

}  // namespace
}  // namespace Pelquin::CutRadish
