#include "minigames/casual/cat_vs_zombie/cat_vs_zombie.h"

#include "tests/support/bot.h"

namespace Pelquin::CatVsZombie {
namespace {

ZombieMove& Zombie() { return Player::The<ZombieMove>(); }
CatvsZombieManager& Game() { return Player::The<CatvsZombieManager>(); }
int CandiesInFlight() { return Count(Game().Owner().AllBelow<FxBullet>()); }

// Taps the street in front of the cat, a quarter of a second apart, until the zombie falls.
void ThrowUntilItFalls(Player& player) {
  for (int tap = 0; tap < 60 && Zombie().numHeart >= 0; ++tap) player.TapLikeAPerson(Player::Get("cat"));
  ASSERT_LT(Zombie().numHeart, 0);
}

// Leaves the zombie be until it has caught the cat.
void LetItCome(Player& player) {
  player.AwaitDecided("the cat caught", 20);
  EXPECT_GE(Zombie().numHeart, 0);
}

const bool kHasBot = RegisterBot({.levels = {LVL_CAT_VS_ZB},
                                  .winChallenge = ThrowUntilItFalls,
                                  .loseChallenge = LetItCome,
                                  .winNormal = ThrowUntilItFalls,
                                  .loseNormal = LetItCome});

TEST(CatVsZombie, TheTwentySixthCandyFellsTheZombieAndLaterOnesOnlyShow) {
  Player player;
  player.Level(LVL_CAT_VS_ZB, TypeLevelPlay::CHALLENGE);
  player.Snap("start");
  const auto throwAndLand = [&player](int candies) {
    for (int i = 0; i < candies; ++i) player.TapLikeAPerson(Player::Get("cat"));
    player.Await(
        "the candies to land", [] { return CandiesInFlight() == 0; }, 3);
  };
  throwAndLand(13);
  player.Snap("play");
  throwAndLand(12);
  EXPECT_GE(Zombie().numHeart, 0);
  EXPECT_FALSE(Player::The<LevelKit>().isDoneGame);

  // The winner and one more behind it, which still hits the dead zombie and decides nothing more.
  player.TapLikeAPerson(Player::Get("cat"));
  player.Tap(Player::Get("cat"));
  player.Await(
      "the zombie's fall", [] { return Zombie().numHeart < 0; }, 3);
  EXPECT_TRUE(Player::The<LevelKit>().isDoneGame);
  EXPECT_NEAR(Zombie().numHeart, -0.4f, 0.01f);
  player.Await(
      "the last candy's hit", [] { return Zombie().numHeart < -0.5f; }, 3);
  player.AwaitWin();
  player.Wait(1);
  player.Snap("end");
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
}

TEST(CatVsZombie, TapsOnTheUiThrowNothingAndQuickTapsKeepTheirOwnMouthTimes) {
  Player player;
  player.Level(LVL_CAT_VS_ZB, TypeLevelPlay::NORMAL);
  // A press that begins on a button and slides off it presses nothing, and throws nothing either.
  player.Down(Player::MiddleOf(Player::Get("btnHome")));
  player.Move(Player::MiddleOf(Player::Get("cat")));
  player.Up();
  EXPECT_EQ(CandiesInFlight(), 0);
  EXPECT_FALSE(Player::IsShowing("objCatOpen"));

  player.Tap(Player::Get("cat"));
  player.Wait(0.3f);
  player.Tap(Player::Get("cat"));
  EXPECT_EQ(CandiesInFlight(), 2);
  player.Wait(0.15f);  // half a second after the first tap
  EXPECT_FALSE(Player::IsShowing("objCatOpen"));
}

TEST(CatVsZombie, ALossIsFinalAndOpensTheModesOneScreen) {
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    Player player;
    player.Level(LVL_CAT_VS_ZB, mode);
    LetItCome(player);
    EXPECT_EQ(Game().spriteCat->color, Color(1, 0, 0, 1));
    // A candy thrown now is not thrown at all, and the zombie stays where it stopped.
    player.Tap(Player::Get("cat"));
    EXPECT_EQ(CandiesInFlight(), 0);
    player.AwaitLose();
    player.Wait(1);
    player.Snap(mode == TypeLevelPlay::NORMAL ? "lost free play" : "lost");
    EXPECT_FALSE(Player::IsShowing("UIGameWin"));
  }
}

}  // namespace
}  // namespace Pelquin::CatVsZombie
