/*
 * Drives the block puzzle through a simulated player, on an 8 by 8 board. The helpers stack up:
 * screen navigation and carrying a shape at the bottom, a greedy choice of move above them, and
 * whole games on top, two of which are also registered as a bot. Each fixture test starts inside
 * the level on the main screen; most then write a saved game and open its mode, so that board,
 * shapes, clock and move count are known. The waits are part of the checks, since moves, endings
 * and clears play out over time.
 */
#include "core/game_manager.h"
#include "engine/render/renderer.h"
#include "minigames/puzzles/block_puzzle/audio.h"
#include "minigames/puzzles/block_puzzle/game_controller.h"
#include "minigames/puzzles/block_puzzle/game_play.h"
#include "minigames/puzzles/block_puzzle/stack_manager.h"
#include "tests/support/bot.h"

namespace BlockPuzzle {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;

// Ids that both shape lists share.
constexpr int kDot = 0, kDomino = 1, kFourAcross = 5, kBigSquare = 10;

GamePlay& Game() { return Player::The<GamePlay>(); }
// Turns false as soon as an ending begins, though the GamePlay screen may still be up. The screen
// is asked about first, so Game() is not looked up when that screen is away.
bool IsPlaying() { return Player::IsShowing("GamePlay") && !Game().IsEnding(); }
std::string TopScreen() { return Player::The<StackManager>().Peek(); }
// Reads the board's own state, not the pictures on it, so a block that is still fading no longer
// counts. Bombs count as filled.
int FilledCells() {
  return std::ranges::count_if(Game().blockGrid,
                               [](const Block& b) { return Game().board[b.place].isFilled; });
}

// Waits out the input gate and the screens' animations.
void Click(Player& player, std::string_view path) {
  player.ClickWhenReady(path);
  player.Wait(0.4f);
}

void Back(Player& player) {
  player.Press(Key::Back);
  player.Wait(0.4f);
}

// Must be called from the main screen. A mode's own help is closed here, but Help-Classic, the
// hand's hint, is left up: it goes away when a shape is touched, and some tests look at it first.
void StartMode(Player& player, GameMode mode) {
  Click(player, "MainScreen/btnPlay");
  player.Wait(0.6f);
  player.Snap("modes");
  Click(player, fmt::format("btn{}", ModeName(mode)));
  player.Wait(1.5f);
  if (!TopScreen().starts_with("Help") || TopScreen() == "Help-Classic") return;
  player.Snap(TopScreen());
  Click(player, TopScreen() + "/btnClose");
}

// Picks the shape up and holds its first block over the cell.
void Carry(Player& player, const ShapeInfo& shape, Place to, float seconds = 0.3f) {
  player.Down(Player::MiddleOf(shape.Owner()));
  player.Move(Input::Position() + Vec2(0, 40));
  // Measured after the pickup, from where the first block now is, so any shift the shape made on
  // being lifted is already accounted for.
  const Vec2 way = Player::MiddleOf(Game().BlockOf(to).Owner()) - Player::MiddleOf(shape.firstBlock);
  player.Glide(Input::Position() + way, seconds);
}

// `container` counts the shapes still on offer, from the front. They close up after each move, so
// what was at 1 is at 0 once the first is gone. An index past the end throws.
void Put(Player& player, int container, Place to) {
  Carry(player, *Game().spawner->Shapes().at(container), to);
  player.Up();
  player.Wait(0.7f);
}

// Plays the move that clears most and otherwise packs tightest or, when `careless`, the opposite.
void Move(Player& player, bool careless) {
  // Tries each shape at each cell on a copy of the board; no targets means that it does not fit
  // there. If nothing fits, bestShape stays null and only the waits happen.
  const ShapeInfo* bestShape = nullptr;
  Place bestPlace;
  int best = INT_MIN;
  for (const ShapeInfo* shape : Game().spawner->Shapes()) {
    for (const Block& block : Game().blockGrid) {
      Board after = Game().board;
      const std::vector<Place> targets = after.Targets(shape->ShapeBlocks, block.place);
      if (targets.empty()) continue;
      // Each target adds its row's filled cells, counted as the shape goes in. A domino laid
      // across a row that holds 3 blocks gives 4 + 5 = 9, and across an empty row 1 + 2 = 3, so
      // fuller rows win.
      int worth = 0;
      for (const Place place : targets) {
        after.Fill(place, 0);
        for (const Place other : after.Row(place.rowID)) worth += after[other].isFilled;
      }
      // Lines are counted once the whole shape is in, at 100 each. The careless sign makes the
      // worth negative, so lines are then shunned and the tests for 100 below never pass.
      worth = (worth + 100 * after.FullLinesThrough(targets).Total()) * (careless ? -1 : 1);
      if (worth > best) std::tie(best, bestShape, bestPlace) = std::tuple(worth, shape, block.place);
    }
  }
  if (bestShape) {
    Carry(player, *bestShape, bestPlace);
    if (best >= 100) player.Snap("preview");
    player.Up();
  }
  player.Wait(0.3f);
  if (best >= 100) player.Snap("clearing");
  player.Wait(0.4f);
}

void PlayToAnEnding(Player& player) {
  // Eight good moves come first, to earn some score, and then bad ones fill the board. The limit
  // of 300 stops a game that will not end, but the fatal assertion leaves just this function; the
  // caller runs on.
  for (int move = 0; IsPlaying(); ++move) {
    ASSERT_LT(move, 300);
    Move(player, move >= 8);
  }
}

void AwaitRescue(Player& player) {
  player.Await(
      "the rescue", [] { return Player::IsShowing("Rescue"); }, 70);
  player.Wait(0.4f);
}

void KeepGoing(Player& player) {
  AwaitRescue(player);
  player.Snap("rescue");
  player.ClickWhenReady("Rescue/btnKeepGoing");
  player.Wait(1.3f);
}

// In classic mode one rescue is granted, so the first ending leads to the rescue screen and the
// second to GameOver. A finished game must leave no save behind, or the next visit would resume
// it.
void PlayToGameOver(Player& player) {
  StartMode(player, GameMode::CLASSIC);
  player.Wait(2);
  player.Snap("hand");
  PlayToAnEnding(player);
  player.Wait(0.5f);
  player.Snap("alert");
  KeepGoing(player);
  PlayToAnEnding(player);
  player.Wait(1.5f);
  ASSERT_EQ(TopScreen(), "GameOver");
  EXPECT_GT(Store::GetInt("BestScore_CLASSIC"), 1800);
  EXPECT_EQ(Player::TextOf("GameOver/txtScore"), std::to_string(Store::GetInt("BestScore_CLASSIC")));
  EXPECT_EQ(Player::TextOf("GameOver/txtCoinBalance"), "110");
  EXPECT_FALSE(Store::Has("GameProgressCLASSIC"));
}

// The filling stops at 32 cells, half of the 64, or sooner after 12 moves or at an ending. That
// gives the snapshot a busy board and leaves the good moves after it lines to work on.
void PlayAFewMoves(Player& player) {
  StartMode(player, GameMode::CHALLENGE);
  // Carelessly at first, which fills the board.
  for (int move = 0; move < 12 && IsPlaying() && FilledCells() < 32; ++move) Move(player, move >= 2);
  player.Wait(0.5f);
  player.Snap("play");
  for (int move = 0; move < 3 && IsPlaying(); ++move) Move(player, false);
  EXPECT_GT(Game().scoreManager->GetScore(), 0);
}

// Registration happens as this constant is initialised, before the tests run, so nothing has to
// call it.
const bool kHasBot =
    RegisterBot({.levels = {LVL_BLOCKPUZZLE}, .playNormal = PlayToGameOver, .playChallenge = PlayAFewMoves});

struct BlockPuzzleGame : testing::Test {
  // `player` is declared last but is built before this body runs, so Enter can use it. The flag
  // keeps the hand's hint away; tests about the hint erase it and start a mode again.
  BlockPuzzleGame() {
    Store::SetInt("isBasicHelpShown", 1);
    Enter();
  }

