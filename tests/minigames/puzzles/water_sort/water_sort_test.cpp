/*
 * Checks the water sort puzzle from two sides: by tapping through the running game, and by calling
 * the pouring rules and the level reader directly. The screen helpers build on one another: a mode
 * is chosen, its level awaited, and the level's stored solution tapped out pour by pour, with a
 * wait for the tubes to come to rest before each. The rule and level tests need no player and work
 * on plain runs of liquid. Progress lives in the store under one key per mode, so tests set that
 * key before choosing a mode to decide which level opens.
 */
#include <map>
#include <set>

#include "core/sound_manager.h"
#include "engine/content/baked.h"
#include "minigames/puzzles/water_sort/board.h"
#include "minigames/puzzles/water_sort/game_flow.h"
#include "minigames/puzzles/water_sort/routines.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

namespace WaterSort {
namespace {

using testing::HasSubstr;

// Units of liquid that one tube can hold; both the pouring rules and the level reader are given
// this limit.
constexpr int kCapacity = 4;
// Colour ids run from 0 to 11, so a level that uses 12 is refused.
constexpr int kColours = 12;
// The order matters: Shipped picks a file by the mode's number, 0 to 2.
const char* const kFiles[] = {"watersort_easy.json", "watersort_normal.json", "watersort_hard.json"};

// ---- Playing through the screen -------------------------------------------------------------------------

LevelManager& Board() { return Player::The<LevelManager>(); }
// A pour in progress is flagged by IsTransfer, but a tube may still be travelling back after that.
// A tube away from its own point therefore counts as unrest unless it is pending, which is a
// lifted tube waiting for its partner.
bool IsAtRest() {
  const LevelManager& board = Board();
  if (board.IsTransfer) return false;
  for (const Ref<Holder>& holder : board.Holders()) {
    // Positions are compared without depth, so a tube drawn nearer to the camera does not count as
    // moved.
    if (Vec2(holder->Owner().WorldPosition()) != Vec2(holder->OriginalPoint) && !holder->IsPending)
      return false;
  }
  return true;
}

// The middle of a tube's glass, through the board's camera.
Vec2 TubeOnScreen(int index) {
  // at() throws on an index beyond the last tube, so a bad move fails here instead of tapping
  // somewhere arbitrary.
  const Holder& holder = *Board().Holders().at(index);
  // The offset is in the tube's own space, so the point follows a tube that is lifted or moving.
  return Camera::Main()->WorldToScreen(Vec3(holder.Owner().ToWorld(Vec2(0, 2.4f)), 0));
}

void TapTube(Player& player, int index) { player.TapLikeAPerson(TubeOnScreen(index)); }

// The first tap lifts the source and the second sends its top run to the target. The call returns
// right after the second tap with the liquid still on its way, so a caller that needs the result
// has to wait for it.
void Pour(Player& player, Vec2i move) {
  // Taps made while a pour runs are ignored, so without this wait a move in the middle of a
  // solution would be lost and the later ones would no longer fit the board.
  player.Await("the tubes to settle", IsAtRest, 5);
  TapTube(player, move.x);
  TapTube(player, move.y);
}

// Taps the level's stored way through; the last pour wins it.
void PlaySolution(Player& player, int skipLast = 0) {
  // A copy, so the moves stay the same even if the board takes up another level while they are
  // being tapped.
  const std::vector<Vec2i> solution = Board().level.solution;
  // With five moves and skipLast at 1, i runs from 0 to 3 and the winning pour is left out. A
  // skipLast as large as the solution plays nothing.
  for (int i = 0; i + skipLast < Count(solution); ++i) Pour(player, solution[i]);
}

void Click(Player& player, std::string_view path) {
  player.ClickWhenReady(path);
  player.Wait(0.3f);
}

void ChooseMode(Player& player, GameMode mode) {
  // The button's name ends in the mode's name, as in btnNormal.
  Click(player, fmt::format("GameModePanel/btn{}", NameOf(mode)));
  player.Wait(1.1f);
}

// Both conditions are needed: the play panel can still be up after a win, when the state is
// already Over.
bool IsPlaying() {
  return Player::IsShowing("GamePlayPanel") && Board().CurrentState == LevelManager::State::Playing;
}

// Checks the number as well as the state, so a board that is still playing the previous level does
// not end the wait.
void AwaitLevel(Player& player, int number) {
  player.Await(
      fmt::format("level {}", number), [number] { return IsPlaying() && Board().level.no == number; }, 8);
}

void WinLevel(Player& player) {
  // Read before playing, because the board may have moved on to the next level by the time the
  // last picture is named.
  const int number = Board().level.no;
  player.Snap(fmt::format("{}_{}", NameOf(Board().gameMode), number));
  PlaySolution(player);
  // The solution's last taps only start the winning pour; the state turns to Over once the board
  // has taken it in.
  player.Await(
      "the win", [] { return Board().CurrentState == LevelManager::State::Over; }, 5);
  player.Wait(0.5f);
  player.Snap(fmt::format("won_{}", number));
}

// Easy's first two levels, a restart in mid-pour on the way, Normal's first and the last of Hard.
void PlayEveryMode(Player& player) {
  player.Snap("menu");
  ChooseMode(player, GameMode::Easy);
  // The store holds the last level won, so the one that opens is the next: a record of 0 opens
  // level 1.
  AwaitLevel(player, Store::GetInt("Easy_Level_Complete") + 1);
  player.Snap("level");
  TapTube(player, Board().level.solution[0].x);
  player.Snap("lifted");
  // These two taps start the first pour by hand, so that the restart below lands while it is under
  // way. WinLevel then plays the whole solution from its first move, which fits only a board put
  // back to its start.
  TapTube(player, Board().level.solution[0].y);
  player.Wait(0.5f);
  player.Snap("pouring");
  Click(player, "GamePlayPanel/btnRestart");
  EXPECT_TRUE(IsPlaying());
  WinLevel(player);
  // A fixed number, so this run relies on Easy's record being 0 when it begins.
  AwaitLevel(player, 2);
  WinLevel(player);
  player.Await(
      "the next level", [] { return IsPlaying(); }, 5);

  Click(player, "GamePlayPanel/btnMenu");
  ChooseMode(player, GameMode::Normal);
  AwaitLevel(player, Store::GetInt("Normal_Level_Complete") + 1);
  WinLevel(player);

  // Progress outlives the run.
  const int normal = Store::GetInt("Normal_Level_Complete");
  // The record was read into a local before this point, so the check after the relaunch compares
  // the stored value across the two runs.
  player.Relaunch();
  player.Boot();
  player.Level(LVL_WATERSORT, TypeLevelPlay::NORMAL);
  player.Wait(0.6f);
  EXPECT_EQ(Store::GetInt("Normal_Level_Complete"), normal);

  const int last = Count(ResourceManager::GetLevels(GameMode::Hard));
  // Levels are numbered from 1, so the count is also the last number. With 50 levels a record of
  // 49 opens level 50, and it has to be stored before the mode is chosen.
  Store::SetInt("Hard_Level_Complete", last - 1);
  ChooseMode(player, GameMode::Hard);
  AwaitLevel(player, last);
  WinLevel(player);
  player.Await(
      "the mode menu", [] { return Player::IsShowing("GameModePanel"); }, 5);
  EXPECT_EQ(Store::GetInt("Hard_Level_Complete"), last);
}

void PlayAFewPours(Player& player) {
  ChooseMode(player, GameMode::Easy);
  AwaitLevel(player, Store::GetInt("Easy_Level_Complete") + 1);
  PlaySolution(player, 1);
  player.Snap("play");
  PlaySolution(player);
}

// The bot is registered as a side effect of initialising this global; the bool only gives the call
// a place to stand.
const bool kHasBot =
    RegisterBot({.levels = {LVL_WATERSORT}, .playNormal = PlayEveryMode, .playChallenge = PlayAFewPours});

// ---- The rules -------------------------------------------------------------------------------------------

Runs R(std::initializer_list<std::pair<int, float>> runs) {
  // Each pair is a colour id and an amount, bottom first: {{1, 1}, {0, 3}} is one unit of colour 1
  // under three of colour 0.
  Runs out;
  for (const auto& [id, value] : runs) out.push_back({id, value});
  return out;
}

// Only neighbouring units join into a run. In {2, 2, 5, 2} the 5 keeps the two parts of colour 2
// apart, which gives three runs, and an empty column gives none.
TEST(WaterSortRules, SplitsColumnsIntoRunsBottomFirst) {
  const std::pair<std::vector<int>, Runs> cases[] = {
      {{}, {}},
      {{0, 0, 0, 1}, R({{0, 3}, {1, 1}})},
      {{2, 2, 5, 2}, R({{2, 2}, {5, 1}, {2, 1}})},
      {{7}, R({{7, 1}})},
  };
  for (const auto& [values, runs] : cases) EXPECT_EQ(GetLiquidDatas({values}), runs);
}

// The target holds 2 of 4, so only two of the three units on top move and one stays behind. That
// last unit then goes into an empty tube, and its run must vanish from the source instead of
// staying with an amount of zero.
TEST(WaterSortRules, PoursTheTopRunAsFarAsThereIsRoom) {
  Runs from = R({{1, 1}, {0, 3}});
  Runs to = R({{0, 2}});
  ASSERT_TRUE(CanPour(from, to, kCapacity));
  Pour(from, to, kCapacity);
  EXPECT_EQ(from, R({{1, 1}, {0, 1}}));
  EXPECT_EQ(to, R({{0, 4}}));

  Runs empty;
  Pour(from, empty, kCapacity);
  EXPECT_EQ(from, R({{1, 1}}));
  EXPECT_EQ(empty, R({{0, 1}}));
}

TEST(WaterSortRules, RefusesAnotherColourAFullTubeAndAnEmptySource) {
  EXPECT_FALSE(CanPour(R({{0, 1}}), R({{1, 1}}), kCapacity));
  EXPECT_FALSE(CanPour(R({{0, 1}}), R({{0, 4}}), kCapacity));
  EXPECT_FALSE(CanPour({}, R({{0, 1}}), kCapacity));
  // An empty tube takes any colour, since there is no top run to match.
  EXPECT_TRUE(CanPour(R({{0, 1}}), {}, kCapacity));
  // Halves go to the even number.
  EXPECT_TRUE(IsFull(R({{0, 2.5f}}), 2));
  // The amount is rounded before it is compared, and 2.5 goes to 2: full for a capacity of 2, not
  // for 3. Rounding halves up would give 3 and break this line.
  EXPECT_FALSE(IsFull(R({{0, 2.5f}}), 3));
}

// A tube need not be full to count, as two units of colour 0 alone are enough. What spoils a win
// is a colour split over two tubes, even unmixed ones, or a tube with two colours.
TEST(WaterSortRules, IsWonWhenEveryColourStandsAlone) {
  EXPECT_TRUE(IsSolved({R({{0, 2}}), R({{1, 4}}), {}, {}}));
  EXPECT_FALSE(IsSolved({R({{0, 2}}), R({{0, 2}}), {}}));
  EXPECT_FALSE(IsSolved({R({{0, 2}, {1, 2}}), R({{1, 2}})}));
}

// ---- The shipped levels ----------------------------------------------------------------------------------

using Tubes = std::vector<std::vector<int>>;

Tubes TubesOf(const Level& level) {
  Tubes tubes;
  for (const LevelColumn& column : level.map) tubes.push_back(column.values);
  return tubes;
}

std::vector<Runs> RunsOf(const Tubes& tubes) {
  std::vector<Runs> runs;
  for (const auto& tube : tubes) runs.push_back(GetLiquidDatas({tube}));
  return runs;
}

// Searches every state the rules allow, tubes taken as interchangeable, for one that is won.
bool IsSolvable(const Tubes& start) {
  // Holds the states already expanded, each with its tubes sorted, so that boards differing only
  // in the order of their tubes are expanded once.
  std::set<Tubes> seen;
  // Used as a stack, so the search goes deep along one line of play before it tries the others.
  // That is enough to prove that a way exists, but not to find the shortest one.
  std::vector<Tubes> open{start};
  while (!open.empty()) {
    Tubes tubes = std::move(open.back());
    open.pop_back();
    std::vector<Runs> runs = RunsOf(tubes);
    if (IsSolved(runs)) return true;
    // The sorting is done on a copy; the tubes themselves keep the order that the runs were built
    // from.
    Tubes key = tubes;
    std::ranges::sort(key);
    // Pours can lead back to an earlier board, and without this check the search could circle for
    // ever. As the number of states is finite, the stack must run empty in the end.
    if (!seen.insert(key).second) continue;
    for (int i = 0; i < Count(runs); ++i) {
      for (int j = 0; j < Count(runs); ++j) {
        if (i == j || !CanPour(runs[i], runs[j], kCapacity)) continue;
        // Pour changes both of its tubes, so each branch works on its own copy.
        std::vector<Runs> after = runs;
        Pour(after[i], after[j], kCapacity);
        // Turns the runs back into single units, so that {0, 3} becomes 0, 0, 0 and states can be
        // sorted and compared. The cast loses nothing, because the search starts from whole units
        // and the capacity is whole too.
        Tubes next;
        for (const Runs& tube : after) {
          std::vector<int>& units = next.emplace_back();
          for (const LiquidData& run : tube)
            units.insert(units.end(), static_cast<int>(run.value), run.groupId);
        }
        open.push_back(std::move(next));
      }
    }
  }
  return false;
}

// The shipped files go through the same reader and limits as the malformed ones below, so a broken
// level throws here before any check on it runs.
std::vector<Level> Shipped(int mode) {
  return ReadLevelGroup(kFiles[mode], Baked::Read(kFiles[mode]), kColours, kCapacity).levels;
}

// The search and the stored solution are checked separately: the first shows that the board can be
// won at all, the second that the moves which the bot taps are legal and lead there.
TEST(WaterSortLevels, EveryShippedLevelIsSolvableAndItsStoredWayWins) {
  for (int mode = 0; mode < 3; ++mode) {
    const std::vector<Level> levels = Shipped(mode);
    EXPECT_GE(Count(levels), 50) << kFiles[mode];
    // Starts again at 0 for each file, so the first level of a harder mode is not held against the
    // last of an easier one.
    int colours = 0;
    for (const Level& level : levels) {
      SCOPED_TRACE(fmt::format("{} level {}", kFiles[mode], level.no));
      std::vector<Runs> tubes = LiquidDataMap(level);
      EXPECT_FALSE(IsSolved(tubes));
      EXPECT_TRUE(IsSolvable(TubesOf(level)));
      for (const Vec2i move : level.solution) {
        // Stops the test at the first illegal move, as every later move assumes the board that
        // this one should have made.
        ASSERT_TRUE(CanPour(tubes[move.x], tubes[move.y], kCapacity));
        Pour(tubes[move.x], tubes[move.y], kCapacity);
      }
      EXPECT_TRUE(IsSolved(tubes));
      // Difficulty rises: never fewer colours than the level before.
      std::set<int> used;
      // The set counts each colour once, however many tubes it is spread over.
      for (const LevelColumn& column : level.map) used.insert(column.values.begin(), column.values.end());
      EXPECT_GE(Count(used), colours);
      colours = Count(used);
    }
  }
}

TEST(WaterSortLevels, RefusesAMalformedFileNamingItAndTheLevel) {
  // Each text breaks one rule and is paired with words that the message must hold. In the fourth,
  // neither tube is overfull, but 3 and 2 units of colour 0 make 5, more than one tube can gather.
  // In the sixth, the move points at tube 3 on a board with a single tube.
  const std::pair<const char*, const char*> cases[] = {
      {R"({"levels": [{"no": 2, "map": [{"values": [0]}]}]})", "level 1 is numbered 2"},
      {R"({"levels": [{"no": 1, "map": [{"values": [0]}]}, {"no": 2, "map": [{"values": [12]}]}]})",
       "level 2 has colour 12"},
      {R"({"levels": [{"no": 1, "map": [{"values": [0, 0, 1, 1, 1]}]}]})", "level 1 holds more than 4"},
      {R"({"levels": [{"no": 1, "map": [{"values": [0, 0, 0]}, {"values": [0, 0]}]}]})",
       "level 1 has more of colour 0"},
      {R"({"levels": [{"no": 1, "map": []}]})", "level 1 has no tubes"},
      {R"({"levels": [{"no": 1, "map": [{"values": [0]}], "solution": [[0, 3]]}]})",
       "level 1 has a solution"},
      {R"({"levels": [{"no": 1, "map": [{"values": [0]}], "colour": 1}]})", "colour"},
      {R"({"levels": [)", "pack.json"},
  };
  for (const auto& [text, problem] : cases) {
    try {
      ReadLevelGroup("pack.json", text, kColours, kCapacity);
      // Reached only when the reader threw nothing.
      ADD_FAILURE() << "accepted " << text;
    } catch (const Baked::Error& error) {
      EXPECT_THAT(error.what(), HasSubstr("pack.json")) << text;
      EXPECT_THAT(error.what(), HasSubstr(problem)) << text;
    }
  }
}

TEST(WaterSortUtilities, RoundsDownAndFindsTheNearestPointOfASegment) {
  EXPECT_EQ(PrimitiveExtensions::FloorTo(1234, 2), 1200);
  // The dropped digits pull the value towards zero, also below it: -15 gives -10, not -20.
  EXPECT_EQ(PrimitiveExtensions::FloorTo(-15, 1), -10);

  struct Case {
    Vec2 p;
    Vec2 nearest;
    float distance;
    bool atEnd;
  };
  // The segment runs from the origin to {10, 0}. {5, 3} lies above its inside, at a distance of 3.
  // {-2, 1} and {12, 1} lie past its ends, so the nearest point is the end itself, 2 across and 1
  // down, which gives the root of 5.
  const Case cases[] = {{{5, 3}, {5, 0}, 3, false},
                        {{-2, 1}, {0, 0}, std::sqrt(5.0f), true},
                        {{12, 1}, {10, 0}, std::sqrt(5.0f), true}};
  for (const Case& c : cases) {
    float distance = 0;
    bool atEnd = false;
    const Vec2 nearest = VectorExtensions::GetNearestPointToVector({10, 0}, c.p, &distance, &atEnd);
    EXPECT_NEAR(nearest.x, c.nearest.x, 1e-4f);
    EXPECT_NEAR(nearest.y, c.nearest.y, 1e-4f);
    EXPECT_NEAR(distance, c.distance, 1e-4f);
    EXPECT_EQ(atEnd, c.atEnd);
  }
}

// ---- The game --------------------------------------------------------------------------------------------

struct WaterSortGame : testing::Test {
  // What prepare stores is in place before the game is entered, so a test can choose the saved
  // state that the game starts from.
  explicit WaterSortGame(const std::function<void()>& prepare = {}) : player(prepare) { Enter(); }

