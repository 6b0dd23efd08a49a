#include "minigames/framework/test_tube/test_tube.h"

#include "tests/support/bot.h"

namespace Pelquin::TestTube {
namespace {

constexpr float kFingerY = 400;

LevelController& Game() { return Player::The<LevelController>(); }

// Gives the screen x of the next tube to drop.
float AwaitDrop(Player& player) {
  const std::vector<Ref<Tube>> hanging = Game().listTubes;
  player.Await("a drop", [&] { return Game().listTubes.size() < hanging.size(); });
  return Player::MiddleOf((*std::ranges::find_if(hanging, &Tube::IsFalling))->Owner()).x;
}

// Waits with the hand open, needs 0.3 s to react and 0.2 s to get there, and lets go.
void CatchNext(Player& player) {
  player.Down({540, kFingerY});
  const float x = AwaitDrop(player);
  player.Wait(0.3f);
  player.Glide({x, kFingerY}, 0.2f);
  player.Snap("reach");
  player.Up();
  player.Wait(0.45f);
  player.Snap("caught");
}

// Catches the last `count` tubes, so that the deciding one comes after the last drop.
void Catch(Player& player, int count) {
  player.Tap({540, kFingerY});
  while (Count(Game().listTubes) > count) AwaitDrop(player);
  // A missed tube may still be falling, and the next reach could pass through it.
  player.Await(
      "the missed tubes out of the way",
      [] { return std::ranges::none_of(Scenes::FindAll<Tube>(), &Tube::IsFalling); }, 5);
  while (!Game().listTubes.empty()) CatchNext(player);
  EXPECT_EQ(Player::TextOf("textTarget"),
            fmt::format("<color=#FFC000>{}</color>/{}", count, Game().numberTarget));
}

void CatchJustEnough(Player& player) { Catch(player, Game().numberTarget); }
void CatchOneTooFew(Player& player) { Catch(player, Game().numberTarget - 1); }

void WinInFreePlay(Player& player) {
  CatchJustEnough(player);
  player.AwaitWin();
}

const bool kHasBot = RegisterBot({.levels = {LVL_CATCH_CUBE},
                                  .winChallenge = CatchJustEnough,
                                  .loseChallenge = CatchOneTooFew,
                                  .winNormal = WinInFreePlay,
                                  .loseNormal = CatchOneTooFew});

TEST(TestTube, TheFirstTubeDropsThreeSecondsAfterTheFirstPressAndAnIdleHandMissesIt) {
  Player player;
  player.Level(LVL_CATCH_CUBE, TypeLevelPlay::NORMAL);
  player.Wait(6);
  player.Down({540, 1500});
  const double pressed = Time::Now();
  const float x = AwaitDrop(player);
  EXPECT_NEAR(Time::Now() - pressed, 3, 0.05);
  player.Move({x, kFingerY});
  player.AwaitLose(20);
  EXPECT_EQ(Game().numberCollect, 0);
}

TEST(TestTube, TheHandCannotReachTheRail) {
  Player player;
  player.Level(LVL_CATCH_CUBE, TypeLevelPlay::NORMAL);
  player.Tap(*Game().listTubes[3]);
  player.Wait(1);
  EXPECT_EQ(Game().hand->Owner().Position().y, 4.5f);
  EXPECT_EQ(Game().numberCollect, 0);
}

TEST(TestTube, AfterAWinTheTargetVariesAndTheHighestCanBeMet) {
  Player player;
  player.Level(LVL_CATCH_CUBE, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(Game().numberTarget, 3);
  WinInFreePlay(player);
  EXPECT_EQ(Store::GetInt("WinTestTube"), 1);

  for (int tries = 0; tries < 60 && Game().numberTarget != 6; ++tries) {
    player.Level(LVL_CATCH_CUBE, TypeLevelPlay::NORMAL);
    EXPECT_THAT(Game().numberTarget, testing::AnyOf(3, 4, 5, 6));
  }
  ASSERT_EQ(Game().numberTarget, 6);
  WinInFreePlay(player);
}

}  // namespace
}  // namespace Pelquin::TestTube
