#include "engine/render/renderer.h"
#include "engine/storage/file_writer.h"
#include "engine/storage/files.h"
#include "minigames/cast/cast.h"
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

// Once the game's own writes are through, which would otherwise race this one.
bool WriteBoard(std::string text) {
  PerRun<FileWriter>().Finish();
  return WriteFileSafely(BoardFile(), std::move(text));
}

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

// How far the nearest piece of that type, other than `besides`, stands clear of a disc at `at`.
float ClearanceToType(const FruitCircle* besides, Vec2 at, float radius, int type) {
  float clearance = 1e9f;
  for (const FruitCircle& piece : Game().BoardPieces()) {
    if (&piece == besides || piece.fruitType != type) continue;
    clearance = std::min(clearance, glm::length(piece.Position() - at) - piece.WorldRadius() - radius);
  }
  return clearance;
}

// Onto a twin where one lies open, the lowest first, and best where the merged piece meets a twin of its own;
// otherwise low down, beside its twins or its next larger piece, and never on top of smaller ones. The large
// pieces are kept to the left and the small ones to the right.
float Aimed(const FruitCircle& ready) {
  float best = 0, bestWorth = -1e9f;
  const float limit = ready.limit_x * Game().numScreen;
  const float floor = Game().pointScaleDad->ToWorld(Vec2(0, Game().jar.min.y)).y;
  for (float x = -limit; x <= limit; x += limit / 30) {
    const FruitCircle* met = FirstMet(ready, x);
    float height = floor + ready.WorldRadius(), worth = 0;
    if (met) {
      const float reach = met->WorldRadius() + ready.WorldRadius(), aside = met->Position().x - x;
      height = met->Position().y + std::sqrt(reach * reach - aside * aside);
      const int gap = met->fruitType - ready.fruitType;
      worth = gap == 0 ? 40 : gap == 1 ? 4 : 2.0f * -std::abs(gap) * (gap < 0 ? 3 : 1);
      const float grown = met->WorldRadius() * 1.12f;
      if (gap == 0 && ClearanceToType(met, met->Position(), grown, met->fruitType + 1) < 0.3f) worth += 20;
    }
    if (!met || met->fruitType != ready.fruitType) {
      const Vec2 at{x, height};
      if (ClearanceToType(&ready, at, ready.WorldRadius(), ready.fruitType) < 0.4f) worth += 6;
      if (ClearanceToType(&ready, at, ready.WorldRadius(), ready.fruitType + 1) < 0.4f) worth += 3;
    }
    worth -= 3 * (height - floor) + 1.5f * std::abs(x - (3 - ready.fruitType) * 2.4f);
    if (worth > bestWorth) bestWorth = worth, best = x;
  }
  return best;
}

// Each piece aimed, at a person's pace: a quick look, and a moment to see where it went.
void AimEachPiece(Player& player) {
  int fullest = 5;
  while (!IsOver()) {
    Drop(player, Aimed);
    player.Wait(0.75f);
    if (IsOver() || Game().numFruits < fullest) continue;
    fullest = Game().numFruits;
    player.Snap("play");
  }
}

// It wins about nine in ten: whoever plays it awaits the win screen, and may try again after a loss.
void ReachTheScore(Player& player) { AimEachPiece(player); }

// At the same pace, but anywhere, as the run's luck has it.
void DropAnywhere(Player& player) {
  Rng rng(Random::Play().Next());
  while (!IsOver()) {
    Drop(player, [&](const FruitCircle&) { return rng.Range(-6.0f, 6.0f); });
    player.Wait(0.75f);
  }
}

// The jar fills up, or the time runs out, before the score is reached.
void DropAimlessly(Player& player) {
  DropAnywhere(player);
  EXPECT_LT(Game().scoreNow, Game().numTarget);
}

void PlayAWhile(Player& player) {
  for (int drops = 0; drops < 70; ++drops) Drop(player, AtATwin);
  player.Wait(0.7f);
  player.Down({700, 900});
  player.Wait(0.3f);
  player.Snap("play");
  player.Up();
  EXPECT_GT(Game().scoreNow, 40);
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
                                  .loseChallenge = DropAimlessly,
                                  .playNormal = PlayAWhile});

struct Stored {
  int type;
  float x;
  float y;
};

// Enters free play on a board left by an earlier visit.
void Resume(Player& player, const std::vector<Stored>& pieces, int ready = 0, float settling = 1) {
  Json::Array points;
  for (const auto& [type, x, y] : pieces) {
    points.push_back(Json::Object({{"x", x}, {"y", y}, {"z", 0}, {"TypeFruits", type}}));
  }
  ASSERT_TRUE(WriteBoard(Json::Object({{"points", points}}).Dump()));
  Store::SetInt("numFruits1", Count(pieces));
  Store::SetInt("numReady", ready);
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  player.Wait(settling);
}