  // Kept apart from the constructor because a test that relaunches and boots the player has to
  // enter the game again.
  void Enter() {
    player.Level(LVL_WATERSORT, TypeLevelPlay::NORMAL);
    player.Wait(0.6f);
  }

  Player player;
};

TEST_F(WaterSortGame, StartsAModeAtItsNextLevelWithTheHintOnLevelOne) {
  ChooseMode(player, GameMode::Hard);
  AwaitLevel(player, 1);
  EXPECT_EQ(Player::TextOf("GamePlayPanel/txtLevel"), " LEVEL\n 1");
  EXPECT_TRUE(Player::IsShowing("txtTutorial"));
  EXPECT_FALSE(Player::IsShowing("btnUndo"));
  EXPECT_FALSE(Player::IsShowing("btnSkip"));
}

TEST_F(WaterSortGame, AWinStoresTheLevelAndMovesOnOnceThePanelHasShown) {
  Store::SetInt("Easy_Level_Complete", 3);
  ChooseMode(player, GameMode::Easy);
  AwaitLevel(player, 4);
  // All but the last pour, then the winning one on its own; together they are the whole solution.
  PlaySolution(player, 1);
  Pour(player, Board().level.solution.back());
  player.Await(
      "the win", [] { return Board().CurrentState == LevelManager::State::Over; }, 5);
  // The record is written as soon as the level is over, before the panel shows, so leaving during
  // the end sequence does not lose the win.
  EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), 4);
  player.Wait(0.7f);
  EXPECT_TRUE(Player::IsShowing("LevelCompletePanel"));
  EXPECT_FALSE(Player::IsShowing("txtTutorial"));
  player.Wait(2.2f);
  AwaitLevel(player, 5);
  player.Wait(1);
  EXPECT_FALSE(Player::IsShowing("LevelCompletePanel"));
  EXPECT_EQ(Player::TextOf("GamePlayPanel/txtLevel"), " LEVEL\n 5");
}

