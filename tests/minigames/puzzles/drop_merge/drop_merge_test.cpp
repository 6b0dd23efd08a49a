#include "engine/storage/files.h"
#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "minigames/puzzles/drop_merge/json_save.h"
#include "tests/support/bot.h"

namespace Pelquin::Merge {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

constexpr float kFloorY = -7.875f;  // at 1080 x 1920

FruitsManager& Game() { return FruitsManager::Ins(); }
std::filesystem::path BoardFile() { return App::DataFolder() / "points.json"; }

std::vector<int> TypesOnBoard() {
  std::vector<int> types;
  for (const FruitCircle& piece : Game().BoardPieces()) types.push_back(piece.fruitType);
  return types;
}

bool IsOver() { return Game().isDoneGame || Game().kit->isDoneGame; }

// Waits for a piece, takes a moment to aim it at that world x, and lets go.
void Drop(Player& player, const std::function<float(const FruitCircle&)>& aim, float thinking = 0.35f) {
  player.Await("a piece to drop", [] { return IsOver() || (Game().fruitReady && Time::Scale() > 0); });
  if (IsOver()) return;
  const Vec2 to = Camera::Main()->WorldToScreen({aim(Game().fruitReady), 3, 0});
  player.Drag({540, to.y}, to, thinking);
}

void DropAt(Player& player, float x) {
  Drop(player, [x](const FruitCircle&) { return x; });
}

// The first piece that `ready` would meet if dropped at x.
const FruitCircle* FirstMet(const FruitCircle& ready, float x) {
  const FruitCircle* met = nullptr;
  float highest = -1000;
  for (const FruitCircle& piece : Game().BoardPieces()) {
    const float reach = piece.WorldRadius() + ready.WorldRadius(), aside = piece.Position().x - x;
    if (std::abs(aside) >= reach) continue;
    const float y = piece.Position().y + std::sqrt(reach * reach - aside * aside);
    if (y > highest) highest = y, met = &piece;
  }
  return met;
}

// Onto a twin if one lies open; otherwise the large pieces go left and the small ones right.
float AtATwin(const FruitCircle& ready) {
  for (const FruitCircle& piece : Game().BoardPieces()) {
    const float x = piece.Position().x;
    if (piece.fruitType == ready.fruitType && FirstMet(ready, x) == &piece) return x;
  }
  return (3 - ready.fruitType) * 2.4f;
}

// As far as can be from every twin.
float AwayFromTwins(const FruitCircle& ready) {
  const auto room = [&](float x) {
    float nearest = 100;
    for (const FruitCircle& piece : Game().BoardPieces()) {
      if (piece.fruitType == ready.fruitType) nearest = std::min(nearest, std::abs(piece.Position().x - x));
    }
    return nearest;
  };
  return std::ranges::max({0.0f, -2.0f, 2.0f, -4.0f, 4.0f, -6.0f, 6.0f}, {}, room);
}

// The time must be enough for a beginner, who lets the jar fill before seeing what to do.
void ReachTheScore(Player& player) {
  int fullest = 5;
  for (int drops = 0; !IsOver(); ++drops) {
    Drop(player, drops < 24 ? AwayFromTwins : AtATwin);
    player.Wait(0.75f);
    if (IsOver() || Game().numFruits < fullest) continue;
    fullest = Game().numFruits;
    player.Snap("play");
  }
}

void LetTheTimeRunOut(Player& player) { player.Await("the time-out", IsOver, 61); }

void PlayAWhile(Player& player) {
  for (int drops = 0; drops < 70; ++drops) Drop(player, AtATwin);
  player.Wait(0.7f);
  player.Down({700, 900});
  player.Wait(0.3f);
  player.Snap("play");
  player.Up();
  EXPECT_GT(Game().scoreNow, 100);
  EXPECT_EQ(Player::TextOf("txtScore"), std::to_string(Game().scoreNow));
  EXPECT_EQ(Player::TextOf("txtHighscore"), Player::TextOf("txtScore"));
  EXPECT_EQ(Game().numFruits, Count(TypesOnBoard()));
}

// Drops as fast as it can, anywhere, and checks that nothing leaves the jar.
void FillTheJar(Player& player) {
  Rng rng(7);
  while (!IsOver()) {
    Drop(
        player, [&](const FruitCircle&) { return rng.Range(-6.0f, 6.0f); }, 0.02f);
    for (const FruitCircle& piece : Game().BoardPieces()) {
      ASSERT_TRUE(Game().jar.Contains(piece.Owner().Position()));
    }
  }
}

const bool kHasBot = RegisterBot({.levels = {LVL_FRUIT_MAKER, LVL_BRAINROT_MERGE_1, LVL_BRAINROT_MERGE_2},
                                  .winChallenge = ReachTheScore,
                                  .loseChallenge = LetTheTimeRunOut,
                                  .playNormal = PlayAWhile});

struct Stored {
  int type;
  float x;
  float y;
};

// Enters free play on a board left by an earlier visit.
void Resume(Player& player, const std::vector<Stored>& pieces, int ready = 0) {
  Json::Array points;
  for (const auto& [type, x, y] : pieces) {
    points.push_back(Json::Object({{"x", x}, {"y", y}, {"z", 0}, {"TypeFruits", type}}));
  }
  ASSERT_TRUE(WriteFileSafely(BoardFile(), Json::Object({{"points", points}}).Dump()));
  Store::SetInt("numFruits1", Count(pieces));
  Store::SetInt("numReady", ready);
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  player.Wait(1);
}

const Object& PieceOfType(int type) {
  for (const FruitCircle& piece : Game().BoardPieces()) {
    if (piece.fruitType == type) return piece.Owner();
  }
  throw std::runtime_error("there is no such piece");
}

TEST(DropMerge, AMergeScoresAndTheBoardIsThereAgainAfterARelaunch) {
  Player player;
  Resume(player, {{3, 0, -7}, {8, -4.4f, -5.7f}, {6, 5, -6.3f}}, 2);
  DropAt(player, 0);
  player.Wait(3);
  EXPECT_THAT(TypesOnBoard(), ElementsAre(8, 6, 4));
  EXPECT_EQ(Player::TextOf("txtScore"), "4");
  EXPECT_EQ(JsonSave::LoadJson(2, ThemeMerge::Fruit_0)->TypeFruits, Four);
  EXPECT_FALSE(JsonSave::LoadJson(3, ThemeMerge::Fruit_0));
  const FruitType ready = Game().fruitReady->fruitType;

  player.Relaunch();
  player.Boot();
  player.Level(LVL_BRAINROT_MERGE_1, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::CHALLENGE);
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), ElementsAre(8, 6, 4));
  EXPECT_NEAR(PieceOfType(8).WorldPosition().x, -4.4f, 0.1f);  // the board is stored as the world has it
  EXPECT_EQ(Player::TextOf("txtScore"), "4");
  EXPECT_EQ(Game().fruitReady->fruitType, ready);
  EXPECT_FALSE(Player::IsShowing("objTut"));

  player.Click("btnReset");
  player.AwaitLevel();
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  EXPECT_EQ(Player::TextOf("txtScore"), "0");
  EXPECT_EQ(Player::TextOf("txtHighscore"), "4");
}

