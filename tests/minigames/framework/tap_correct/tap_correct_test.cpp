#include "minigames/framework/tap_correct/bomb.h"
#include "minigames/framework/tap_correct/drill.h"
#include "minigames/framework/tap_correct/part.h"
#include "minigames/framework/tap_correct/star.h"
#include "tests/support/bot.h"

namespace Pelquin::TapCorrect {
namespace {

constexpr Vec2 kAnywhere{540, 500};

// How far the moving thing is from its target, in tolerances; nothing while there is none to stop.
std::optional<float> Gap() {
  for (const Rider* rider : Scenes::FindAll<Rider>()) {
    if (rider->guide->IsActive()) return rider->Distance() / rider->disCheck;
  }
  for (const TapBomb* point : Scenes::FindAll<TapBomb>()) {
    const bool isFullSize = point->Owner().WorldScale().x == 1;
    if (isFullSize && point->doMovePointer->IsRunning()) return point->Distance() / point->numCheck;
  }
  return std::nullopt;
}

void AwaitFar(Player& player) {
  player.Await("a wide gap", [] { return Gap() > 2.5f && !App::IsPaused(); });
}

// Sees it come into range and taps an eighth of a second later, so every window is at least that long.
void Hit(Player& player) {
  AwaitFar(player);
  player.Await("the target", [] { return Gap() <= 1; });
  player.Frames(7);
  player.Snap("aim");
  player.Tap(kAnywhere);
}

void Miss(Player& player) {
  AwaitFar(player);
  player.Tap(kAnywhere);
}

void HitEveryTarget(Player& player) {
  const int targets = Count(Scenes::FindAll<TapBomb>()) + Count(Scenes::FindAll<TapPart>());
  for (int i = 0; i < std::max(targets, 1); ++i) Hit(player);
  player.Wait(1.2f);
}

void MissThenHitTwo(Player& player) {
  const Vec3 home = Player::The<NailWood>().Owner().Position();
  EXPECT_FALSE(Player::IsShowing("objFakeSelect"));
  Miss(player);
  Hit(player);
  Hit(player);
  AwaitFar(player);
  player.Wait(0.1f);
  EXPECT_EQ(Player::TextOf("txtNumNowNormal"), "2");
  ASSERT_EQ(Count(Scenes::FindAll<NailWood>()), 1);
  EXPECT_LT(glm::distance(Player::The<NailWood>().Owner().Position(), home), 0.001f);
}

void BlowUpOneAndDefuseOne(Player& player) {
  Miss(player);
  EXPECT_FALSE(Player::IsShowing("objBomb"));
  player.Wait(0.2f);
  player.Snap("boom");
  AwaitFar(player);
  HitEveryTarget(player);
  AwaitFar(player);
  EXPECT_EQ(Player::The<TapCorrectBombManager>().numTapBomb, 0);
  EXPECT_FALSE(Player::IsShowing("objTurnOn"));
}

void WinInFreePlay(Player& player) {
  HitEveryTarget(player);
  player.AwaitWin();
}

const bool kHasBots =
    RegisterBot({.levels = {LVL_TAP_BOBA, LVL_TAP_PENCIL, LVL_TAP_COOKIE, LVL_TAP_NEEDLE, LVL_TAP_DRILl},
                 .winChallenge = HitEveryTarget,
                 .loseChallenge = Miss,
                 .playNormal = MissThenHitTwo}) &&
    RegisterBot({.levels = {LVL_TAP_BOMB},
                 .winChallenge = HitEveryTarget,
                 .loseChallenge = Miss,
                 .playNormal = BlowUpOneAndDefuseOne}) &&
    RegisterBot({.levels = {LVL_TAP_RING},
                 .winChallenge = HitEveryTarget,
                 .loseChallenge = Miss,
                 .winNormal = WinInFreePlay});

TEST(TapCorrect, TheDrillHitsFrom34HundredthsAndMissesFrom35) {
  Player player;
  for (const float gap : {0.34f, 0.35f}) {
    player.Level(LVL_TAP_DRILl, TypeLevelPlay::CHALLENGE);
    auto& rider = Player::The<Rider>();
    rider.doMoveLoop->Get().Pause();
    rider.Owner().SetX(gap);
    player.Tap(kAnywhere);
    gap == 0.34f ? player.AwaitWin() : player.AwaitLose(0.6f);
  }
}

TEST(TapCorrect, TheHintShowsUntilThatLevelsFirstWin) {
  Player player;
  for (const auto& [level, key] : {std::pair{LVL_TAP_DRILl, "WinLvlDrill"},
                                   {LVL_TAP_BOBA, "WinLvlBoba"},
                                   {LVL_TAP_NEEDLE, "WinLvlNeedle"}}) {
    player.Level(level, TypeLevelPlay::CHALLENGE);
    EXPECT_TRUE(Player::IsShowing("objFakeSelect")) << key;
    Hit(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt(key), 1);
    player.Level(level, TypeLevelPlay::CHALLENGE);
    EXPECT_FALSE(Player::IsShowing("objFakeSelect")) << key;
  }
}

TEST(TapCorrect, TimeRunsOutInEveryTimedVariant) {
  Player player;
  for (const LEVEL_NAME level : {LVL_TAP_DRILl, LVL_TAP_COOKIE, LVL_TAP_BOMB}) {
    player.Level(level, TypeLevelPlay::CHALLENGE);
    player.AwaitLose(17);
    EXPECT_FALSE(Player::IsShowing("objBomb"));
  }
  player.Home();
  EXPECT_EQ(Camera::Main()->fieldOfView, 0);
}

TEST(TapCorrect, ANewNeedleRisesFromBelow) {
  Player player;
  player.Level(LVL_TAP_NEEDLE, TypeLevelPlay::NORMAL);
  Hit(player);
  player.Await("a second needle", [] { return Count(Scenes::FindAll<NailWood>()) == 2; });
  const Vec3 entry = Scenes::FindAll<NailWood>().back()->Owner().Position();
  EXPECT_FLOAT_EQ(entry.x, -2.07f);
  EXPECT_LT(entry.y, -9);
}

TEST(TapCorrect, AMissAtTheLastGaugeStillBlowsUp) {
  Player player;
  player.Level(LVL_TAP_BOMB, TypeLevelPlay::CHALLENGE);
  Hit(player);
  Hit(player);
  Miss(player);
  player.Wait(0.4f);
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
  player.AwaitLose(0.2f);
}

TEST(TapCorrect, InFreePlayTheBombsTimeRunsOutHarmlesslyAndStartsAgain) {
  Player player;
  player.Level(LVL_TAP_BOMB, TypeLevelPlay::NORMAL);
  player.Wait(18);
  EXPECT_EQ(Player::TextOf("txtTime"), "00:00");
  HitEveryTarget(player);
  EXPECT_EQ(Player::TextOf("txtTime"), "00:14");
}

TEST(TapCorrect, ARingCountsOnceHoweverOftenOneTapsAndTheNextFingerFollows) {
  Player player;
  player.Level(LVL_TAP_RING, TypeLevelPlay::NORMAL);
  const auto& game = Player::The<TapCorrectPart>();
  Hit(player);
  for (int tap = 0; tap < 4; ++tap) player.TapLikeAPerson(kAnywhere);
  AwaitFar(player);
  EXPECT_EQ(game.tapPartNow, game.tapParts[1]);
  EXPECT_EQ(game.imgTick[0]->sprite, game.spriteTickOn);
  EXPECT_NE(game.imgTick[1]->sprite, game.spriteTickOn);
}

TEST(TapCorrect, ALostRingCanBeSkippedOnlyInTheChallenge) {
  Player player;
  for (const TypeLevelPlay mode : {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE}) {
    player.Level(LVL_TAP_RING, mode);
    Miss(player);
    player.Await("the challenge's popup", [] { return Player::IsShowing("UIGameLose"); });
    EXPECT_EQ(Player::IsShowing("UIGameLose/btnKeepGoing"), mode == TypeLevelPlay::CHALLENGE);
  }
}

}  // namespace
}  // namespace Pelquin::TapCorrect