// Continue, Restart or Menu during the end of a level call it off: the player moves on one level at most.
TEST_F(WaterSortGame, AButtonDuringTheEndSequenceAdvancesOneLevelAtMost) {
  // The number is the level expected afterwards: 2 for the next, 1 for the same again, and 0 for
  // the mode menu, where no level is open.
  const std::pair<const char*, int> cases[] = {{"LevelCompletePanel/btnContinue", 2},
                                               {"GamePlayPanel/btnRestart", 1},
                                               {"LevelCompletePanel/btnMainMenu", 0}};
  for (const auto& [button, next] : cases) {
    SCOPED_TRACE(button);
    // Each case wins level 1, so the record has to go back to 0 before the next relaunch.
    Store::SetInt("Easy_Level_Complete", 0);
    player.Relaunch();
    player.Boot();
    Enter();
    ChooseMode(player, GameMode::Easy);
    AwaitLevel(player, 1);
    PlaySolution(player);
    player.Await(
        "the win", [] { return Board().CurrentState == LevelManager::State::Over; }, 5);
    // The panel covers Restart once it is up.
    if (next != 1) player.Wait(0.9f);
    Click(player, button);
    // Leaves time for an end sequence that was not called off to move the board on once more,
    // which the check on the level number would then catch.
    player.Wait(4);
    if (next == 0) {
      EXPECT_TRUE(Player::IsShowing("GameModePanel"));
    } else {
      EXPECT_TRUE(IsPlaying());
      EXPECT_EQ(Board().level.no, next);
    }
    EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), 1);
  }
}