const Object& PieceOfType(int type) {
  for (const FruitCircle& piece : Game().BoardPieces()) {
    if (piece.fruitType == type) return piece.Owner();
  }
  throw std::runtime_error("there is no such piece");
}

// Over many runs of the challenge, each with its own luck and target: drops anywhere seldom reach the score
// in time, and aimed drops nearly always do.
TEST(DropMerge, TheChallengeIsWonByAimingAndSeldomByChance) {
  constexpr int kRuns = 100;
  Player player;
  const auto wins = [&player](const Bot::Play& play) {
    int won = 0;
    for (int run = 1; run <= kRuns; ++run) {
      Random::Seed(1000 + run);
      player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::CHALLENGE);
      play(player);
      player.Await("the end",
                   [] { return Player::IsShowing("UIGameWin") || Player::IsShowing("UIGameLose"); });
      won += Player::IsShowing("UIGameWin") ? 1 : 0;
    }
    return won;
  };
  EXPECT_LE(wins(DropAnywhere), kRuns / 10);
  EXPECT_GE(wins(AimEachPiece), kRuns * 17 / 20);
}

// At rest the backdrop draws itself washed behind the jar's glass; while the jar rocks, the glass is a pane
// over it again, which turns with the jar. Held upright, the empty jar looks the same either way.
TEST(DropMerge, TheJarLooksTheSameWhetherTheBackdropIsWashedBehindItsGlassOrTheGlassLiesOverIt) {
  for (const LEVEL_NAME level : {LVL_FRUIT_MAKER, LVL_BRAINROT_MERGE_1, LVL_BRAINROT_MERGE_2}) {
    SCOPED_TRACE(NameOf(level));
    GameDriver player({.size = {1080, 1920}, .draws = true});  // drawn only when read
    player.Boot();
    player.Level(level, TypeLevelPlay::NORMAL);
    player.Wait(1);
    const Picture washed = Renderer::ReadScreen();
    ASSERT_FALSE(Player::IsShowing("jar/glass"));

    TweenPlayer& rocking = *Game().doRotateVibra.back();
    rocking.Get().Restart();
    player.Await("the rocking", [] { return Player::IsShowing("jar/glass"); });
    rocking.Get().Pause();
    rocking.Owner().Get<Body>()->TurnTo(0);
    player.Wait(0.1f);
    const Picture glazed = Renderer::ReadScreen();
    EXPECT_TRUE(Player::IsShowing("jar/glass"));

    // Inside the jar, below the instruction; each channel to within a rounding, but for the seams between
    // the washed and the plain art, a row of pixels each.
    int differing = 0;
    for (int y = 1100; y < 1500; ++y) {
      for (int x = 96; x < 984; ++x) {
        const uint32_t a = washed.pixels[y * 1080 + x], b = glazed.pixels[y * 1080 + x];
        for (int shift = 0; shift < 24; shift += 8)
          differing += std::abs(int(a >> shift & 255) - int(b >> shift & 255)) > 3;
      }
    }
    EXPECT_LT(differing, 3 * 888);

    rocking.Get().Play();
    player.Await(
        "the jar at rest", [] { return !Player::IsShowing("jar/glass"); }, 3);
  }
}

TEST(DropMerge, AMergeScoresAndTheBoardIsThereAgainAfterARelaunch) {
  Player player;
  Resume(player, {{3, 0.7f, -7}, {8, -3.5f, -5.7f}, {6, 5, -6.3f}}, 2);
  DropAt(player, 0.7f);
  player.Wait(3);
  EXPECT_THAT(TypesOnBoard(), ElementsAre(8, 6, 4));
  EXPECT_EQ(Player::TextOf("txtScore"), "1");
  EXPECT_EQ(JsonSave::LoadJson(2, ThemeMerge::Fruit_0)->TypeFruits, Four);
  EXPECT_FALSE(JsonSave::LoadJson(3, ThemeMerge::Fruit_0));
  const FruitType ready = Game().fruitReady->fruitType;
  const float eightAt = JsonSave::LoadJson(0, ThemeMerge::Fruit_0)->x;

  player.Relaunch();
  player.Boot();
  player.Level(LVL_BRAINROT_MERGE_1, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::CHALLENGE);
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), ElementsAre(8, 6, 4));
  EXPECT_NEAR(PieceOfType(8).WorldPosition().x, eightAt, 0.1f);
  EXPECT_EQ(Player::TextOf("txtScore"), "1");
  EXPECT_EQ(Game().fruitReady->fruitType, ready);
  EXPECT_FALSE(Player::IsShowing("objTut"));

  player.Click("btnReset");
  player.AwaitLevel();
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  EXPECT_EQ(Player::TextOf("txtScore"), "0");
  EXPECT_EQ(Player::TextOf("txtHighscore"), "1");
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
    ASSERT_TRUE(WriteBoard(text));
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