  void Enter() { player.Level(LVL_BLOCKPUZZLE, TypeLevelPlay::NORMAL); }

  // Starts from a saved game. In `rows`, '#' is a block and a digit a bomb; missing rows are empty.
  void Resume(GameMode mode, std::vector<std::string> rows, std::vector<int> shapes, int seconds = 60,
              int moves = 0) {
    // Each string in `rows` must have 8 characters, as the columns index it unchecked. A digit
    // becomes the bomb's counter, so '7' gives 7 moves. Score and rescues are not set, and the
    // game starts with their defaults.
    Board board(8, 8);
    for (int row = 0; row < Count(rows); ++row) {
      for (const Place place : board.Row(row)) {
        const char mark = rows[row][place.columnID];
        if (mark == '#') board.Fill(place, kDot);
        if (std::isdigit(mark)) board.PutBomb(place, mark - '0');
      }
    }
    const PreviousSessionData saved{.currentMode = mode,
                                    .board = board,
                                    .shapeInfo = shapes,
                                    .remainingTime = seconds,
                                    .movesCount = moves};
    // The save has to be in the store before the mode is opened, because it is read then. If it
    // cannot be written, value() throws and the test fails here rather than on a wrong board.
    Store::SetString(fmt::format("GameProgress{}", ModeName(mode)),
                     WriteSavedGame(saved, Baked::Read("BoardTemplate.xml")).value());
    StartMode(player, mode);
  }

