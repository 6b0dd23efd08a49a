#include "minigames/casual/spring_push/spring_push.h"

#include "tests/support/bot.h"

namespace Pelquin::SpringPush {
namespace {

constexpr int kLayouts = 8;
constexpr float kFullPull = 200;  // screen pixels: more than the 150 that reach the end stop
constexpr float kWeakPull = 40;   // a pull to about 0.87

ScaleController& Game() { return Player::The<ScaleController>(); }
Vec2 PlateOnScreen() { return Camera::Main()->WorldToScreen(Game().plate->WorldPosition()); }

// Takes hold of the plate, draws it back `pixels` to the left at a person's pace, and lets go.
void Pull(Player& player, float pixels, float seconds = 0.4f) {
  const Vec2 from = PlateOnScreen();
  player.Down(from);
  player.Glide(from - Vec2(pixels, 0), seconds);
  player.Wait(0.1f);
  player.Up();
}

void PushToWin(Player& player) {
  player.Wait(0.3f);
  Pull(player, kFullPull);
  player.AwaitDecided("every fish eaten", ScaleController::kLoseSeconds + 1);
  EXPECT_EQ(Game().numEatFish, Game().bGPart->numFish);
}

void PushToLose(Player& player) {
  player.Wait(0.3f);
  Pull(player, kWeakPull);
  ASSERT_TRUE(Game().isPushDone);
  player.AwaitDecided("the push to run out", ScaleController::kLoseSeconds + 1);
  EXPECT_LT(Game().numEatFish, Game().bGPart->numFish);
}

const bool kHasBot = RegisterBot({.levels = {LVL_PUSH},
                                  .winChallenge = PushToWin,
                                  .loseChallenge = PushToLose,
                                  .winNormal = PushToWin,
                                  .loseNormal = PushToLose});

Vec2 BallAt() { return Vec2(Game().bGPart->ballMove->Owner().WorldPosition()); }

// Every layout is won by a full pull and lost by a weak one, and a win moves the stored layout on, past the
// last back to the first.
TEST(SpringPush, EveryLayoutIsWonByAFullPullAndLostByAWeakOne) {
  for (int layout = 1; layout <= kLayouts; ++layout) {
    SCOPED_TRACE(layout);
    for (const bool full : {true, false}) {
      Player player([&] { Store::SetInt("currentLevelPush", layout); });
      player.Level(LVL_PUSH, TypeLevelPlay::NORMAL);
      ASSERT_EQ(Game().indexLvl, layout);
      int fish = 0;
      for (const Ref<Object>& child : Game().bGPart->Owner().Children()) fish += child->tag == kFishTag;
      ASSERT_EQ(Game().bGPart->numFish, fish);
      if (full) {
        player.Wait(0.3f);
        Pull(player, kFullPull);
        player.Wait(1);
        player.Snap(fmt::format("flight{}", layout));
        player.AwaitDecided("every fish eaten", ScaleController::kLoseSeconds);
        EXPECT_EQ(Game().numEatFish, Game().bGPart->numFish);
        player.AwaitWin(3);
        EXPECT_EQ(Store::GetInt("currentLevelPush"), layout % kLayouts + 1);
      } else {
        PushToLose(player);
        player.AwaitLose(2);
        EXPECT_FALSE(Player::IsShowing("UIGameWin"));
        EXPECT_EQ(Store::GetInt("currentLevelPush"), layout);
      }
    }
  }
}

// The push depends on how far the spring was drawn back, not on how quickly: 0.9 is the last scale that
// pushes, and every strong pull gives the same full push.
TEST(SpringPush, ThePushFollowsThePullWhateverItsPace) {
  struct Case {
    float pixels;
    float seconds;
    float scale;
    bool pushes;
  };
  for (const Case c :
       {Case{200, 0.1f, 0.5f, true}, Case{200, 1.5f, 0.5f, true}, Case{30, 0.1f, 0.9f, true},
        Case{30, 1, 0.9f, true}, Case{27, 0.5f, 0.91f, false}, Case{-200, 0.4f, 1.5f, false}}) {
    SCOPED_TRACE(fmt::format("{} px in {} s", c.pixels, c.seconds));
    Player player;
    player.Level(LVL_PUSH, TypeLevelPlay::NORMAL);
    player.Wait(0.3f);
    Pull(player, c.pixels, c.seconds);
    EXPECT_NEAR(Game().currentScale, c.pushes ? c.scale : 1, 1e-3f);
    EXPECT_EQ(Game().isPushDone, c.pushes);
    if (c.pushes) {
      EXPECT_FLOAT_EQ(Game().bGPart->ballMove->numPower, ScaleController::PowerFor(c.scale));
    }
  }
  EXPECT_FLOAT_EQ(ScaleController::PowerFor(0.5f), 3635);
  EXPECT_FLOAT_EQ(ScaleController::PowerFor(0.58f), 3635);
  EXPECT_FLOAT_EQ(ScaleController::PowerFor(0.6f), 3575);
  EXPECT_FLOAT_EQ(ScaleController::PowerFor(0.9f), 3470);
}

// A pull too short to push lets the spring back to rest, and the next drag starts from there: no jump.
// A stretch brings the plate over the ball, yet only a released spring strikes it.
TEST(SpringPush, OnlyAReleasedSpringStrikesAndASpringBackStartsAfresh) {
  Player player;
  player.Level(LVL_PUSH, TypeLevelPlay::NORMAL);
  player.Wait(0.3f);
  const Vec2 ballAt = BallAt();
  Pull(player, 20);  // to about 0.93: back it goes
  EXPECT_FALSE(Game().isPushDone);
  EXPECT_FLOAT_EQ(Game().currentScale, 1);
  EXPECT_FLOAT_EQ(Game().targetObject->Scale().x, 1);

  const Vec2 from = PlateOnScreen();
  player.Down(from);
  player.Glide(from + Vec2(3, 0), 0.1f);
  EXPECT_NEAR(Game().currentScale, 1.01f, 1e-3f);  // from rest, not from the last pull
  player.Glide(from + Vec2(200, 0), 0.3f);
  player.Wait(0.5f);
  EXPECT_FLOAT_EQ(Game().currentScale, ScaleController::kMaxScale);
  EXPECT_GT(Game().plate->WorldPosition().x, ballAt.x - 0.6f);  // over the ball
  player.Up();
  player.Wait(1);
  EXPECT_FALSE(Game().bGPart->ballMove->isPushDone);
  EXPECT_EQ(BallAt(), ballAt);

  // The player's build has no keys that launch the ball.
  player.Press(Key::Space);
  player.Wait(1);
  EXPECT_EQ(BallAt(), ballAt);

  PushToWin(player);
  player.AwaitWin(3);
}

// A press that begins on a button moves no spring.
TEST(SpringPush, ADragFromTheUiMovesNothing) {
  Player player;
  player.Level(LVL_PUSH, TypeLevelPlay::NORMAL);
  player.Wait(0.3f);
  const Vec2 from = Player::MiddleOf(Player::Get("UIInGameNormal/btnHome"));
  player.Down(from);
  player.Glide(from - Vec2(0, 600), 0.3f);
  player.Glide(PlateOnScreen() - Vec2(200, 0), 0.3f);
  player.Up();
  player.Wait(0.5f);
  EXPECT_FLOAT_EQ(Game().currentScale, 1);
  EXPECT_FALSE(Game().isPushDone);
}

// The challenge plays the layout that its script names, and otherwise its own counter, which falls back to
// the first layout when the store holds nonsense.
TEST(SpringPush, TheChallengePicksItsLayoutFromTheScriptOrTheCounter) {
  {
    Player player;
    Store::SetInt("LevelDisplay", 34);
    Store::SetInt("currentLevelPush", 5);
    player.Level(LVL_PUSH, TypeLevelPlay::CHALLENGE);
    ASSERT_TRUE(LevelKit::IsScripted());
    EXPECT_EQ(Game().indexLvl, LevelKit::ScriptedVariant(kLayouts) + 1);
    PushToWin(player);
    player.AwaitWin(3);
    EXPECT_EQ(Store::GetInt("currentLevelPush"), 5);  // the script's step leaves the counter alone
  }
  for (const int stored : {3, 0, 9, -4}) {
    Player player;
    player.ChallengeVariant(LVL_PUSH, "currentLevelPush", stored - 1);
    EXPECT_EQ(Game().indexLvl, stored >= 1 && stored <= kLayouts ? stored : 1);
    EXPECT_TRUE(Game().kit->missionTime->IsRunning());
  }
}

}  // namespace
}  // namespace Pelquin::SpringPush
