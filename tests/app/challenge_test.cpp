#include <set>

#include "app/catalogue.h"
#include "core/game_manager.h"
#include "tests/support/bot.h"

namespace {

using Pelquin::GameManager;

void StartTheChallenge(Player& player) {
  player.ClickWhenReady("btnPlayChallenge");
  player.AwaitLevel();
}

// Wins the level on screen and goes on; one that has no win is skipped for a video. A level that a bot wins
// only most of the time is tried again after a loss, as a person would.
void PassStep(Player& player, const Bot& bot) {
  if (bot.winChallenge) {
    for (int tries = 1; tries < 3; ++tries) {
      bot.winChallenge(player);
      player.Await("an end screen",
                   [] { return Player::IsShowing("UIGameWin") || Player::IsShowing("UIGameLose"); });
      if (!Player::IsShowing("UIGameLose")) break;
      player.ClickWhenReady("UIGameLose/btnNoThanks");
      player.AwaitLevel();
    }
    player.AwaitWin();
    player.Wait(1);
    if (Player::IsShowing("PopupRateGame/btnNoThanks")) player.ClickWhenReady("PopupRateGame/btnNoThanks");
    player.ClickWhenReady("UIGameWin/btnNext");
  } else {
    player.ClickWhenReady("UIInGameChallenge/btnSkip");
  }
  player.Await("the next level", [] { return GameManager::Instance()->IsLevelLoading(); });
  player.AwaitLevel();
}

TEST(Challenge, ANewPlayerGetsPastTheScriptIntoTheRandomDraw) {
  constexpr int kScripted = 40;
  Player player;
  std::set<int> drawn;
  StartTheChallenge(player);
  for (int step = 1; step <= kScripted + 5; ++step) {
    const auto level = LEVEL_NAME(GameManager::Instance()->levelNow);
    SCOPED_TRACE(fmt::format("step {}, {}", step, NameOf(level)));
    if (step == 23) {
      player.Relaunch();
      player.Boot();
      StartTheChallenge(player);
      ASSERT_EQ(GameManager::Instance()->levelNow, level);
    }
    ASSERT_EQ(GameManager::Instance()->LevelDisplay, step);
    if (step <= kScripted) {
      ASSERT_TRUE(BotFor(level)->winChallenge) << "every scripted step ends in the win screen";
    } else if (Count(drawn) < Count(Pelquin::Catalogue())) {
      ASSERT_TRUE(drawn.insert(level).second) << "drawn twice";
    }
    ASSERT_NO_THROW(PassStep(player, *BotFor(level)));
  }
  EXPECT_EQ(Store::GetInt("LevelDisplay"), kScripted + 6);
  // The busiest frames of all are these: a curtain closing over a win screen over a level.
  EXPECT_LE(player.TakeStats().drawCallsMax, kMostDrawCalls);
}

}  // namespace