// Easy's first level, with its first pour under way.
Vec2i StartPouring(Player& player) {
  ChooseMode(player, GameMode::Easy);
  AwaitLevel(player, 1);
  // Handed back so that a test knows which two tubes are busy. The taps skip Pour's wait, since
  // the board has just been loaded, and the function returns with the liquid still moving.
  const Vec2i first = Board().level.solution[0];
  TapTube(player, first.x);
  TapTube(player, first.y);
  return first;
}

TEST_F(WaterSortGame, ARestartInMidPourLeavesAPlayableBoard) {
  StartPouring(player);
  player.Wait(0.4f);
  // Makes sure that the restart really meets a pour; without one the rest of the test would prove
  // nothing.
  ASSERT_TRUE(Board().IsTransfer);
  // Tapped directly, because Click waits afterwards and the flag has to be down at once.
  player.Tap(Player::Get("GamePlayPanel/btnRestart"));
  EXPECT_FALSE(Board().IsTransfer);
  player.Wait(0.3f);
  EXPECT_EQ(LiquidDataMap(Board().level).size(), Board().Holders().size());
  // Every tube must hold its starting runs again, including the two between which liquid was
  // moving.
  for (int i = 0; i < Count(Board().Holders()); ++i)
    EXPECT_EQ(Board().Holders()[i]->CurrentRuns(), LiquidDataMap(Board().level)[i]);
  WinLevel(player);
  EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), 1);
}

