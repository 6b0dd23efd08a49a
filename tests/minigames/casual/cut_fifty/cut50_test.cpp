#include "minigames/casual/cut_fifty/cut50.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "engine/base/polygon.h"
#include "engine/render/camera.h"
#include "tests/support/bot.h"

namespace Pelquin::Cut50 {
namespace {

constexpr int kItems = 6;
const std::vector<std::string> kLooks{"cut50/radish",    "cut50/eggplant", "cut50/baguette",
                                      "cut50/croissant", "cut50/cake",     "cut50/fish"};

Cut50Manager& Game() { return Player::The<Cut50Manager>(); }

std::string ItemShown() { return Game().objCut->Owner().Get<Shape>()->sprite.Address(); }

// The item's edge in the world, as a player sees it.
Polygon::Points Outline() {
  const Object& item = Game().objCut->Owner();
  Polygon::Points outline;
  for (const Vec2 point : item.Get<PolygonCollider>()->Outline()) outline.push_back(item.ToWorld(point));
  return outline;
}

// Where a line must run for `share` of the item's area to lie left of an upright one, or below a level one.
float LineFor(float share, bool level) {
  const Polygon::Points outline = Outline();
  const Rect bounds = Polygon::Bounds(outline);
  const auto part = [&](float at) {
    const Polygon::Halves halves =
        level ? Polygon::Cut(outline, {-1, at}, {1, at}) : Polygon::Cut(outline, {at, -1}, {at, 1});
    float area = 0;
    for (const auto& piece : level ? halves.right : halves.left) area += Polygon::Area(piece);
    return area / Polygon::Area(outline);
  };
  float low = level ? bounds.min.y : bounds.min.x;
  float high = level ? bounds.max.y : bounds.max.x;
  for (int step = 0; step < 40; ++step) {
    const float middle = (low + high) / 2;
    (part(middle) < share ? low : high) = middle;
  }
  return (low + high) / 2;
}

// Takes hold off the item, drags the knife's tip onto the line, looks, and lets go.
void CutAt(Player& player, float at) {
  const Cut50Manager& game = Game();
  const Vec2 tip = game.KnifeTip();
  const Vec2 goal = game.isCutMeat ? Vec2(tip.x, at) : Vec2(at, tip.y);
  const Object& knife = *game.knife;
  const Vec2 grip = ScreenPosition(knife);
  player.Down(grip);
  player.Glide(grip + ToScreen(knife, Vec3(goal, 0)) - ToScreen(knife, Vec3(tip, 0)), 0.8f);
  player.Wait(0.3f);
  player.Snap("aimed");
  player.Up();
}

// Cuts so that the share, or the kilograms below the line, are `amount`.
void CutFor(Player& player, float amount) {
  const Cut50Manager& game = Game();
  const float share = game.isCutMeat ? amount / game.objCut->mass : amount / 100;
  CutAt(player, LineFor(share, game.isCutMeat));
}

void AwaitResult(Player& player) {
  player.Await(
      "the result", [] { return Game().isGameDone; }, 6);
  player.Snap("decided");
}

// Half a share, or the target and half a kilogram, as a player who reads the scale well.
void CutRight(Player& player) {
  const Cut50Manager& game = Game();
  CutFor(player, game.isCutMeat ? static_cast<float>(game.numTarget) + 0.5f : 50);
  AwaitResult(player);
}

void CutWrong(Player& player) {
  const Cut50Manager& game = Game();
  const float wrong = game.numTarget < 4 ? static_cast<float>(game.numTarget) + 1.5f
                                         : static_cast<float>(game.numTarget) - 1.5f;
  CutFor(player, game.isCutMeat ? wrong : 20);
  AwaitResult(player);
}

void CutRightAndMoveOn(Player& player) {
  const Cut50Manager& game = Game();
  const bool half = !game.isCutMeat;
  const int next = half ? (game.indexLevelCurrent + 1) % Count(game.listLevelCurrentNormal) : 0;
  CutRight(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt(half ? "index_cut_50" : "ChangeCutMeat"), next);
}

const bool kHasBot = RegisterBot({.levels = {LVL_CUT50_RADISH, LVL_CUT50_MEAT},
                                  .winChallenge = CutRight,
                                  .loseChallenge = CutWrong,
                                  .winNormal = CutRightAndMoveOn,
                                  .loseNormal = CutWrong});

TEST(Cut50, EveryItemCanBeHalvedAndTheCounterWraps) {
  Player player;
  for (int item = 0; item < kItems; ++item) {
    player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", item);
    EXPECT_EQ(ItemShown(), kLooks[item]);
    player.Snap(std::to_string(item));
    CutRight(player);
    player.AwaitWin();
    player.Snap(std::to_string(item) + "-won");
    EXPECT_EQ(Store::GetInt("currentLevelCut50"), (item + 1) % kItems + 1);
  }
  for (const int stored : {99, -3}) {
    player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", stored);
    EXPECT_EQ(ItemShown(), kLooks[0]);
  }
}

}  // namespace
}  // namespace Pelquin::Cut50