TEST(DropMerge, DamagedStoredGamesKeepWhatIsSound) {
  const std::pair<const char*, std::vector<int>> files[] = {
      {R"({"points": [{"x": 0, "y")", {}},
      {R"({"points": 7})", {}},
      {R"({"points": [{"x": 0, "y": 0, "z": 0, "TypeFruits": 12}, {"x": 0, "y": 0, "z": 0, "TypeFruits": 0},
                      {"x": 1e99, "y": 0, "z": 0, "TypeFruits": 2}, {"x": 40, "y": 0, "z": 0, "TypeFruits": 3},
                      {"x": "left", "y": 0, "TypeFruits": 4}, null, {"x": 6, "y": -7, "TypeFruits": 11}]})",
       {11}},
  };
  Player player;
  for (const auto& [text, types] : files) {
    ASSERT_TRUE(WriteFileSafely(BoardFile(), text));
    Store::SetInt("numFruits1", 2'000'000'000);
    Store::SetInt("numReady", 9);
    Store::SetInt("Score_Fruit", -5);
    player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
    EXPECT_EQ(TypesOnBoard(), types);
    EXPECT_EQ(Game().numFruits, Count(types));
    EXPECT_EQ(Game().fruitReady->fruitType, One);
    EXPECT_EQ(Player::TextOf("txtScore"), "0");
  }
}