TEST_F(WaterSortGame, TapsDuringAPourAreIgnoredAndAFullTubeSwapsTheSelection) {
  const Vec2i first = StartPouring(player);
  // Picks a tube that takes no part in the pour: the one after the target, or the next again if
  // that is the source. With six tubes and a pour from 2 to 1, the first choice is 2, the source,
  // so it becomes 3.
  const int other = (first.y + 1) % Count(Board().Holders()) == first.x
                        ? (first.y + 2) % Count(Board().Holders())
                        : (first.y + 1) % Count(Board().Holders());
  TapTube(player, other);
  EXPECT_FALSE(Board().Holders()[other]->IsPending);
  player.Await("the tubes to settle", IsAtRest, 5);

  // A tube with a different top, or full, takes the selection instead of the liquid.
  for (int i = 0; i < Count(Board().Holders()); ++i) {
    const Holder& from = *Board().Holders()[i];
    for (int j = 0; j < Count(Board().Holders()); ++j) {
      const Holder& to = *Board().Holders()[j];
      // Empty tubes are left out: an empty source has nothing to select, and an empty target
      // accepts any liquid.
      if (i == j || from.Liquids().empty() || to.Liquids().empty()) continue;
      if (CanPour(from.CurrentRuns(), to.CurrentRuns(), kCapacity)) continue;
      TapTube(player, i);
      TapTube(player, j);
      EXPECT_FALSE(Board().IsTransfer);
      EXPECT_FALSE(from.IsPending);
      EXPECT_TRUE(to.IsPending);
      // A second tap on the lifted tube puts it down again.
      TapTube(player, j);
      EXPECT_FALSE(to.IsPending);
      return;
    }
  }
  // Fails the test when the level offers no refusing pair, which would otherwise pass without a
  // single check.
  ADD_FAILURE() << "no tube refuses another";
}

