#include "minigames/casual/pass_bomb/level_bomb.h"
#include "tests/support/bot.h"

namespace Pelquin::LevelBomb {
namespace {

constexpr float kReaction = 0.25f;  // from seeing the bomb in one's hand to the tap

LevelBombController& Game() { return Player::The<LevelBombController>(); }
bool PlayerHoldsIt() { return Player::IsShowing("player/rig/body/hand/bomb"); }
bool PlayerBurnt() { return Player::IsShowing("player/rig/charred"); }
Vec2 PlayerOnScreen() { return ScreenPosition(*Game().player->body) + Vec2(0, -120); }

// Until the time-out, or `seconds`.
void PassItOnEveryTime(Player& player, float seconds = 30) {
  for (float played = 0; played < seconds && !Player::IsDecided(); played += Driver::kFrameSeconds) {
    if (!PlayerHoldsIt()) {
      player.Frames();
      continue;
    }
    player.Wait(kReaction);
    player.Tap(PlayerOnScreen());
    played += kReaction;
  }
}

void AwaitTheBomb(Player& player) { player.Await("the bomb in the player's hand", PlayerHoldsIt, 25); }

// The bomb may reach the player too late to be passed on: then the bot plays again.
void Survive(Player& player) {
  for (int round = 0; round < 5; ++round) {
    if (round == 0) player.Snap("passing");
    PassItOnEveryTime(player);
    ASSERT_TRUE(Player::IsDecided());
    if (!PlayerBurnt()) return;
    player.ClickWhenReady(LevelKit::IsChallenge() ? "UIGameLose/btnNoThanks" : "UILoseNormal/btnKeepGoing");
    player.AwaitLevel();
  }
  FAIL() << "the bomb went off in the player's hand every time";
}

void HoldOnToIt(Player& player) {
  AwaitTheBomb(player);
  player.AwaitDecided("the time-out", 25);
  EXPECT_TRUE(PlayerBurnt());
}

const bool kHasBot = RegisterBot({.levels = {LVL_BOMB},
                                  .winChallenge = Survive,
                                  .loseChallenge = HoldOnToIt,
                                  .winNormal = Survive,
                                  .loseNormal = HoldOnToIt});

// Long enough for any test here: the bomb goes round the whole ring in under 20 seconds.
void LongCountdown() { Game().missionTime->numTimeNow = 60; }

TEST(PassBomb, TheWinnerSeesOnlyTheWinScreenAndTheHintGoesForGood) {
  Player player;
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    player.Level(LVL_BOMB, mode);
    Survive(player);
    player.AwaitWin();
    player.Wait(3);
    EXPECT_FALSE(Player::IsShowing("UIGameLose") || Player::IsShowing("UILoseNormal"));
    EXPECT_EQ(Store::GetInt("TutBomb"), 1);
    int burnt = 0;
    for (const Ref<BasePlayer>& each : Game().listPlayer) burnt += each->isDie;
    EXPECT_EQ(burnt, 1);
    EXPECT_TRUE(Player::IsShowing("fxBomb"));
  }
  player.Level(LVL_BOMB, TypeLevelPlay::CHALLENGE);
  LongCountdown();
  AwaitTheBomb(player);
  player.Wait(0.3f);
  EXPECT_FALSE(Game().kit->tutorial->IsShowing());
}

TEST(PassBomb, ALossOpensTheModesLoseScreenOnceAndKeepsTheHint) {
  Player player;
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    player.Level(LVL_BOMB, mode);
    HoldOnToIt(player);
    player.AwaitLose();
    player.Wait(3);
    EXPECT_FALSE(Player::IsShowing("UIGameWin"));
    EXPECT_EQ(Player::IsShowing("UIGameLose") + Player::IsShowing("UILoseNormal"), 1);
    EXPECT_EQ(Store::GetInt("TutBomb"), 0);
  }
}