TEST(DropMerge, TheLargestPiecesNeitherMergeNorUpgrade) {
  Player player;
  Resume(player, {{11, -3.2f, -4.5f}, {11, 3.2f, -2.5f}});
  player.Click("btnUpSizeFruits");
  EXPECT_THAT(TypesOnBoard(), ElementsAre(11, 11));
  EXPECT_TRUE(Player::IsShowing("objTextNoFruits"));
  EXPECT_EQ(Store::GetInt("FreeFruitUpSize"), 0);
}

TEST(DropMerge, EachBoosterIsFreeOnceADayAndThenCostsAVideo) {
  Player player;
  Resume(player, {{1, -6, -7.3f}, {2, -4.5f, -7.2f}, {3, -2.5f, -7}, {7, 1, -6}, {5, 5, -6.6f}});
  player.Click("btnDeleteFruits");
  EXPECT_THAT(TypesOnBoard(), ElementsAre(3, 7, 5));

  player.Click("btnDeleteOnly1");
  EXPECT_EQ(Player::TextOf("objSelectHint"), "TAP TO REMOVE");
  player.Tap({540, 1100});  // on nothing
  player.Snap("select");
  player.Tap(PieceOfType(7));
  player.Wait(0.5f);
  player.Snap("knife");
  player.ClickWhenReady("btnUpSizeFruits");
  EXPECT_THAT(TypesOnBoard(), ElementsAre(3, 5));
  player.Down(Player::MiddleOf(PieceOfType(5)));
  player.Wait(0.1f);
  player.Snap("upgrade");
  player.Wait(0.4f);
  player.Up();
  EXPECT_THAT(TypesOnBoard(), ElementsAre(3, 6));
  EXPECT_EQ(Player::TextOf("txtScore"), "9");

  player.ClickWhenReady("btnVibraAll");
  player.Wait(0.62f);
  player.Snap("hammer");
  player.Wait(0.3f);
  EXPECT_GT(PieceOfType(3).Position().y, kFloorY + 2);
  player.Await("the boosters", [] { return Player::IsShowing("objUIBooster"); });
  EXPECT_FALSE(Player::IsShowing("objFree"));
  EXPECT_NEAR(Player::Get("jar").Angle(), 0, 0.05f);

  player.closesAds = false;
  player.Click("btnDeleteOnly1");
  player.Await("the video", Player::IsAdShowing);
  EXPECT_FALSE(Game().isStopSelectFruits);
  player.CloseAd();
  player.Await("the knife's turn", [] { return Game().isStopSelectFruits; });
  player.closesAds = true;

  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("objFree"));
  Clock::Advance(24 * 3600);
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("objUIBooster/objVideo"));
}

TEST(DropMerge, ABoosterUsedBetweenTwoPiecesLeavesPlayGoing) {
  Player player;
  Resume(player, {{6, -5, -6.3f}});
  DropAt(player, 5);
  player.Click("btnUpSizeFruits");
  player.Tap(PieceOfType(6));
  player.Wait(1);
  EXPECT_TRUE(Player::IsShowing("objUIBooster"));
  DropAt(player, 1);
  EXPECT_EQ(Game().numFruits, 3);
}