TEST_F(WaterSortGame, TheLastLevelAndAFinishedModeLeadBackToTheModes) {
  const int last = Count(ResourceManager::GetLevels(GameMode::Easy));
  Store::SetInt("Easy_Level_Complete", last - 1);
  ChooseMode(player, GameMode::Easy);
  AwaitLevel(player, last);
  WinLevel(player);
  player.Wait(0.5f);
  player.Snap("mode_done");
  player.Await(
      "the mode menu", [] { return Player::IsShowing("GameModePanel"); }, 5);
  EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), last);

  // Every level is won: the list opens, and any level can be played again without lowering the record.
  ChooseMode(player, GameMode::Easy);
  ASSERT_TRUE(Player::IsShowing("LevelsPanel"));
  player.Wait(0.5f);
  player.Snap("levels");
  Click(player, "LevelsPanel/btnLevel1");
  AwaitLevel(player, 1);
  WinLevel(player);
  EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), last);
}

TEST_F(WaterSortGame, ProgressSurvivesARelaunch) {
  ChooseMode(player, GameMode::Normal);
  AwaitLevel(player, 1);
  WinLevel(player);
  player.Relaunch();
  player.Boot();
  Enter();
  EXPECT_EQ(Player::TextOf("btnNormal/txtProgress"),
            fmt::format("1 / {} done", Count(ResourceManager::GetLevels(GameMode::Normal))));
  ChooseMode(player, GameMode::Normal);
  AwaitLevel(player, 2);
}

