#include "minigames/framework/tap_correct/bomb.h"
#include "minigames/framework/tap_correct/drill.h"
#include "minigames/framework/tap_correct/part.h"
#include "minigames/framework/tap_correct/star.h"
#include "tests/platform/fakes.h"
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

// A person sees the thing coming and taps for the moment that it should be on the target: the finger leaves
// a reaction's time before, judging by the speed it then has, and lands `error` seconds late (or early).
void Aim(Player& player, float error) {
  constexpr float kReaction = 0.25f;
  AwaitFar(player);
  float gap = *Gap();
  float arrival = 0;
  player.Await("the target on its way", [&] {
    const std::optional<float> now = Gap();
    if (!now) return false;
    const float closing = (gap - *now) / Driver::kFrameSeconds;  // tolerances a second
    gap = *now;
    arrival = gap / closing;
    return closing > 0 && arrival <= kReaction;
  });
  player.Frames(std::max(0, static_cast<int>(std::lround((arrival + error) / Driver::kFrameSeconds))));
  player.Snap("aim");
  player.Tap(kAnywhere);
}

void Hit(Player& player) { Aim(player, 0); }

void Miss(Player& player) {
  AwaitFar(player);
  player.Tap(kAnywhere);
}

int Targets() { return std::max(Count(Scenes::FindAll<TapBomb>()) + Count(Scenes::FindAll<TapPart>()), 1); }

void HitEveryTarget(Player& player) {
  for (int i = 0; i < Targets(); ++i) Hit(player);
  player.Wait(1.2f);
}

// How far off a person's taps are in time: 40 to 80 ms, early or late, or always `bias` if that is given.
struct Timing {
  explicit Timing(uint64_t seed, float bias = 0) : rng(seed), bias(bias) {}

  Rng rng;
  float bias;

  float Error() { return bias != 0 ? bias : rng.Range(0.04f, 0.08f) * (rng.Chance(0.5f) ? -1 : 1); }
};

// Until the level is decided, or all the targets have had their tap.
void PlayAsAPerson(Player& player, Timing& timing) {
  for (int i = 0; i < Targets() && !Player::The<LevelKit>().isDoneGame; ++i) Aim(player, timing.Error());
}

void WinAsAPerson(Player& player) {
  Timing timing(Random::Cosmetic().Next());  // leaves the play's luck as it was
  PlayAsAPerson(player, timing);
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
                 .winChallenge = WinAsAPerson,
                 .loseChallenge = Miss,
                 .playNormal = MissThenHitTwo}) &&
    RegisterBot({.levels = {LVL_TAP_BOMB},
                 .winChallenge = WinAsAPerson,
                 .loseChallenge = Miss,
                 .playNormal = BlowUpOneAndDefuseOne}) &&
    RegisterBot({.levels = {LVL_TAP_RING},
                 .winChallenge = WinAsAPerson,
                 .loseChallenge = Miss,
                 .winNormal = WinInFreePlay});

// Each person plays until a win, and has as many tries as a newcomer needs at most. The first two are always
// as late, or as early, as people are.
TEST(TapCorrect, APersonWinsEveryTimingGameAtTheFirstOrSecondTry) {
  Player player;
  for (const LEVEL_NAME level : {LVL_TAP_BOBA, LVL_TAP_COOKIE, LVL_TAP_PENCIL, LVL_TAP_BOMB, LVL_TAP_RING,
                                 LVL_TAP_DRILl, LVL_TAP_NEEDLE}) {
    for (Timing timing : {Timing(0, 0.08f), Timing(0, -0.08f), Timing(1), Timing(2), Timing(3), Timing(4)}) {
      int tries = 0;
      bool won = false;
      while (!won && tries < 2) {
        ++tries;
        player.Level(level, TypeLevelPlay::CHALLENGE);
        PlayAsAPerson(player, timing);
        player.Await("an ending",
                     [] { return Player::IsShowing("UIGameWin") || Player::IsShowing("UIGameLose"); });
        won = Player::IsShowing("UIGameWin");
      }
      EXPECT_TRUE(won) << NameOf(level) << ", bias " << timing.bias;
      fmt::print("{}, bias {}: {} tries, {}\n", NameOf(level), timing.bias, tries, won);
    }
  }
}

// The challenge's fifth step is for newcomers: one who does not yet see the rhythm, and only reacts when the
// straw comes over the lane, still pokes it in.
TEST(TapCorrect, BubbleTeaIsWonByOneWhoOnlyReacts) {
  Player player;
  for (const float error : {-0.08f, -0.04f, 0.04f, 0.08f}) {
    player.Level(LVL_TAP_BOBA, TypeLevelPlay::CHALLENGE);
    AwaitFar(player);
    player.Await("the straw over the lane", [] { return Gap() <= 1; });
    player.Wait(0.25f + error);
    player.Tap(kAnywhere);
    EXPECT_NO_THROW(player.AwaitWin(3)) << error;
  }
}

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

// Free play has its own popup, which neither skips a challenge step nor reports a challenge loss.
TEST(TapCorrect, ALostRingEndsOnTheModesOwnPopup) {
  Fake::Telemetry* telemetry = nullptr;
  Player player([&] { telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry); });
  for (const TypeLevelPlay mode : {TypeLevelPlay::NORMAL, TypeLevelPlay::CHALLENGE}) {
    player.Level(LVL_TAP_RING, mode);
    Miss(player);
    player.AwaitLose(2);
    const bool isChallenge = mode == TypeLevelPlay::CHALLENGE;
    player.Wait(0.6f);
    player.Snap(isChallenge ? "challenge" : "free");
    EXPECT_EQ(Player::IsShowing("UIGameLose"), isChallenge);
    EXPECT_THAT(telemetry->sent,
                testing::Contains(testing::ContainsRegex("^level_lose_[0-9]")).Times(isChallenge));
  }
}

}  // namespace
}  // namespace Pelquin::TapCorrect