TEST(DropMerge, ARevivalOrABoosterIsKeptByALeavingBeforeTheNextMerge) {
  const auto tap = [](int type) {
    return [type](Player& player) { player.TapLikeAPerson(PieceOfType(type)); };
  };
  const struct {
    const char* use;
    std::vector<Stored> board;
    std::function<void(Player&)> choose;
  } cases[] = {
      {"btnDeleteFruits", {{1, -6, -7.3f}, {2, -4.5f, -7.2f}, {7, 1, -6}}, {}},
      {"btnDeleteOnly1", {{3, -2.5f, -7}, {7, 1, -6}}, tap(7)},
      {"btnUpSizeFruits", {{3, -2.5f, -7}, {5, 5, -6.6f}}, tap(5)},
      {"btnContinue",
       {{11, -3.2f, -4.5f}, {11, 3.2f, -2.5f}, {11, -3.2f, 2.5f}, {11, 3.2f, 5}, {10, 0, 10}},
       {}},
  };
  Player player;
  for (const auto& [use, board, choose] : cases) {
    SCOPED_TRACE(use);
    Resume(player, board);
    player.ClickWhenReady(use);
    if (choose) choose(player);
    player.Await("the play", [] { return Player::IsShowing("objUIBooster") && !Game().isDoneGame; });
    player.Wait(1);
    const std::vector<int> left = TypesOnBoard();
    const int score = Game().scoreNow;
    ASSERT_NE(Count(left) * 100 + left.back(), Count(board) * 100 + board.back().type);
    player.Relaunch();
    player.Boot();
    player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
    EXPECT_EQ(TypesOnBoard(), left);
    EXPECT_EQ(Game().scoreNow, score);
  }
}

TEST(DropMerge, AnUpgradeThatLosesTheLastPieceItCouldTakeGivesItselfBack) {
  Player player;
  Resume(player, {{10, 0, -5}, {10, 0, 12}}, 0, 0);
  player.Click("btnUpSizeFruits");
  ASSERT_TRUE(Game().isStopSelectFruits);
  player.Await("the merge", [] { return TypesOnBoard() == std::vector{11}; });
  player.Wait(0.5f);
  EXPECT_FALSE(Game().isStopSelectFruits);
  EXPECT_TRUE(Player::IsShowing("objUIBooster"));
  EXPECT_TRUE(Player::IsShowing("btnUpSizeFruits/objFree"));
  EXPECT_EQ(Store::GetInt("FreeFruitUpSize"), 0);
  DropAt(player, 5);
  EXPECT_EQ(Game().numFruits, 2);
}

TEST(DropMerge, ABoardOfHundredsOfPiecesIsCutToWhatTheJarHolds) {
  std::vector<Stored> pieces;
  Rng rng(3);
  for (int i = 0; i < 600; ++i) pieces.push_back({1, rng.Range(-6.0f, 6.0f), rng.Range(-7.0f, 20.0f)});
  Player player;
  Resume(player, pieces, 0, 0);
  // Merges only make them smaller.
  float area = 0;
  for (const FruitCircle& piece : Game().BoardPieces()) area += kPi * std::pow(piece.WorldRadius(), 2);
  EXPECT_LE(area, Game().jarRoom * std::pow(Game().numScreen, 2));
  EXPECT_GT(area, Game().jarRoom * std::pow(Game().numScreen, 2) / 2);
  EXPECT_EQ(Count(TypesOnBoard()), Game().numFruits);
}

TEST(DropMerge, TheStoredKeysFollowTheBoardFileThatTheyWereSavedWith) {
  Player player;
  // A kill between a save's keys and its file: the file is one merge on from the keys.
  ASSERT_TRUE(WriteBoard(R"({"points": [{"x": -3, "y": -7, "z": 0, "TypeFruits": 4},
      {"x": 3, "y": -7, "z": 0, "TypeFruits": 6}], "score": 12, "ready": 2})"));
  Store::SetInt("numFruits1", 1);
  Store::SetInt("Score_Fruit", 3);
  Store::SetInt("numReady", 0);
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), ElementsAre(4, 6));
  EXPECT_EQ(Player::TextOf("txtScore"), "12");
  EXPECT_EQ(Game().fruitReady->fruitType, Three);

  // A board that cannot be read loses its score too.
  ASSERT_TRUE(WriteBoard(R"({"points": [{"x": -3, "y)"));
  Store::SetInt("Score_Fruit", 40);
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
  EXPECT_EQ(Player::TextOf("txtScore"), "0");
  EXPECT_EQ(Store::GetInt("Score_Fruit"), 0);

  // A reset leaves no board behind for a count that a kill stores without its file.
  Resume(player, {{5, 0, -7}});
  player.Click("btnReset");
  player.AwaitLevel();
  Store::SetInt("numFruits1", 1);
  player.Level(LVL_FRUIT_MAKER, TypeLevelPlay::NORMAL);
  EXPECT_THAT(TypesOnBoard(), IsEmpty());
}