TEST(DropMerge, ATouchThatAnAdOrAPauseCutsShortDropsNothing) {
  Player player;
  Resume(player, {});
  player.Down({800, 900});
  player.Minimise(true);
  player.Up();
  player.Minimise(false);
  player.Wait(1);
  EXPECT_EQ(Game().numFruits, 0);

  player.closesAds = false;
  Clock::Advance(600);
  DropAt(player, -4);
  player.Down({800, 900});
  player.Await("the countdown", [] { return Time::Scale() == 0; });
  player.Wait(0.5f);
  player.Up();
  player.Await("the ad", Player::IsAdShowing);
  player.CloseAd();
  player.Wait(1);
  EXPECT_EQ(Game().numFruits, 1);
  DropAt(player, 4);
  EXPECT_EQ(Game().numFruits, 2);
}

TEST(DropMerge, AFullJarIsRevivedOnceAndThenLost) {
  Player player;
  player.Level(LVL_BRAINROT_MERGE_2, TypeLevelPlay::NORMAL);
  FillTheJar(player);
  player.Wait(0.2f);
  player.Snap("full");
  player.Wait(1);
  player.Snap("offer");
  player.ClickWhenReady("btnContinue");
  player.Await("the revive", [] { return !Game().isDoneGame; });
  for (const FruitCircle& piece : Game().BoardPieces()) EXPECT_LT(piece.Position().y, 0.5f);
  EXPECT_GT(Store::GetInt("Score_Brainrot2"), 0);

  FillTheJar(player);
  player.AwaitLose();
  EXPECT_EQ(Store::GetInt("numBrainrot2"), 0);
  EXPECT_EQ(Store::GetInt("Score_Brainrot2"), 0);
  EXPECT_EQ(Store::GetInt("HighBrainrotMaker2"), Game().scoreNow);
}

TEST(DropMerge, RefusingTheReviveClearsTheStoredGame) {
  Player player;
  Resume(player, {{11, -3.2f, -4.5f}, {11, 3.2f, -2.5f}, {11, -3.2f, 2.5f}, {11, 3.2f, 5}});
  EXPECT_FALSE(Game().isDoneGame);
  player.ClickWhenReady("UIContinue/btnNoThanks");
  player.AwaitLose();
  EXPECT_EQ(Store::GetInt("numFruits1"), 0);
}

TEST(DropMerge, AFullJarLosesTheChallengeAndStoresNothing) {
  Player player;
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::CHALLENGE);
  Game().numTarget = 1'000'000;
  Game().kit->missionTime->numTimeNow = 590;
  FillTheJar(player);
  player.AwaitLose();
  const std::string stoppedAt = Player::TextOf("txtTime");
  player.Wait(2);
  EXPECT_EQ(Player::TextOf("txtTime"), stoppedAt);
  EXPECT_FALSE(Store::Has("HighFruitMaker") || Store::Has("Score_Fruit"));
  EXPECT_FALSE(std::filesystem::exists(BoardFile()));
}

TEST(DropMerge, AMergeAfterTheTimeOutWinsNothing) {
  Player player;
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::CHALLENGE);
  Game().numTarget = 1;
  Game().numFruitNext = Game().fruitReady->fruitType - 1;
  DropAt(player, 0);
  player.Await(
      "the last moment", [] { return Game().kit->missionTime->numTimeNow < 0.7f; }, 61);
  DropAt(player, 0);
  player.AwaitLose();
  player.Wait(3);
  EXPECT_GT(Game().scoreNow, 0);
  EXPECT_FALSE(Player::IsShowing("UIGameWin"));
}

TEST(DropMerge, AHeapOfAHundredPiecesMergesAndComesToRest) {
  std::vector<Stored> pieces;
  for (int i = 0; i < 100; ++i) {
    const int column = i % 9, row = i / 9;
    pieces.push_back({1 + (column + row % 2 * 2) % 3, -5.7f + column * 1.42f, -7 + row * 1.25f});
  }
  Player player;
  Resume(player, pieces);
  player.Wait(12);
  player.Snap("rest");
  for (const FruitCircle& piece : Game().BoardPieces()) EXPECT_TRUE(piece.rgBody->IsAsleep());
}

}  // namespace
}  // namespace Pelquin::Merge