TEST_F(WaterSortGame, APopupAsksWithTheButtonsItNeedsAndAnswersOnceClosed) {
  auto& popup = *Player::The<GameManager>().Owner().Find("PopUpPanel")->Get<PopUpPanel>();
  // Collecting the answers in a list checks two things at once: that the answer was yes, and that
  // it was given exactly once.
  std::vector<bool> answers;
  popup.ShowAsConfirmation("Start over?", "Pour it all back?",
                           [&answers](bool yes) { answers.push_back(yes); });
  EXPECT_TRUE(answers.empty());
  player.Wait(0.6f);
  EXPECT_EQ(Player::TextOf("PopUpPanel/btn0/txtLabel"), "No");
  EXPECT_EQ(Player::TextOf("PopUpPanel/btn1/txtLabel"), "Yes");
  EXPECT_FALSE(Player::IsShowing("PopUpPanel/btn2"));
  Click(player, "PopUpPanel/btn1");
  player.Wait(1);
  EXPECT_EQ(answers, std::vector<bool>{true});
  EXPECT_FALSE(Player::IsShowing("PopUpPanel"));
  EXPECT_THROW(popup.SetMViewModel({"", "", std::vector<PopUpPanel::ButtonModel>(4)}), std::invalid_argument);
}

// An animated show reports its end once the animation is over; a plain one at once.
TEST_F(WaterSortGame, APanelReportsItsShowWhenItHasShown) {
  auto& panel = *Player::The<MainMenu::UIManager>().levelsPanel;
  bool shown = false;
  panel.Show(true, [&shown] { shown = true; });
  EXPECT_FALSE(shown);
  EXPECT_EQ(panel.CurrentShowState(), ShowState::ShowAnimation);
  player.Wait(1);
  EXPECT_TRUE(shown);
  bool hidden = false;
  panel.Hide(false, [&hidden] { hidden = true; });
  EXPECT_TRUE(hidden);
  EXPECT_FALSE(panel.Showing());
  // Cleared so that the second show has to set it anew, this time within the call itself.
  shown = false;
  panel.Show(false, [&shown] { shown = true; });
  EXPECT_TRUE(shown);
}

// An empty component whose only task is to own the routines that the test starts.
struct Probe : Component {};

TEST_F(WaterSortGame, TheMoverRisesToExactlyItsEndAndTheSequencesWait) {
  auto& probe = Player::The<GameManager>().Owner().With<Probe>();
  player.Frames();
  std::vector<float> values;
  bool done = false;
  const auto record = [&values](float value) { values.push_back(value); };
  probe.Start(SimpleCoroutine::MoveTowardsEnumerator(
      0, 1, record, [&done] { done = true; }, 5.0f));
  player.Wait(0.25f);
  ASSERT_TRUE(done);
  EXPECT_EQ(values.back(), 1);
  EXPECT_TRUE(std::ranges::is_sorted(values));
  // Going from 0 to 1 at 5 per second takes 0.2 s, which is 12 frames at 60 a second, give or take
  // one.
  EXPECT_NEAR(Count(values), 12, 1);  // 0.2 s of frames

  values.clear();
  done = false;
  // Start and end are equal, so the routine finishes inside Start: it reports its end at once and
  // records no value.
  probe.Start(SimpleCoroutine::MoveTowardsEnumerator(
      1, 1, record, [&done] { done = true; }, 5.0f));
  EXPECT_TRUE(done);
  EXPECT_TRUE(values.empty());

  bool ran = false;
  probe.Start(SimpleCoroutine::WaitUntilEnumerator([] { return true; }, [&ran] { ran = true; }));
  EXPECT_TRUE(ran);

  for (const float between : {0.0f, 0.5f}) {
    bool merged = false;
    std::vector<std::function<Routine()>> steps(2, [] { return SimpleCoroutine::DelayEnumerator(0.1f, {}); });
    probe.Start(SimpleCoroutine::MergeSequence(
        steps, [&merged] { merged = true; }, between));
    // The pause follows each step, the last one too. With 0.5 between, two steps take 2 * (0.1 +
    // 0.5) = 1.2 s, so nothing has merged at 1.1 s and it has by 1.3 s. Without the last pause it
    // would end at 0.7 s and fail the first check.
    player.Wait(2 * (0.1f + between) - 0.1f);
    EXPECT_FALSE(merged) << between;
    player.Wait(0.2f);
    EXPECT_TRUE(merged) << between;
  }
}

struct WaterSortStoredNonsense : WaterSortGame {
  WaterSortStoredNonsense()
      : WaterSortGame([] {
          // One record lies below the range, one beyond the last level, and the sound switch is
          // neither 0 nor 1. They are stored before the game starts, so it meets them as saved
          // data.
          Store::SetInt("Easy_Level_Complete", -7);
          Store::SetInt("Normal_Level_Complete", 9999);
          Store::SetInt("IsSoundEnable", 9999);
        }) {}
};