  Player player;
};

TEST_F(BlockPuzzleGame, EveryModeIsPlayedToARescue) {
  for (const GameMode mode : kGameModes) {
    SCOPED_TRACE(ModeName(mode));
    StartMode(player, mode);
    EXPECT_EQ(Player::IsShowing("timeSlider"), HasTimer(mode));
    PlayToAnEnding(player);
    player.Snap(ModeName(mode));
    AwaitRescue(player);
    Click(player, "Rescue/btnNoThanks");
    // Declining the rescue leaves the level altogether, so the next mode needs a fresh Enter. With
    // the save gone too, it cannot pick up a lost game.
    EXPECT_FALSE(Pelquin::GameManager::Instance()->LevelScene());
    EXPECT_FALSE(Store::Has(GameController::ModeKey("GameProgress")));
    Enter();
  }
}

TEST_F(BlockPuzzleGame, AShapeGoesBackUnlessItFitsAndTheOthersCloseUp) {
  Resume(GameMode::CLASSIC, {"#......."}, {kBigSquare, kDot, kDomino});
  // The first cell is taken. At {6, 3} the 3 by 3 square would need rows 6 to 8, and the last row
  // is 7.
  for (const Place refused : {Place{0, 0}, {6, 3}}) Put(player, 0, refused);
  player.TapLikeAPerson(Game().spawner->Shapes()[0]->Owner());
  player.Wait(0.5f);
  EXPECT_EQ(FilledCells(), 1);
  EXPECT_EQ(Game().spawner->Shapes()[0]->Owner().Position(), Vec3(0));

  Put(player, 0, {5, 5});
  // Nine cells at 10 points each. Below, -1 marks the container left empty at the end, after the
  // other two shapes moved forward.
  EXPECT_EQ(Player::TextOf("txtScore"), "90");
  EXPECT_THAT(Game().spawner->GetAllOnBoardShapeNames(), ElementsAre(kDot, kDomino, -1));
  // The domino, at 1, goes first, so the dot is still at 0 for the next line. Using up the last
  // shape brings three new ones.
  Put(player, 1, {3, 0});
  Put(player, 0, {4, 0});
  EXPECT_EQ(Count(Game().spawner->Shapes()), 3);
}

TEST_F(BlockPuzzleGame, AQuickSecondMoveLeavesTheFirstAlone) {
  Resume(GameMode::CLASSIC, {"#######."}, {kDot, kDot, kBigSquare});
  Carry(player, *Game().spawner->Shapes()[0], {0, 7});
  player.Up();
  // No time for the glide, unlike in Put, so the second dot is in hand while the first one's line
  // is still vanishing.
  Carry(player, *Game().spawner->Shapes()[0], {4, 4}, 0);
  player.Wait(0.05f);
  // Onto the line that is still vanishing.
  player.Move(Input::Position() + Player::MiddleOf(Player::Get("Block-0-6")) -
              Player::MiddleOf(Player::Get("Block-4-4")));
  player.Up();
  player.Wait(1);
  EXPECT_EQ(Game().scoreManager->GetScore(), 110 + 10);
  for (const Block& block : Game().blockGrid) {
    EXPECT_EQ(static_cast<bool>(block.blockImage->sprite), block.place == (Place{0, 6}))
        << block.Owner().name;
  }
}

TEST_F(BlockPuzzleGame, ALineThatIsStillClearingMakesRoom) {
  // Only with the top row and the left column gone is there room for four in a row.
  Resume(GameMode::TIMED,
         {".#######", "####.#..", "####.#..", "#.######", "##.#####", "###.####", "#####.##", "######.#"},
         {kDot, kFourAcross}, 12);
  const float before = Game().timeSlider->timeRemaining;
  Put(player, 0, {0, 0});
  EXPECT_TRUE(IsPlaying());
  // Put takes 0.3 s to glide and 0.7 s to wait, which costs 1 s. The dot completes the top row and
  // the left column at once, and each line gives back 5 s, a net gain of 9.
  EXPECT_NEAR(Game().timeSlider->timeRemaining, before - 1 + 2 * 5, 0.25f);
}

TEST_F(BlockPuzzleGame, ABombIsRescuedOnceAndThenEndsTheGame) {
  Store::SetInt("BestScore_BLAST", 5000);
  Resume(GameMode::BLAST, {"1......7"}, {kDot, kDot, kDot});
  EXPECT_EQ(Player::TextOf("txtBestScore"), "5,000");
  Put(player, 0, {7, 0});
  // Here a used shape is replaced at once, where classic mode waits until all three are gone.
  EXPECT_EQ(Count(Game().spawner->Shapes()), 3);
  AwaitRescue(player);
  EXPECT_EQ(Player::TextOf("Rescue/txtTitle"), "Bomb counter zero");
  KeepGoing(player);
  EXPECT_EQ(Player::TextOf("Block-0-0/txtCounter"), "3");
  EXPECT_EQ(Player::TextOf("Block-0-7/txtCounter"), "5");

  // Three moves run the rescued bomb from 3 down to 0. This second ending goes to GameOver with no
  // further rescue, and the lower score leaves the best one as it was.
  Put(player, 0, {7, 1});
  Put(player, 0, {7, 2});
  Put(player, 0, {2, 2});
  player.Wait(0.5f);
  EXPECT_EQ(Player::TextOf("GameOver/txtBestScore"), "5000");
  Click(player, "GameOver/btnReplay");
  EXPECT_EQ(FilledCells(), 0);
}

TEST_F(BlockPuzzleGame, ABombOnTheLastFreeSpotIsADeadEnd) {
  // Only the top row has room for a bomb, or for the domino. The fifth move brings a bomb.
  Resume(GameMode::BLAST,
         {"..######", "##.#####", "###.####", "####.###", "#####.##", "######.#", "#######.", "#.##.###"},
         {kDot, kDomino, kDomino}, 60, 4);
  // Four moves are saved, so this is the fifth. Its bomb lands in the top row, the one place with
  // two free cells side by side, and the dominoes no longer fit.
  Carry(player, *Game().spawner->Shapes()[0], {7, 1});
  player.Up();
  player.Wait(0.2f);
  // The newly dealt shape might fit somewhere and keep the game alive, so it must go before the
  // dead end is looked for, which happens between 0.5 and 0.7 s after the drop.
  Game().spawner->Shapes().back()->Owner().DestroyNow();  // whatever luck has just dealt
  player.Wait(0.3f);
  EXPECT_TRUE(IsPlaying());
  player.Wait(0.2f);
  EXPECT_FALSE(IsPlaying());
}

TEST_F(BlockPuzzleGame, TimeStandsStillUnderEveryScreenAndRunsOutAsOftenAsItLikes) {
  Resume(GameMode::TIMED, {}, {}, 5);
  EXPECT_EQ(Store::GetInt("isHelpShown_TIMED"), 1);
  Back(player);
  player.Snap("paused");
  const float paused = Game().timeSlider->timeRemaining;
  // StartMode alone waits 1.5 s under the help screen, so more than 3.5 of the 5 s can be left
  // only if the clock stood still there too.
  EXPECT_GT(paused, 3.5f);
  player.Wait(10);
  EXPECT_EQ(Game().timeSlider->timeRemaining, paused);
  Back(player);

  player.Await("the time-out", [] { return Game().IsEnding(); });
  // A pause during the alert must not set the clock going again.
  Back(player);
  Back(player);
  for (int rescue = 1; rescue <= 2; ++rescue) {
    KeepGoing(player);
    EXPECT_EQ(Game().TotalRescueDone, rescue);
    // KeepGoing returns 1.3 s after its click, and the tolerance leaves room for that. Unlike
    // classic mode, this one grants a second rescue.
    EXPECT_NEAR(Game().timeSlider->timeRemaining, 29, 1);
  }
}

TEST_F(BlockPuzzleGame, TheRescuesAdLeavesNoEndingForTheNextGame) {
  Resume(GameMode::TIMED, {}, {}, 2);
  AwaitRescue(player);
  Clock::Advance(600);
  // The ad now stays up until CloseAd, so the store can be examined beneath it.
  player.closesAds = false;
  player.ClickWhenReady("Rescue/btnKeepGoing");
  player.Await("the ad", Player::IsAdShowing);
  EXPECT_TRUE(Store::Has("GameProgressTIMED")) << "in case the game is closed meanwhile";
  player.CloseAd();
  player.Wait(1);
  Click(player, "btnPause");
  Click(player, "Paused/btnHome");
  // The game as the rescue left it.
  StartMode(player, GameMode::TIMED);
  player.Wait(1);
  EXPECT_TRUE(IsPlaying());
  EXPECT_NEAR(Game().timeSlider->timeRemaining, 30, 2);
}

TEST_F(BlockPuzzleGame, AGameClosedUnderItsRescuesAdComesBackRescued) {
  // The 24 blocks form a checkerboard over six rows, and the two empty rows below are too low for
  // a 3 by 3 square, so the game is at a dead end from the start.
  Resume(GameMode::CLASSIC, {"#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#", "#.#.#.#.", ".#.#.#.#"},
         {kBigSquare, kBigSquare, kBigSquare});
  AwaitRescue(player);
  Clock::Advance(600);
  player.closesAds = false;
  player.ClickWhenReady("Rescue/btnKeepGoing");
  player.Await("the ad", Player::IsAdShowing);
  // The app goes down with the ad still open, so the rescued board, its score and the rescue count
  // must have been saved before the ad is closed.
  player.Relaunch();
  player.Boot();
  Enter();
  StartMode(player, GameMode::CLASSIC);
  player.Wait(1.5f);
  EXPECT_TRUE(IsPlaying());
  EXPECT_EQ(Game().scoreManager->GetScore(), 1800);
  EXPECT_EQ(Game().TotalRescueDone, 1) << "one rescue in a game, closed or not";
  EXPECT_EQ(FilledCells(), 24 - 16);
}

TEST_F(BlockPuzzleGame, TheGameOutlastsAQuitButNotAReset) {
  Resume(GameMode::CHALLENGE, {"#..4...."}, {kDot, kBigSquare, kDomino}, 40, 7);
  // Loading a save removes it from the store, so the one that the relaunch finds was written
  // afterwards.
  EXPECT_FALSE(Store::Has("GameProgressCHALLENGE"));
  Put(player, 0, {5, 5});
  const std::vector<int> shapes = Game().spawner->GetAllOnBoardShapeNames();
  player.Relaunch();
  player.Boot();
  Enter();
  StartMode(player, GameMode::CHALLENGE);
  // The two saved cells and the new dot. The same move took the bomb from 4 to 3 and the move
  // count from 7 to 8.
  EXPECT_EQ(FilledCells(), 3);
  EXPECT_EQ(Player::TextOf("Block-0-3/txtCounter"), "3");
  EXPECT_EQ(Player::TextOf("txtScore"), "10");
  EXPECT_EQ(Game().MoveCount, 8);
  EXPECT_NEAR(Game().timeSlider->timeRemaining, 36, 1.5f);
  EXPECT_EQ(Game().spawner->GetAllOnBoardShapeNames(), shapes);

  App::Pause();
  App::Resume();
  EXPECT_THAT(Store::GetString("GameProgressCHALLENGE"), HasSubstr("<Score>10</Score>"));
  Click(player, "btnPause");
  Click(player, "btnReset");
  EXPECT_EQ(FilledCells(), 0);
  EXPECT_EQ(TopScreen(), "GamePlay");
}

TEST_F(BlockPuzzleGame, TheBackKeyWalksTheScreens) {
  const auto backTo = [&](std::string_view screen) {
    player.Snap(TopScreen());
    Back(player);
    EXPECT_EQ(TopScreen(), screen);
  };
  backTo("Quit-Confirm-Game");
  backTo("MainScreen");
  Click(player, "btnSettings");
  player.Snap("Settings");
  Click(player, "Settings/btnLanguage");
  // One press from the language screen passes over Settings and lands on the main screen.
  backTo("MainScreen");

  // The hand stays from game to game until a shape is touched, and then leaves the back key alone.
  Store::Erase("isBasicHelpShown");
  StartMode(player, GameMode::CLASSIC);
  Click(player, "btnPause");
  Click(player, "Paused/btnHome");
  StartMode(player, GameMode::TIMED);
  EXPECT_EQ(TopScreen(), "Help-Classic");
  Move(player, false);
  EXPECT_EQ(Store::GetInt("isBasicHelpShown"), 1);
  backTo("Paused");
  backTo("GamePlay");
  const float seconds = Game().timeSlider->timeRemaining;
  player.Wait(1);
  EXPECT_NEAR(Game().timeSlider->timeRemaining, seconds - 1, 0.11f);

  Click(player, "btnPause");
  Click(player, "Paused/btnHome");
  backTo("Quit-Confirm-Game");
  Click(player, "btnQuit");
  player.Wait(0.2f);
  EXPECT_TRUE(App::IsQuitting());
}

// Over the hand's hint a still of the game stands in for it, and the countdown, the shape shown and the hand
// are drawn live in front; once a shape is touched, the game is drawn again.
TEST_F(BlockPuzzleGame, TheHandsHintDimsAStillOfTheGameWithTheCountdownRunningInFront) {
  // Fill is gathered just for the 0.05 s between the two thresholds, 0 and infinity, and summed by
  // part of the path. A part that was not drawn has no entry, and reading it with [] gives 0.
  const auto drawn = [&] {
    Renderer::ExplainFillOver(0);
    player.Wait(0.05f);
    Renderer::ExplainFillOver(std::numeric_limits<float>::infinity());
    std::map<std::string, float> shares;
    for (const auto& [path, fill] : Renderer::TakeFillShares()) {
      for (const char* part : {"/town/", "/Help-Classic/shade", "/timeSlider/", "/handImage", "/Square-"})
        if (path.find(part) != std::string::npos) shares[part] += fill;
    }
    return shares;
  };
  Store::Erase("isBasicHelpShown");
  StartMode(player, GameMode::TIMED);
  player.Wait(2);
  ASSERT_EQ(TopScreen(), "Help-Classic");
  const float seconds = Game().timeSlider->timeRemaining;
  std::map<std::string, float> shares = drawn();
  // A screen, less what the opaque art in front of it hides.
  EXPECT_LE(shares["/Help-Classic/shade"], 1.01f);
  EXPECT_GT(shares["/Help-Classic/shade"], 0.85f);
  EXPECT_EQ(shares["/town/"], 0) << "the still stands in for it";
  for (const char* part : {"/timeSlider/", "/handImage", "/Square-"}) EXPECT_GT(shares[part], 0) << part;
  player.Wait(1);
  // The 1.05 s are the wait of 1 s and the 0.05 s spent inside drawn().
  EXPECT_NEAR(Game().timeSlider->timeRemaining, seconds - 1.05f, 0.11f) << "the countdown runs on";

  Move(player, false);
  EXPECT_NE(TopScreen(), "Help-Classic");
  shares = drawn();
  EXPECT_EQ(shares["/Help-Classic/shade"], 0);
  EXPECT_GT(shares["/town/"], 0.3f);
}

TEST_F(BlockPuzzleGame, TheGateLetsOneTapThroughAndIsOpenOnTheNextVisit) {
  // A plain click without the helper's wait, so the back key follows while the gate is still shut
  // and Settings stays open.
  player.Click("btnSettings");
  player.Press(Key::Back);
  EXPECT_EQ(TopScreen(), "Settings");
  player.Home();
  Enter();
  // Asked straight after entering, with no wait: a gate shut on the last visit must not carry
  // over.
  EXPECT_TRUE(Player::The<InputManager>().canInput(0, false));
}

TEST_F(BlockPuzzleGame, TheSwitchesAreRememberedAndMusicCanBeSwitchedOnLater) {
  const auto musicPlays = [] { return Player::Get("BackgroundMusic").Get<AudioSource>()->IsPlaying(); };
  const auto sky = [] { return Player::Get("town/sky").Get<Gradient>()->top; };
  player.Wait(1.1f);
  EXPECT_TRUE(musicPlays());
  const Color night = sky();
  Click(player, "btnSettings");
  for (const char* button : {"btnSound", "btnMusic", "btnTheme"}) Click(player, button);
  player.Snap("settings");
  // A stored 1 goes with the music being off, as the next check shows, and with the day sky, so
  // these keys read the opposite of their names.
  for (const char* key : {"isSoundEnabled", "isMusicEnabled", "isDarkThemeEnabled"})
    EXPECT_EQ(Store::GetInt(key), 1);
  EXPECT_FALSE(musicPlays());

  Enter();
  player.Wait(1.1f);
  player.Snap("day");
  EXPECT_NE(sky(), night);
  EXPECT_FALSE(musicPlays());
  StartMode(player, GameMode::CLASSIC);
  for (int move = 0; move < 4; ++move) Move(player, false);
  player.Snap("day-play");
  EXPECT_FALSE(Player::The<AudioManager>().audioSource->IsPlaying());
  Click(player, "btnPause");
  Click(player, "btnMusic");
  // This visit began with the music off, so switching it on from the pause screen has to start it,
  // not merely resume it.
  EXPECT_TRUE(musicPlays());
}

}  // namespace
}  // namespace BlockPuzzle