namespace Pelquin::Cut50 {
namespace {

TEST(Cut50, EveryWeightFromOneToFiveCanBeCutAndAWinDrawsANewTarget) {
  Player player;
  for (int target = Cut50Manager::kLeastTarget; target <= Cut50Manager::kMostTarget; ++target) {
    Store::SetInt("ChangeCutMeat", target);
    player.Level(LVL_CUT50_MEAT, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Game().numTarget, target);
    EXPECT_EQ(Player::TextOf("txtTarget"), std::to_string(target) + "KG");
    player.Snap(std::to_string(target));
    CutRight(player);
    player.AwaitWin();
    player.Snap(std::to_string(target) + "-won");
    // The lower side is on the scale, and it is what the scale reads.
    ASSERT_FALSE(Game().objAll2.empty());
    EXPECT_EQ(static_cast<int>(Slices::Mass(Game().objAll2)), target);
    EXPECT_EQ(Player::TextOf("txt1"), std::to_string(target));
    EXPECT_NEAR(Game().objAll2.front().piece->Owner().Get<PolygonCollider>()->ClosestPoint({0, -100}).y,
                Cut50Manager::kScaleY, 0.01f);
    EXPECT_EQ(Store::GetInt("ChangeCutMeat"), 0);
  }
}

TEST(Cut50, ALostWeightKeepsItsTargetAndOneThatNoCutCouldMeetIsDrawnAnew) {
  Player player;
  Store::SetInt("ChangeCutMeat", 2);
  player.Level(LVL_CUT50_MEAT, TypeLevelPlay::NORMAL);
  CutWrong(player);
  player.AwaitLose();
  player.Snap("lost");
  EXPECT_EQ(Store::GetInt("ChangeCutMeat"), 2);
  player.Level(LVL_CUT50_MEAT, TypeLevelPlay::NORMAL);
  EXPECT_EQ(Game().numTarget, 2);

  for (const int stored : {7, -2, 6, 0}) {
    Store::SetInt("ChangeCutMeat", stored);
    player.Level(LVL_CUT50_MEAT, TypeLevelPlay::CHALLENGE);
    EXPECT_GE(Game().numTarget, Cut50Manager::kLeastTarget) << stored;
    EXPECT_LE(Game().numTarget, Cut50Manager::kMostTarget) << stored;
    EXPECT_EQ(Store::GetInt("ChangeCutMeat"), Game().numTarget);
  }
}

// Share by share, at one item: the cut that leaves that much on the left, with a little over.
TEST(Cut50, SharesFrom48To52WinAndTheRightLabelShowsTheRest) {
  struct Case {
    float share;
    int shown;
    bool wins;
  };
  Player player;
  for (const Case& cut :
       {Case{47.6f, 47, false}, Case{48.3f, 48, true}, Case{52.6f, 52, true}, Case{53.3f, 53, false}}) {
    player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", 1);
    CutFor(player, cut.share);
    AwaitResult(player);
    EXPECT_EQ(Player::TextOf("txt1"), fmt::format("{}%", cut.shown)) << cut.share;
    EXPECT_EQ(Player::TextOf("txt2"), fmt::format("{}%", 100 - cut.shown)) << cut.share;
    if (cut.wins) {
      player.AwaitWin();
    } else {
      player.AwaitLose();
    }
  }
}

// A hollow outline: a cut through both horns leaves two pieces on their side, and the side is weighed whole.
TEST(Cut50, AHollowItemIsWeighedSideBySide) {
  Player player;
  player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", 3);
  CutFor(player, 50);
  AwaitResult(player);
  EXPECT_EQ(Game().objAll1.size(), 1u);
  EXPECT_EQ(Game().objAll2.size(), 2u);
  player.AwaitWin();
  player.Snap("horns");
}

TEST(Cut50, ACutThatMissesLosesAndOnlyTheFirstReleaseCuts) {
  Player player;
  player.Level(LVL_CUT50_MEAT, TypeLevelPlay::NORMAL);  // free play has no countdown to end it
  const Rect meat = Game().objCut->Owner().Get<PolygonCollider>()->WorldBounds();
  CutAt(player, meat.max.y + 0.3f);  // just over the top, as high as the cleaver goes
  player.Snap("missed");
  EXPECT_TRUE(Game().isCutDone);
  player.AwaitLose();
  player.Snap("lost");
  EXPECT_TRUE(Game().objCut);  // whole
  EXPECT_EQ(Store::GetInt("ChangeCutMeat"), Game().numTarget);

  player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", 0);
  CutFor(player, 20);
  const Vec2 knife = Game().KnifeTip();
  CutFor(player, 50);  // too late: the knife is stuck
  EXPECT_EQ(Game().KnifeTip().x, knife.x);
  player.AwaitLose();
  EXPECT_EQ(Player::TextOf("txt1"), "20%");
}

TEST(Cut50, APickInTheMenuCutsNothing) {
  Player player;
  player.Level(LVL_CUT50_RADISH, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(Player::IsShowing("TutHand") || Player::The<LevelKit>().tutorial->IsShowing());
  player.Choose(2);
  player.Choose(5);  // a locked one, after its video
  EXPECT_EQ(ItemShown(), kLooks[5]);
  EXPECT_FALSE(Game().isCutDone);
  EXPECT_TRUE(Player::The<LevelKit>().tutorial->IsShowing());  // only play hides the hint
  EXPECT_EQ(Store::GetInt("index_cut_50"), 4);
  player.Snap("picked");
  CutRight(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("index_cut_50"), 0);
}

TEST(Cut50, AStoredPlaceOutOfTheFreeListGivesTheFirstItem) {
  Player player;
  Store::SetInt("index_cut_50", 42);
  player.Level(LVL_CUT50_RADISH, TypeLevelPlay::NORMAL);
  EXPECT_EQ(ItemShown(), kLooks[0]);
  Store::SetInt("index_cut_50", -1);
  player.Level(LVL_CUT50_RADISH, TypeLevelPlay::NORMAL);
  EXPECT_EQ(ItemShown(), kLooks[0]);
}

// A step that the challenge's script names plays that item, taken modulo the items, and leaves the counter.
TEST(Cut50, AScriptedStepNamesTheItemAndLeavesTheCounter) {
  Player player;
  PlayerDataManager::Instance()->DataLevel.indexLevel.at(0) = 2 + kItems;
  Store::SetInt("LevelDisplay", 1);
  Store::SetInt("currentLevelCut50", 4);
  player.Level(LVL_CUT50_RADISH, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(ItemShown(), kLooks[2]);
  CutRight(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentLevelCut50"), 4);
}

// The hint shows at every start of either level until a weight has been cut right, and goes at the first
// press.
TEST(Cut50, TheHintStaysUntilAWeightIsWon) {
  Player player;
  player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", 0);
  const auto hinting = [] { return Player::The<LevelKit>().tutorial->IsShowing(); };
  EXPECT_TRUE(hinting());
  player.Down(ScreenPosition(*Game().knife));
  player.Wait(0.1f);
  EXPECT_FALSE(hinting());
  player.Up();
  player.AwaitLose();
  player.Level(LVL_CUT50_MEAT, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(hinting());
  CutWrong(player);
  player.AwaitLose();
  player.Level(LVL_CUT50_RADISH, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(hinting());
  player.Level(LVL_CUT50_MEAT, TypeLevelPlay::NORMAL);
  CutRight(player);
  player.AwaitWin();
  for (const LEVEL_NAME level : {LVL_CUT50_RADISH, LVL_CUT50_MEAT}) {
    player.Level(level, TypeLevelPlay::NORMAL);
    EXPECT_FALSE(hinting());
  }
}

// The cut decides: the count that shows its result can run past the end of the countdown.
TEST(Cut50, ACutInTheLastSecondStillWins) {
  Player player;
  player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", 2);
  const MissionTime& countdown = *Player::The<LevelKit>().missionTime;
  player.Await(
      "the last seconds", [&] { return countdown.GetTimeRemaining() < 1.3f; }, 15);
  CutFor(player, 50);  // takes a second
  EXPECT_GT(countdown.GetTimeRemaining(), 0);
  EXPECT_FALSE(Player::The<LevelKit>().IsEnding());
  player.AwaitWin();
  EXPECT_FALSE(Player::IsShowing("UIGameLose"));
}

TEST(Cut50, TheCountdownEndsTheChallengeOnceAndTheKnifeStops) {
  Player player;
  player.ChallengeVariant(LVL_CUT50_RADISH, "currentLevelCut50", 0);
  player.AwaitDecided("the time-out", 20);
  const Vec2 knife = Game().KnifeTip();
  CutFor(player, 50);
  EXPECT_EQ(Game().KnifeTip().x, knife.x);
  EXPECT_TRUE(Game().objCut);
  player.AwaitLose();
}

}  // namespace
}  // namespace Pelquin::Cut50