TEST_F(WaterSortStoredNonsense, BringsTheRecordIntoRange) {
  EXPECT_TRUE(AudioManager::IsSoundEnable());
  EXPECT_EQ(ResourceManager::GetCompletedLevel(GameMode::Easy), 0);
  EXPECT_EQ(ResourceManager::GetCompletedLevel(GameMode::Normal),
            Count(ResourceManager::GetLevels(GameMode::Normal)));
  ChooseMode(player, GameMode::Easy);
  AwaitLevel(player, 1);
}

TEST_F(WaterSortGame, CompletionNeverGoesDown) {
  Store::SetInt("Easy_Level_Complete", 5);
  ResourceManager::CompleteLevel(GameMode::Easy, 3);
  EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), 5);
  ResourceManager::CompleteLevel(GameMode::Easy, 6);
  EXPECT_EQ(Store::GetInt("Easy_Level_Complete"), 6);
  // With a record of 6, level 7 is the next to play and therefore open, while 8 is still locked.
  EXPECT_TRUE(ResourceManager::IsLevelLocked(GameMode::Easy, 8));
  EXPECT_FALSE(ResourceManager::IsLevelLocked(GameMode::Easy, 7));
  // A number outside the mode's levels yields a level numbered 0, which no real level has, instead
  // of an exception.
  EXPECT_EQ(ResourceManager::GetLevel(GameMode::Easy, 0).no, 0);
  EXPECT_EQ(ResourceManager::GetLevel(GameMode::Easy, 9999).no, 0);
}

TEST_F(WaterSortGame, ShowingAShownPanelOrHidingAHiddenOneDoesNothing) {
  auto& panel = Player::The<MainMenu::UIManager>().levelsPanel;
  int changes = 0;
  panel->ShowStateChanged.Add(*panel, [&changes](ShowHidable&, bool) { ++changes; });
  panel->Hide(true);
  panel->SetGameMode(GameMode::Normal);
  panel->Show(true);
  panel->Show(true);
  player.Wait(1);
  EXPECT_EQ(panel->CurrentShowState(), ShowState::Show);
  EXPECT_EQ(changes, 1);
  // Normal progress 3: three won, the fourth open, the rest locked.
  Store::SetInt("Normal_Level_Complete", 3);
  // Setting the mode again makes the tiles take up the new record. Tiles count from 0 and levels
  // from 1, so tiles[3] is level 4, the next to play.
  panel->SetGameMode(GameMode::Normal);
  const auto& tiles = panel->Tiles();
  EXPECT_TRUE(tiles[2]->MViewModel().Completed);
  EXPECT_FALSE(tiles[3]->MViewModel().Completed || tiles[3]->MViewModel().Locked);
  EXPECT_TRUE(tiles[4]->MViewModel().Locked);
  EXPECT_EQ(tiles[4]->_fillImg->color.a, 0);
  panel->Hide(false);
  panel->Hide(false);
  EXPECT_EQ(changes, 2);
}

// The puzzle's own switch and the shell's both silence it, the pour too.
TEST_F(WaterSortGame, EverySoundFollowsBothSoundSettings) {
  std::vector<std::string> heard;
  Audio::ClipStarted().Add(Player::The<GameManager>(),
                           [&heard](const Clip& clip) { heard.push_back(clip.Address()); });
  // Counts only the puzzle's own clips, since the listener hears sounds from elsewhere too.
  const auto ours = [&heard] {
    return std::ranges::count_if(
        heard, [](const std::string& address) { return address.starts_with("watersort/"); });
  };
  ChooseMode(player, GameMode::Easy);
  AwaitLevel(player, 1);
  const std::vector<Vec2i> solution = Board().level.solution;
  const std::pair<bool, bool> settings[] = {{false, true}, {true, false}, {true, true}};  // own, shell
  // The index picks both the setting and the move, so the level must have at least three stored
  // moves, poured in their order.
  for (int i = 0; i < Count(settings); ++i) {
    AudioManager::SetSoundEnable(settings[i].first);
    Pelquin::SoundManager::Instance()->SettingFxSound(settings[i].second);
    heard.clear();
    Pour(player, solution[i]);
    // Pour returns right after its second tap, so the sounds of the pour itself need this time to
    // start.
    player.Wait(1.5f);
    if (settings[i].first && settings[i].second) {
      EXPECT_THAT(heard, testing::IsSupersetOf({"watersort/pop", "watersort/pour"}));
    } else {
      EXPECT_EQ(ours(), 0) << i;
    }
  }
}

}  // namespace
}  // namespace WaterSort