TEST(DropMerge, TheJarFollowsAWindowThatChangesItsShape) {
  // The walls' inner faces, on the screen.
  const auto walls = [] {
    const Object& wall = Player::Get("jar");
    const Camera& camera = Camera::Main();
    return std::pair(camera.WorldToScreen(wall.ToWorld(Vec3(Game().jar.min.x, 0, 0))).x,
                     camera.WorldToScreen(wall.ToWorld(Vec3(Game().jar.max.x, 0, 0))).x);
  };
  Player player;
  Resume(player, {{6, 2, -6}});
  for (const int height : {2520, 1920, 2400}) {
    SCOPED_TRACE(height);
    Screen::SetWindowSize({1080, height});
    player.Wait(0.1f);
    player.Snap(fmt::format("window-{}", height));
    const auto [left, right] = walls();
    EXPECT_GT(left, 0);
    EXPECT_LT(right, 1080);
    EXPECT_NEAR(left + right, 1080, 1);
    EXPECT_GT(right - left, 890 * std::min(1.0f, 17.0f / 9 * 1080 / height));
    EXPECT_TRUE(Game().jar.Contains(PieceOfType(6).Position() / Game().numScreen));
  }
  DropAt(player, 100);
  EXPECT_LT(Camera::Main()->WorldToScreen(Vec3(Game().BoardPieces().back()->Position(), 0)).x, 1080);
}

// The jar's frame is its walls and floor: its hollow middle, which the glass fills, is not drawn as well.
// The jar's frame fills only its walls and floor, and what lies behind its glass is drawn once: the glass
// washes it as it is drawn, rather than lying over it as another layer.
TEST(DropMerge, TheJarsFrameFillsOnlyItsWallsAndFloorAndWhatIsBehindItsGlassIsDrawnOnce) {
  constexpr float kInside = 900.0f * 1010 / (1080 * 1920);  // of the screen
  for (const LEVEL_NAME level : {LVL_FRUIT_MAKER, LVL_BRAINROT_MERGE_1, LVL_BRAINROT_MERGE_2}) {
    SCOPED_TRACE(NameOf(level));
    Player player({}, 1920);
    player.Level(level, TypeLevelPlay::NORMAL);
    player.Wait(1);
    Renderer::ExplainFillOver(0);
    player.Wait(0.05f);
    Renderer::ExplainFillOver(std::numeric_limits<float>::infinity());
    const Renderer::FillShares shares = Renderer::TakeFillShares();
    const auto share = [&](std::string_view part) {
      float sum = 0;
      for (const auto& [path, fill] : shares) sum += path.find(part) != std::string::npos ? fill : 0;
      return sum;
    };
    ASSERT_GT(share("/jar/frame"), 0.05f);
    EXPECT_LT(share("/jar/frame"), kInside / 2);
    // The backdrop and the glass fill the screen once, and a little more where the scenery has clouds and
    // shelves.
    EXPECT_LT(share("/backdrop/") + share("/jar/glass") + share("/jar/bands"), 1.2f);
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
  EXPECT_EQ(Player::TextOf("txtScore"), "1");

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

// The lose screen takes over the offer's dimming.
TEST(DropMerge, RefusingTheReviveClearsTheStoredGame) {
  Player player;
  Resume(player, {{11, -3.2f, -4.5f}, {11, 3.2f, -2.5f}, {11, -3.2f, 2.5f}, {11, 3.2f, 5}, {10, 0, 10}});
  EXPECT_FALSE(Game().isDoneGame);
  player.Await("the offer", [] { return Player::IsShowing("UIContinue"); });
  player.ClickAndExpectDimmedOnce("UIContinue/btnNoThanks", "UIContinue", "UILoseNormal");
  EXPECT_FALSE(Player::IsShowing("UIContinue"));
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
      "the last moment", [] { return Game().kit->missionTime->numTimeNow < 0.7f; }, 101);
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