// The hint shows while the player may pass, and a press anywhere takes it away.
TEST(PassBomb, OnlyATapOffTheUiByTheHolderPassesTheBomb) {
  Player player;
  player.Level(LVL_BOMB, TypeLevelPlay::CHALLENGE);
  LongCountdown();
  if (PlayerHoldsIt()) {  // not yet
    player.Tap(PlayerOnScreen());
    player.Await("the bomb gone", [] { return !PlayerHoldsIt(); });
  }
  // Not holding it, a tap does nothing.
  player.Tap(PlayerOnScreen());
  AwaitTheBomb(player);
  player.Wait(0.3f);
  player.Snap("hint");
  EXPECT_TRUE(Game().kit->tutorial->IsShowing());
  // A press on a button, let go away from it: the button does nothing, and neither does the bomb.
  player.Down(Player::MiddleOf(Player::Get("btnHome")));
  player.Glide(PlayerOnScreen(), 0.2f);
  player.Up();
  player.Wait(0.5f);
  EXPECT_TRUE(Player::IsShowing("player"));
  EXPECT_TRUE(PlayerHoldsIt());
  player.Tap(PlayerOnScreen());
  player.Wait(0.1f);
  player.Snap("pass");
  player.Wait(0.15f);
  EXPECT_FALSE(PlayerHoldsIt());
  EXPECT_FALSE(Game().kit->tutorial->IsShowing());
  EXPECT_TRUE(Game().listPlayer[1]->HoldsBomb());
}

// How long each bot keeps the bomb: the take and the pass take 0.2 s each, round its own wait.
TEST(PassBomb, TheBotsHurryInTheLastEightSeconds) {
  Player player;
  player.Level(LVL_BOMB, TypeLevelPlay::NORMAL);
  LongCountdown();
  const auto heldSeconds = [&](float timeLeft) {
    std::vector<float> held;
    Game().missionTime->numTimeNow = timeLeft;
    // Seconds since each bot's bomb showed; a hold already under way is not measured.
    constexpr float kIdle = -1, kUnderWay = -2;
    std::vector<float> since;
    for (const Ref<BasePlayer>& each : Game().listPlayer)
      since.push_back(each->HoldsBomb() ? kUnderWay : kIdle);
    for (int frame = 0; frame < 60 * 25 && Game().missionTime->numTimeNow > 1; ++frame) {
      player.Frames();
      if (PlayerHoldsIt()) player.Tap(PlayerOnScreen());
      for (size_t i = 1; i < since.size(); ++i) {
        const bool holds = Game().listPlayer[i]->HoldsBomb();
        if (!holds) {
          if (since[i] >= 0) held.push_back(since[i]);
          since[i] = kIdle;
        } else if (since[i] != kUnderWay) {
          since[i] = std::max(since[i], 0.0f) + Driver::kFrameSeconds;
        }
      }
    }
    return held;
  };
  const std::vector<float> calm = heldSeconds(40);
  ASSERT_GE(calm.size(), 4u);
  for (const float seconds : calm)
    EXPECT_THAT(seconds, testing::AllOf(testing::Ge(0.85f), testing::Le(3.45f)));
  EXPECT_GT(*std::ranges::max_element(calm), 1.2f);
  const std::vector<float> hurried = heldSeconds(7.9f);
  ASSERT_GE(hurried.size(), 4u);
  for (const float seconds : hurried)
    EXPECT_THAT(seconds, testing::AllOf(testing::Ge(0.65f), testing::Le(0.95f)));
}

// Passed just before the time-out, the bomb goes off in the giver's hand and never reaches the next.
TEST(PassBomb, ABombOnItsWayAtTheTimeOutStaysWithTheGiver) {
  Player player;
  player.Level(LVL_BOMB, TypeLevelPlay::CHALLENGE);
  LongCountdown();
  AwaitTheBomb(player);
  player.Wait(0.3f);
  Game().missionTime->numTimeNow = 0.1f;
  player.Tap(PlayerOnScreen());
  player.Wait(0.15f);
  EXPECT_TRUE(PlayerBurnt());
  // The next one took it, but shows it never, and never swings to pass it on.
  const BasePlayer& next = *Game().listPlayer[1];
  float highest = 0;
  for (int frame = 0; frame < 4 * 60; ++frame) {
    player.Frames();
    EXPECT_FALSE(next.HoldsBomb());
    highest = std::max(highest, next.hand->Angle());
  }
  EXPECT_LT(highest, 1);
  EXPECT_FALSE(next.isDie);
  EXPECT_TRUE(Player::IsShowing("UIGameLose"));
}

}  // namespace
}  // namespace Pelquin::LevelBomb
