/*
 * Plays the fruit merging game through taps and checks its rules on boards laid out by hand. The
 * automatic player reads the sticks into plain numbers, works out every possible move on a copy,
 * scores the resulting boards and taps the best move, waiting for the fruits to settle before it
 * reads again. The rule tests start a level, replace the board, make a move and compare the
 * sticks. Fruit levels count from 0 here, while the labels on screen show one more.
 */
#include "minigames/runner_physics/fruits_on_sticks/fruits_on_sticks.h"

#include "engine/storage/store.h"
#include "tests/support/bot.h"

namespace Tobrask::Game9 {
namespace {

using Stacks = std::vector<std::vector<int>>;  // each stick's fruit levels, from the bottom

LevelManager& Game() { return Player::The<LevelManager>(); }

Stacks Read() {
  Stacks stacks;
  for (const Ref<Stick>& stick : Game()._listStick) {
    std::vector<int>& levels = stacks.emplace_back();
    for (const Ref<Fruit>& fruit : stick->Group()._listFruit) levels.push_back(fruit->GetLevel());
  }
  return stacks;
}

// The waiting row in stick order: the fruit at index i drops onto stick i. It is empty while no
// row is showing.
std::vector<int> Row() {
  std::vector<int> row;
  for (const Ref<Fruit>& fruit : Game()._fallGroup._listFruit) row.push_back(fruit->GetLevel());
  return row;
}

// Where a player taps a stick: on its column, a little above the stand.
Vec2 StickOnScreen(int stick) {
  const Stick& it = *Game()._listStick.at(stick);
  return Camera::Main()->WorldToScreen(it.GetFirstPosition() + Vec3(0, 2, 0));
}

// A held group counts as unsettled, so a wait made between lifting and dropping would not end by
// itself. Fruits are checked for movement and for merging, as both can still change what the board
// holds.
bool IsSettled() {
  const LevelManager& game = Game();
  if (game.isStopTouch || game.HoldFruitGroup.Count() > 0) return false;
  for (const Ref<Stick>& stick : game._listStick) {
    for (const Ref<Fruit>& fruit : stick->Group()._listFruit) {
      if (fruit->IsMoving() || fruit->isMerging) return false;
    }
  }
  return true;
}

// A finished game also ends the wait, since a lost or won board need not come to rest.
void AwaitSettled(Player& player) {
  player.Await(
      "the fruits to settle", [] { return IsSettled() || Game().IsDone(); }, 4);
}

// The first tap lifts the top run and the second drops it; naming the same stick twice puts the
// run back.
void Move(Player& player, int from, int to) {
  player.TapLikeAPerson(StickOnScreen(from));
  player.TapLikeAPerson(StickOnScreen(to));
  AwaitSettled(player);
}

// ---- What a move would do, as a player works it out.

struct Outcome {
  Stacks after;
  int gain = 0;  // for each merge, three to the power of the level made
  // Stays at -1 when the move merges nothing, as 0 is a real level.
  int best = -1;
};

// Repeats until the top run is shorter than three, because a merge can complete another run
// beneath it. {1, 1, 0, 0, 0} becomes {1, 1, 1} for a gain of 3, then {2} for 9 more, 12 in all.
// An empty stack has a run of 0 and returns at once.
void Settle(std::vector<int>& stack, Outcome& outcome) {
  for (;;) {
    const int top = Count(stack);
    int run = 0;
    while (run < top && stack[top - 1 - run] == stack.back()) ++run;
    if (run < 3) return;
    const int made = stack.back() + 1;
    // The whole run goes, however long, and a single fruit takes its place: four alike make one,
    // not two.
    stack.resize(top - run);
    stack.push_back(made);
    outcome.gain += static_cast<int>(std::pow(3, made));
    outcome.best = std::max(outcome.best, made);
  }
}

// Takes the sticks by value and so changes only its own copy. The source must not be empty, as its
// top fruit decides what is lifted; GreedyMove skips empty sticks for that reason.
Outcome Try(Stacks stacks, int from, int to, const std::vector<int>& row) {
  Outcome outcome;
  std::vector<int>& source = stacks[from];
  const int level = source.back();
  int run = 0;
  while (!source.empty() && source.back() == level) source.pop_back(), ++run;
  stacks[to].insert(stacks[to].end(), run, level);
  Settle(stacks[to], outcome);
  // The row falls after the move has settled, one fruit to a stick, and each may start merges of
  // its own. With an empty row nothing happens here.
  for (int i = 0; i < Count(row) && i < Count(stacks); ++i) {
    stacks[i].push_back(row[i]);
    Settle(stacks[i], outcome);
  }
  outcome.after = std::move(stacks);
  return outcome;
}

double Worth(const Outcome& outcome) {
  double worth = 10.0 * outcome.gain;
  for (const std::vector<int>& stack : outcome.after) {
    const int height = Count(stack);
    // An overfull stick loses the game, so its score lies far below any ordinary board, yet above
    // GreedyMove's starting value. A losing move is thus still returned when there is no other.
    if (height > LevelHelper::MaxFruitsInStick) return -1e9;
    // The square makes one tall stick dearer than two low ones: heights 4 and 4 cost 64, heights 8
    // and 0 cost 128.
    worth -= 2.0 * height * height;
    if (height == LevelHelper::MaxFruitsInStick) worth -= 150;
    // Equal neighbours earn more the higher their level, as a pair of level 2 gives 6 + 6 = 12,
    // while each unequal pair costs 8. This steers the player towards stacks that can still merge.
    for (int i = 1; i < height; ++i) worth += stack[i] == stack[i - 1] ? 6 + 3 * stack[i] : -8;
  }
  return worth;
}

// The move to another stick that leaves the best board, counting the faded row if it is about to drop.
std::pair<int, int> GreedyMove() {
  const Stacks stacks = Read();
  // The row counts only when this very move would make it drop; otherwise an empty one is passed
  // on.
  const std::vector<int> row =
      Game().turnCounter + 1 == LevelManager::kTurnsToDropRow ? Row() : std::vector<int>{};
  std::pair<int, int> best{-1, -1};
  double bestWorth = -1e18;
  for (int from = 0; from < Count(stacks); ++from) {
    if (stacks[from].empty()) continue;
    for (int to = 0; to < Count(stacks); ++to) {
      if (to == from) continue;
      const double worth = Worth(Try(stacks, from, to, row));
      // Only a strictly better board replaces the choice, so among equals the first pair found
      // wins. If every stick is empty, the pair stays at -1.
      if (worth > bestWorth) bestWorth = worth, best = {from, to};
    }
  }
  return best;
}

int BestOnBoard() {
  int best = 0;
  for (const std::vector<int>& stack : Read()) {
    for (const int level : stack) best = std::max(best, level);
  }
  return best;
}

// Greedy moves until the level is decided, `enough` holds, or `turns` have been made.
void Merge(Player& player, const std::function<bool()>& enough, int turns) {
  AwaitSettled(player);
  for (int turn = 0; turn < turns && !Game().IsDone() && !enough(); ++turn) {
    const auto [from, to] = GreedyMove();
    // Leaves only this function on failure; the caller goes on to its own checks.
    ASSERT_GE(from, 0) << "every stick is empty";
    Move(player, from, to);
    if (turn == 12) player.Snap("merging");
  }
}

void MergeToTheGoal(Player& player) {
  Merge(
      player, [] { return false; }, 400);
  // Done covers a loss as well as a win, so this shows only that the level was decided. Which way
  // it went has to be read from the screen that follows.
  ASSERT_TRUE(Game().IsDone());
}

void MergeToLevelFour(Player& player) {
  Merge(
      player, [] { return BestOnBoard() >= 4; }, 300);
  EXPECT_FALSE(Game().IsDone()) << "the greedy merger lost first";
  EXPECT_GE(BestOnBoard(), 4);
  EXPECT_GE(Store::GetInt(LevelManager::kHighscoreKey), 4);
}

// Everything onto the first stick, a run that would merge there last.
void PileOnOne(Player& player) {
  AwaitSettled(player);
  for (int turn = 0; turn < 80 && !Game().IsDone(); ++turn) {
    const Stacks stacks = Read();
    int from = -1;
    for (int stick = 1; stick < Count(stacks); ++stick) {
      if (stacks[stick].empty()) continue;
      const bool merges = !stacks[0].empty() && stacks[0].back() == stacks[stick].back();
      // Takes the first stick whose top differs from that of stick 0, because a matching one could
      // merge there and lower the pile. A matching stick is kept only as a fallback, for when no
      // other has fruit.
      if (from < 0 || !merges) from = stick;
      if (!merges) break;
    }
    ASSERT_GE(from, 0);
    Move(player, from, 0);
  }
  ASSERT_TRUE(Game().IsDone());
  EXPECT_GT(Read()[0].size(), LevelHelper::MaxFruitsInStick);
}

void WaitForTheClock(Player& player) {
  AwaitSettled(player);
  Move(player, 0, 1);
  // The remaining time is read after the move has settled, and the extra half second carries the
  // wait past its end.
  player.Wait(Game().kit->missionTime->numTimeNow + 0.5f);
  EXPECT_TRUE(Game().IsDone());
}

const bool kHasBot = RegisterBot({.levels = {LVL_CANDY_CHINA},
                                  .winChallenge = MergeToTheGoal,
                                  .loseChallenge = WaitForTheClock,
                                  .playNormal = MergeToLevelFour,
                                  .loseNormal = PileOnOne});

// ---- Rules, on boards laid out by hand.

void Lay(const Stacks& stacks) {
  LevelManager& game = Game();
  for (int i = 0; i < Count(game._listStick); ++i) {
    FruitGroup& group = game._listStick[i]->Group();
    // The fruits are despawned while the group still lists them; after Clear they could no longer
    // be reached from here.
    for (const Ref<Fruit>& fruit : group._listFruit) fruit->DeSpawn();
    group.Clear();
    // Sticks beyond the ones given are laid empty, so a short list still replaces the whole board.
    for (const int level : i < Count(stacks) ? stacks[i] : std::vector<int>{}) {
      Fruit& fruit = game.GetNewFruit();
      fruit.SetLevel(level);
      fruit.Fade(false);
      group.AddFruit(fruit);
    }
    game._listStick[i]->UpdatePosition(true);
  }
}

void Start(Player& player, TypeLevelPlay mode) {
  player.Level(LVL_CANDY_CHINA, mode);
  AwaitSettled(player);
}

TEST(FruitsOnSticks, EveryStickStartsWithTwoOnesAndTheFirstRowHoldsOnlyOnesAndTwos) {
  Player player;
  Start(player, TypeLevelPlay::NORMAL);
  for (const Ref<Stick>& stick : Game()._listStick) {
    ASSERT_EQ(stick->Group().Count(), 2);
    for (const Ref<Fruit>& fruit : stick->Group()._listFruit) EXPECT_EQ(fruit->textLevel->text, "1");
  }
  // Sets the counter apart from the taps: only a run that lands on another stick makes a turn, so
  // the count of four below starts with the next move.
  Move(player, 0, 0);  // back onto its own stick: no turn
  EXPECT_EQ(Game().turnCounter, 0);
  Move(player, 0, 1);
  EXPECT_EQ(Read()[1], std::vector<int>{1}) << "four ones make one two";
  Move(player, 2, 3);
  EXPECT_TRUE(Row().empty());
  Move(player, 4, 0);
  EXPECT_EQ(Count(Row()), 5) << "the row shows after the third turn";
  for (const int level : Row()) EXPECT_LT(level, 2);
  // Copied before the fourth turn, as the row is emptied when it drops.
  const std::vector<int> row = Row();
  Move(player, 0, 4);
  player.Wait(0.6f);
  AwaitSettled(player);
  EXPECT_EQ(Game().turnCounter, 0);
  EXPECT_TRUE(Row().empty()) << "and drops after the fourth";
  // Stick 1 held the single merged fruit and now has its row fruit on top. Stick 2 was emptied in
  // the second turn, so its row fruit lies there alone.
  EXPECT_EQ(Read()[1].back(), row[1]);
  EXPECT_EQ(Read()[2], std::vector<int>{row[2]});
}

// Merges, chains and the overflow, from the drop of a run onto a laid-out stack.
TEST(FruitsOnSticks, ARunDroppedOnAStackMergesChainsOrOverflows) {
  struct Case {
    std::string what;
    std::vector<int> onto, lifted;
    std::vector<int> after;
    bool loses;
  };
  // Overflow is judged after merging. In the fourth case eight fruits end in three of level 0,
  // which become one of level 1 and leave six. In the last the dropped 0 lands on a 3, nothing
  // merges, and eight remain.
  const std::vector<Case> cases = {
      {"three alike merge", {0, 1, 1}, {1}, {0, 2}, false},
      {"a merge makes a second run of three", {1, 1, 0, 0}, {0}, {2}, false},
      {"four alike make one, not two", {2, 0, 0, 0}, {0}, {2, 1}, false},
      {"eight with a run of three on top merge", {5, 4, 3, 2, 1, 0, 0}, {0}, {5, 4, 3, 2, 1, 1}, false},
      {"eight without one lose", {5, 4, 3, 2, 1, 0, 3}, {0}, {5, 4, 3, 2, 1, 0, 3, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Player player;
    Start(player, TypeLevelPlay::NORMAL);
    // The stack under test lies on stick 0 and the run to drop on stick 1, which the move below
    // names in that order.
    Lay({c.onto, c.lifted, {}, {}, {}});
    Move(player, 1, 0);
    player.Wait(0.5f);
    EXPECT_EQ(Read()[0], c.after);
    EXPECT_EQ(Game().IsDone(), c.loses);
    if (c.loses) {
      player.AwaitLose(3);
      EXPECT_EQ(Game()._listStick[0]->Group().GetFruit(0)._renderer->color, Color(1, 0, 0, 1));
    }
  }
}

TEST(FruitsOnSticks, ALiftTakesTheWholeTopRunAndAStickOfSevenWarns) {
  Player player;
  Start(player, TypeLevelPlay::NORMAL);
  // Stick 0 ends in two alike and stick 1 in a single fruit, so the lifts must take two and one.
  // Stick 2 holds six fruits with no equal neighbours and a 1 on top, so the 0 dropped there stays
  // as the seventh.
  Lay({{0, 1, 1}, {1, 0}, {3, 2, 1, 3, 2, 1}, {}, {}});
  player.TapLikeAPerson(StickOnScreen(0));
  EXPECT_EQ(Game().HoldFruitGroup.Count(), 2);
  player.TapLikeAPerson(StickOnScreen(3));
  AwaitSettled(player);
  player.TapLikeAPerson(StickOnScreen(1));
  EXPECT_EQ(Game().HoldFruitGroup.Count(), 1);
  player.TapLikeAPerson(StickOnScreen(2));  // a seventh fruit
  AwaitSettled(player);
  EXPECT_EQ(Read()[2].size(), 7u);
  EXPECT_FALSE(Game().IsDone());
  EXPECT_FALSE(Game().isTouchNew) << "the warning has been given for this lift";
  player.Wait(0.3f);
  EXPECT_EQ(Game()._listStick[2]->Group().GetFruit(0)._renderer->color, Color(1, 0, 0, 1)) << "it blinks";
  player.Wait(1);
  EXPECT_EQ(Game()._listStick[2]->Group().GetFruit(0)._renderer->color, kWhite);
}

// While a merge flies into a stack, its top fruit is the merge's, and a lift from under it is refused.
TEST(FruitsOnSticks, AStickCannotBeLiftedFromWhileAMergeFliesIntoIt) {
  Player player;
  Start(player, TypeLevelPlay::NORMAL);
  // Dropping the 0 makes three alike above the 2, so the merge leaves {2, 1}.
  Lay({{2, 0, 0}, {0}, {}, {}, {}});
  player.TapLikeAPerson(StickOnScreen(1));
  player.Tap(StickOnScreen(0));
  player.Await(
      "the merge", [] { return Game()._listStick[0]->Group().IsMerging(); }, 1);
  player.Tap(StickOnScreen(0));
  EXPECT_EQ(Game().HoldFruitGroup.Count(), 0);
  AwaitSettled(player);
  // The parentheses around the vector keep the comma within its braces from splitting the macro's
  // arguments.
  EXPECT_EQ(Read()[0], (std::vector<int>{2, 1}));
  player.TapLikeAPerson(StickOnScreen(0));
  EXPECT_EQ(Game().HoldFruitGroup.Count(), 1) << "once it has landed, the stick lifts again";
}

TEST(FruitsOnSticks, AStoredBestOutOfRangeShowsAsTheFirstAndIsBeaten) {
  // Both values are stored before the game starts. Each must count as level 0, shown as 1, so that
  // the first merge to level 1 beats it and the label moves to 2.
  for (const int stored : {-3, 99}) {
    SCOPED_TRACE(stored);
    Player player([stored] { Store::SetInt(LevelManager::kHighscoreKey, stored); });
    Start(player, TypeLevelPlay::NORMAL);
    EXPECT_EQ(Game().txtHighscore->text, "1");
    Lay({{0, 0}, {0}, {}, {}, {}});
    Move(player, 1, 0);
    EXPECT_EQ(Store::GetInt(LevelManager::kHighscoreKey), 1);
    EXPECT_EQ(Game().txtHighscore->text, "2");
  }
}

TEST(FruitsOnSticks, MakingTheGoalWinsAndTheBestIsKeptInFreePlay) {
  {
    Player player([] { Store::SetInt(LevelManager::kHighscoreKey, 3); });
    Start(player, TypeLevelPlay::NORMAL);
    EXPECT_EQ(Game().txtHighscore->text, "4");
    // Three fruits of level 3 make one of level 4, which beats the stored 3 and is shown as 5.
    Lay({{3, 3}, {3}, {}, {}, {}});
    Move(player, 1, 0);
    EXPECT_EQ(Store::GetInt(LevelManager::kHighscoreKey), 4);
    EXPECT_EQ(Game().txtHighscore->text, "5");
    EXPECT_FALSE(Game().IsDone()) << "free play goes on";
  }
  // The first player has ended with the block above, so the challenge starts in a game of its own.
  Player player;
  Start(player, TypeLevelPlay::CHALLENGE);
  const int target = Game().numTarget;
  EXPECT_THAT(target, testing::AnyOf(3, 4));
  EXPECT_EQ(Game().textTarget->text, std::to_string(target + 1));
  Lay({{target - 1, target - 1}, {target - 1}, {}, {}, {}});
  Move(player, 1, 0);
  EXPECT_TRUE(Game().IsDone());
  player.AwaitWin(3);
}

// A merge that lands after the clock or after a loss has decided the level changes nothing.
TEST(FruitsOnSticks, AGoalMadeAfterTheTimeOutOrALossDoesNotWin) {
  for (const bool timesOut : {true, false}) {
    SCOPED_TRACE(timesOut ? "time-out" : "loss");
    Player player;
    Start(player, TypeLevelPlay::CHALLENGE);
    const int target = Game().numTarget;
    // Sticks 0 and 1 together are one move short of the goal. Stick 2 holds seven fruits that
    // alternate, so the 1 from stick 3 makes an eighth without a merge and loses the game.
    Lay({{target - 1, target - 1}, {target - 1}, {0, 1, 0, 1, 0, 1, 0}, {1}, {}});
    if (timesOut) {
      Game().kit->missionTime->numTimeNow = 0.1f;
      player.Wait(0.3f);
    } else {
      Move(player, 3, 2);  // eight on a stick
    }
    ASSERT_TRUE(Game().IsDone());
    player.TapLikeAPerson(StickOnScreen(1));
    EXPECT_EQ(Game().HoldFruitGroup.Count(), 0) << "taps have ended";
    // Raises the fruit from one below the target to the target itself, without a tap, as taps no
    // longer work at this point.
    Game()._listStick[0]->Group().GetFruit(0).LevelUp();  // as a late merge would
    player.AwaitLose(3);
    // Waits on after the loss, so that a win arriving late would still be seen.
    player.Wait(2);
    EXPECT_FALSE(Player::IsShowing("UIGameWin"));
  }
}

TEST(FruitsOnSticks, TheCameraIsTheGamesInPlayAndTheShellsAfter) {
  Player player;
  Start(player, TypeLevelPlay::NORMAL);
  EXPECT_FLOAT_EQ(Camera::Main()->size, 10 * Pelquin::CameraSize::Stretch());
  EXPECT_EQ(Camera::Main()->Owner().WorldPosition(), Vec3(0, 1, -10));
  // Moved off its place on purpose, so that the last check passes only if leaving the game puts
  // the camera back.
  Camera::Main()->Owner().At(2, 3, -10);
  player.Home();
  player.Wait(2);
  EXPECT_EQ(Camera::Main()->size, Pelquin::CameraSize::kShell);
  EXPECT_EQ(Camera::Main()->Owner().WorldPosition(), Pelquin::CameraSize::kShellPlace);
}

// Tunes the clock: the greedy merger reaches the goal in time with nearly every draw of luck.
TEST(FruitsOnSticks, TheGreedyMergerMakesTheGoalInTimeNearlyAlways) {
  constexpr int kRuns = 20;
  Player player;
  int won = 0;
  for (int run = 1; run <= kRuns; ++run) {
    // Each run has its own fixed seed, 2001 to 2020, so the draws differ between runs but repeat
    // from one test run to the next. It is set before the level starts, so the level's first draws
    // follow it too.
    Random::Seed(2000 + run);
    player.Level(LVL_CANDY_CHINA, TypeLevelPlay::CHALLENGE);
    MergeToTheGoal(player);
    player.Await("the end", [] { return Player::IsShowing("UIGameWin") || Player::IsShowing("UIGameLose"); });
    won += Player::IsShowing("UIGameWin") ? 1 : 0;
  }
  // Allows one loss in the twenty runs.
  EXPECT_GE(won, kRuns - 1);
}

}  // namespace
}  // namespace Tobrask::Game9
