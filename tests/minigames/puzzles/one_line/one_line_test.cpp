#include "engine/content/baked.h"
#include "engine/render/renderer.h"
#include "minigames/puzzles/one_line/frame.h"
#include "minigames/puzzles/one_line/level_text.h"
#include "tests/support/bot.h"

namespace OnelineGame {
namespace {

constexpr int kLeastLevels = 50;  // in each pack

OneLineGameplayControl& Board() { return Player::The<OneLineGameplayControl>(); }
GameManager& Game() { return GameManager::Get(); }

bool IsPlaying() {
  return Game().gameState == GameState::PLAYING && Scenes::Find<OneLineGameplayControl>() != nullptr;
}

Vec2 CellCentre(int id) { return Player::MiddleOf(Board().listBlocks.at(id)->cellDark->Owner()); }

// What the player sees: the open cells and the head of the path drawn so far. The bot works the rest of the
// way out for itself, from the head.
std::vector<int> SolveTheBoard() {
  const OneLineGameplayControl& board = Board();
  LevelText seen{.cols = board.Cols(), .rows = board.Rows(), .path = {board.currentBlock->id}};
  for (const Ref<OneLineBlock>& block : board.listBlocks) {
    if (!block->isWall() && !block->isFiled()) seen.path.push_back(block->id);
  }
  std::vector<int> way = Solve(seen);
  EXPECT_FALSE(way.empty()) << "the bot found no way through the board";
  return way;
}

// Drags from the head through the centres of `cells`, at the pace of a person: a tenth of a second a cell.
void Draw(Player& player, const std::vector<int>& cells, float secondsPerCell = 0.1f) {
  player.Down(CellCentre(Board().currentBlock->id));
  for (const int cell : cells) player.Glide(CellCentre(cell), secondsPerCell);
  player.Up();
  player.Wait(0.2f);
}

void OpenPack(Player& player, PackType pack) {
  player.ClickWhenReady(fmt::format("btnPack{}", NameOf(pack)));
  player.Await("the board", IsPlaying);
  player.Wait(0.6f);
}

// Draws the whole board and waits for the next one.
void Solve(Player& player, bool snaps = false) {
  const int level = Game().currentLevel;
  std::vector<int> way = SolveTheBoard();
  way.erase(way.begin());
  Draw(player, std::vector(way.begin(), way.end() - 1));
  if (snaps) player.Snap("drawing");
  Draw(player, {way.back()});
  EXPECT_EQ(Game().gameState, GameState::WIN);
  player.Wait(0.5f);
  if (snaps) player.Snap("solved");
  if (snaps) {
    player.Await("the next puzzle's notice", [] { return Player::IsShowing("GW_NEXT_PUZZLE"); });
    player.Wait(0.5f);
    player.Snap("next puzzle");
  }
  player.Await("the next board", [level] { return IsPlaying() && Game().currentLevel == level + 1; });
}

void BackToPacks(Player& player) {
  player.ClickWhenReady("GW_GAME_PLAY/bBack");
  player.Await("the packs", [] { return Player::IsShowing("btnPackBeginner"); });
  player.Wait(0.5f);
}

// A level of every pack, one of them with the player changing their mind half way, and one with a hint.
void PlayEveryPack(Player& player) {
  player.Wait(0.5f);
  OpenPack(player, PackType::Beginner);
  player.Snap("hand");
  Solve(player, true);

  const std::vector<int> way = SolveTheBoard();
  Draw(player, {way.begin() + 1, way.begin() + 7});
  Draw(player, {way[5], way[4], way[3]});  // back three cells, the way it came
  EXPECT_EQ(Count(Board().listCurrentBlocks), 4);
  player.Snap("stepped back");
  Draw(player, {way.begin() + 4, way.end()});
  EXPECT_EQ(Game().gameState, GameState::WIN);
  player.Await("the third board", [] { return IsPlaying() && Game().currentLevel == 3; });

  const int hints = Store::GetInt("HintsBeginner");
  player.ClickWhenReady("bHint");
  player.Wait(0.4f);
  EXPECT_EQ(Count(Board().listCurrentBlocks), 4);
  EXPECT_EQ(Store::GetInt("HintsBeginner"), hints - 1);
  Solve(player);
  BackToPacks(player);
  for (const PackType pack : {PackType::Medium, PackType::Expert, PackType::Master}) {
    OpenPack(player, pack);
    Solve(player, pack == PackType::Master);
    BackToPacks(player);
  }
  EXPECT_THAT(GameManager::CurrentRecord().master, testing::ElementsAre(1));
}

void PlayALevel(Player& player) {
  player.Wait(0.5f);
  OpenPack(player, PackType::Medium);
  Solve(player, true);
}

const bool kHasBot =
    RegisterBot({.levels = {LVL_ONELINE}, .playNormal = PlayEveryPack, .playChallenge = PlayALevel});

// ---- The levels ----

std::vector<std::string> PackLevels(PackType pack) {
  return SplitLines(Baked::Read(GameManager::LevelFileName("one_stroke", NameOf(pack))));
}

TEST(OneStrokeLevels, EveryShippedLevelIsWellFormedAndSolvable) {
  for (const PackType pack : kPackTypes) {
    const std::vector<std::string> levels = PackLevels(pack);
    EXPECT_GE(Count(levels), kLeastLevels) << NameOf(pack);
    int lastCells = 0;
    for (int i = 0; i < Count(levels); ++i) {
      std::string problem;
      const std::optional<LevelText> level = LevelText::Parse(levels[i], &problem);
      ASSERT_TRUE(level) << NameOf(pack) << " level " << i + 1 << ": " << problem;
      const std::vector<int> way = Solve(*level);
      ASSERT_EQ(Count(way), Count(level->path)) << NameOf(pack) << " level " << i + 1 << " has no solution";
      for (int step = 1; step < Count(way); ++step)
        ASSERT_TRUE(level->AreNeighbours(way[step - 1], way[step]));
      // Boards grow, or at least never shrink, through a pack.
      EXPECT_GE(level->CellCount(), lastCells) << NameOf(pack) << " level " << i + 1;
      lastCells = level->CellCount();
    }
  }
}

TEST(OneStrokeLevels, AMalformedTextIsRefusedWithItsReason) {
  const std::pair<const char*, const char*> cases[] = {
      {"3,2,0,1,2,5,4,3", ""},
      {"3,2,0,1,x", "\"x\" is not a number"},
      {"3,2", "it names no start cell"},
      {"1,2,0,1", "a side of 1 cells is not from 2 to 12"},
      {"3,13,0", "a side of 13 cells is not from 2 to 12"},
      {"3,2,0,1,6", "cell 6 is off the grid"},
      {"3,2,0,1,0", "cell 0 is named twice"},
      {"3,2,0,4", "cells 0 and 4 are not neighbours"},
      {"3,2,2,3", "cells 2 and 3 are not neighbours"},  // the end of one row and the start of the next
      {"3,2,0,,1", "\"\" is not a number"},
  };
  for (const auto& [text, reason] : cases) {
    std::string problem;
    EXPECT_EQ(LevelText::Parse(text, &problem).has_value(), *reason == 0) << text;
    EXPECT_EQ(problem, reason) << text;
  }
}

TEST(OneStrokeLevels, AMalformedLevelIsRefusedWithAnErrorNamingItsFileAndNumber) {
  const std::string_view pack = "3,2,0,1,2,5,4,3\n3,2,0,1,x\n2,2,0,1,3,2\n";
  std::string error;
  EXPECT_EQ(LevelOf(pack, "one_stroke_Test.txt", 1, &error), "3,2,0,1,2,5,4,3");
  EXPECT_EQ(error, "");
  EXPECT_EQ(LevelOf(pack, "one_stroke_Test.txt", 2, &error), "");
  EXPECT_EQ(error, "content file one_stroke_Test.txt: level 2 is malformed: \"x\" is not a number");
  error.clear();
  for (const int missing : {0, 4, -1}) EXPECT_EQ(LevelOf(pack, "one_stroke_Test.txt", missing, &error), "");
  EXPECT_EQ(error, "");
}

TEST(OneStrokeLevels, TheSolverFindsAWayOnlyWhereOneExists) {
  // A 3 x 3 board from the middle of a side has no way through every cell; from a corner it has.
  LevelText middle{.cols = 3, .rows = 3, .path = {1, 0, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_TRUE(Solve(middle).empty());
  LevelText corner{.cols = 3, .rows = 3, .path = {0, 1, 2, 3, 4, 5, 6, 7, 8}};
  EXPECT_EQ(Count(Solve(corner)), 9);
}

// ---- Play ----

struct OneStroke : testing::Test {
  OneStroke() { Enter(); }
  void Enter() {
    player.Level(LVL_ONELINE, TypeLevelPlay::NORMAL);
    player.Wait(0.5f);
  }
  void Win(int level) {
    Game().currentLevel = level;
    Board().StartNewGame();
    Solve(player);
  }

  Player player;
};

// While the success flash fades, a picture of the board stands in for it; the notice of the next puzzle
// pops in once the flash has gone rather than standing still under it.
TEST_F(OneStroke, TheFlashCostsLessThanTheBoardItWashes) {
  OpenPack(player, PackType::Beginner);
  std::vector<int> way = SolveTheBoard();
  way.erase(way.begin());
  Draw(player, way);
  player.Frames(1);
  const float board = Renderer::Fill();
  player.Await("the flash", [] { return Player::IsShowing("fadeAnimation"); });
  float most = 0;
  int frames = 0;
  for (; Player::IsShowing("fadeAnimation"); ++frames) {
    EXPECT_FALSE(Player::IsShowing("GW_NEXT_PUZZLE"));
    most = std::max(most, Renderer::Fill());
    player.Frames(1);
  }
  EXPECT_GT(frames, 10);
  EXPECT_LT(most, board);
  player.Await(
      "the next puzzle's notice", [] { return Player::IsShowing("GW_NEXT_PUZZLE"); }, 0.2f);
}

// With no win screen to take it away, the praise of a solved board goes as the next board comes.
TEST_F(OneStroke, ThePraiseOfABoardGoesWithIt) {
  OpenPack(player, PackType::Beginner);
  std::vector<int> way = SolveTheBoard();
  way.erase(way.begin());
  Draw(player, way);
  EXPECT_TRUE(Player::IsShowing("praiseAnimation"));
  player.Await("the next board", [] { return IsPlaying() && Game().currentLevel == 2; });
  EXPECT_FALSE(Player::IsShowing("praiseAnimation"));
}

// The sky is drawn only between the cells, which hide the rest of the board whatever they show, also while a
// cell bounces smaller: the screen is as it is with the whole sky behind the board, which fills more.
TEST(OneStrokeBoard, TheSkyIsDrawnOnlyBetweenTheCells) {
  GameDriver player({.size = {1080, Player::DefaultHeight()}, .draws = true});
  player.Boot();
  player.Level(LVL_ONELINE, TypeLevelPlay::NORMAL);
  player.ClickWhenReady("btnPackMaster");
  player.Await("the board", IsPlaying);
  player.Wait(0.6f);
  const std::vector<int> way = SolveTheBoard();
  player.Down(CellCentre(way[0]));
  for (int i = 1; i < Count(way) / 2; ++i) player.Glide(CellCentre(way[i]), 0.05f);
  player.Up();
  player.Wait(0.5f);
  for (const int cell : {way[1], way.back(), 0}) Board().listBlocks.at(cell)->Owner().SetScale(0.75f);

  // The board and its edge, below the clouds that drift, in the picture's pixels from the top left.
  const Rect view = Camera::Main()->View();
  const auto inPicture = [&](Vec2 cell) {
    const Vec2 world = Board().boardRoot->ToWorld(cell);
    return Vec2i(Vec2(world.x - view.min.x, view.max.y - world.y) / view.Size() * Screen::Size());
  };
  const Vec2 half = 0.5f * Vec2(Board().Cols(), Board().Rows()) + 0.05f;
  const Vec2i corner = inPicture({-half.x, half.y}), size = inPicture({half.x, -half.y}) - corner;
  const auto look = [&] {
    player.Frames();
    const float fill = Renderer::Fill();
    return std::pair(Renderer::ReadScreen().Cropped(corner, size), fill);
  };
  const auto [between, fill] = look();
  const Ref<Gradient> sky = std::exchange(Board().sky, {});
  sky->hole = {};
  const auto [whole, wholeFill] = look();
  EXPECT_EQ(DifferingChannels(between, whole), 0);
  EXPECT_LT(fill, wholeFill - 0.1f);
}

TEST_F(OneStroke, AFreshStoreStartsEveryPackAtLevelOneWithTheDailyHint) {
  EXPECT_EQ(Store::GetString("one_stroke"), R"({"beginner":[],"medium":[],"expert":[],"master":[]})");
  for (const PackType pack : kPackTypes) EXPECT_EQ(GameDefine::GetAmountHint(pack), 4) << NameOf(pack);
  EXPECT_TRUE(Clock::Parse(Store::GetString("TimeLoginOneLine")));

  OpenPack(player, PackType::Expert);
  EXPECT_EQ(Player::TextOf("tGamePackAndLevel"), "LEVEL 1");
  EXPECT_EQ(Player::TextOf("txtAmountHint"), "4");

  // The same day again gives nothing, the next day one more for every pack.
  player.Relaunch();
  player.Boot();
  Enter();
  EXPECT_EQ(GameDefine::GetAmountHint(PackType::Master), 4);
  Clock::Advance(24 * 3600);
  player.Relaunch();
  player.Boot();
  Enter();
  for (const PackType pack : kPackTypes) EXPECT_EQ(GameDefine::GetAmountHint(pack), 5) << NameOf(pack);
}

TEST_F(OneStroke, ReplayingAnEarlierLevelKeepsTheHighestStoredLevel) {
  OpenPack(player, PackType::Beginner);
  Win(5);
  EXPECT_EQ(Store::GetInt("levelBeginner"), 6);
  Win(5);
  Win(2);
  EXPECT_EQ(Store::GetInt("levelBeginner"), 6);
  EXPECT_THAT(GameManager::CurrentRecord().beginner, testing::ElementsAre(5, 2));

  // What a pack row opens, whatever is stored.
  const int count = GameManager::LevelsCount(PackType::Beginner);
  const std::pair<int, int> stored[] = {
      {0, 1}, {-4, 1}, {count, count}, {count + 1, count}, {INT_MAX, count}};
  for (const auto& [value, opens] : stored) {
    Store::SetInt("levelBeginner", value);
    EXPECT_EQ(GameDefine::GetDisplaylevel(PackType::Beginner), opens) << value;
  }
}

// Picks a level from the pack's list, scrolling to it as a player would.
void PickLevel(Player& player, int level) {
  player.ClickWhenReady("bLevels");
  player.Await("the level list", [] { return Player::IsShowing("GW_LEVEL_SELECT/btnLevel"); });
  player.Wait(0.6f);
  const Object& button = GW_LEVEL_SELECT::instance()->listLevelButton.at(level - 1)->Owner();
  const Vec2 middle = Player::MiddleOf(Player::Get("gridView"));
  for (int drag = 0; drag < 20 && !Player::IsWithinReach(button); ++drag) {
    player.Drag(middle - Vec2(0, 250), middle + Vec2(0, 250), 0.4f);  // up the screen, down the list
    player.Wait(0.6f);
  }
  player.Wait(0.5f);
  player.Snap("level list");
  player.Tap(button);
  player.Await("the level", [level] { return IsPlaying() && Game().currentLevel == level; });
  player.Wait(0.6f);
}

TEST_F(OneStroke, TheLastLevelOfAPackLeadsOnToAnotherBoard) {
  OpenPack(player, PackType::Beginner);
  const int count = GameManager::LevelsCount(PackType::Beginner);
  PickLevel(player, count);
  Solve(player);
  EXPECT_EQ(Player::TextOf("tGamePackAndLevel"), fmt::format("LEVEL {}", count + 1));
  EXPECT_GT(Count(Board().listBlocks), 0);
  EXPECT_EQ(Count(GameManager::CurrentRecord().beginner), 1) << "a level past the end has no number to pass";
  // And the pack row opens its last level again after a relaunch.
  player.Relaunch();
  player.Boot();
  Enter();
  OpenPack(player, PackType::Beginner);
  EXPECT_EQ(Game().currentLevel, count);
}

TEST_F(OneStroke, AnUnreadableRecordStartsEmptyAndIsKeptAside) {
  player.Relaunch();
  Store::SetString("one_stroke", "{\"beginner\":[1,");
  player.Boot();
  Enter();
  EXPECT_EQ(Store::GetString("one_stroke.unreadable"), "{\"beginner\":[1,");
  EXPECT_THAT(Log::TakeProblems(), testing::Contains(testing::HasSubstr("\"one_stroke\" could not be read")));
  OpenPack(player, PackType::Beginner);
  Solve(player);
  EXPECT_EQ(Store::GetString("one_stroke"), R"({"beginner":[1],"medium":[],"expert":[],"master":[]})");
}

TEST_F(OneStroke, AQuickStrokeWalksEveryCellItCrosses) {
  OpenPack(player, PackType::Master);
  const std::vector<int> way = SolveTheBoard();
  // Along the solution in a single frame for each stretch of it, however long.
  player.Down(CellCentre(way.front()));
  for (int i = 1; i < Count(way); ++i) {
    if (i + 1 < Count(way) && Board().listBlocks[way[i - 1]]->Owner().Position().x ==
                                  Board().listBlocks[way[i + 1]]->Owner().Position().x)
      continue;  // straight on: no need to stop here
    if (i + 1 < Count(way) && Board().listBlocks[way[i - 1]]->Owner().Position().y ==
                                  Board().listBlocks[way[i + 1]]->Owner().Position().y)
      continue;
    player.Move(CellCentre(way[i]));
  }
  player.Up();
  EXPECT_EQ(Game().gameState, GameState::WIN);
}

TEST_F(OneStroke, APressOffTheHeadStartsNothingAndAJumpAddsNothing) {
  OpenPack(player, PackType::Medium);
  const std::vector<int> way = SolveTheBoard();
  player.Down(CellCentre(way[2]));
  player.Glide(CellCentre(way[3]), 0.2f);
  player.Up();
  EXPECT_EQ(Count(Board().listCurrentBlocks), 1);
  // A diagonal step from the start.
  const int start = way.front(), cols = Board().Cols();
  const int diagonal = start + cols + (start % cols + 1 < cols ? 1 : -1);
  if (diagonal < Count(Board().listBlocks) && !Board().listBlocks[diagonal]->isWall()) {
    Board().EnterBlock(*Board().listBlocks[diagonal]);
    EXPECT_EQ(Count(Board().listCurrentBlocks), 1);
  }
}

TEST_F(OneStroke, AHintShowsTheSolutionAndTheWinSweepWalksIt) {
  OpenPack(player, PackType::Beginner);
  Game().currentLevel = 2;
  Board().StartNewGame();
  const std::vector<int> way = SolveTheBoard();
  Draw(player, {way[1]});
  player.ClickWhenReady("bHint");
  player.Wait(0.2f);
  std::vector<int> drawn;
  for (const Ref<OneLineBlock>& block : Board().listCurrentBlocks) drawn.push_back(block->id);
  std::vector<int> solution;
  for (const Ref<OneLineBlock>& block : Board().hintList) solution.push_back(block->id);
  EXPECT_THAT(drawn, testing::ElementsAreArray(solution.begin(), solution.begin() + 4));
  // Hints until it is solved; a hint that finishes the path wins, and the sweep walks the whole path.
  for (int hint = 0; Game().gameState == GameState::PLAYING; ++hint) {
    ASSERT_LT(hint, 12);
    player.ClickWhenReady("bHint");
    player.Wait(0.2f);
  }
  EXPECT_EQ(Count(Board().listCurrentBlocks), Count(Board().hintList));
  const int hints = Store::GetInt("HintsBeginner");
  player.Wait(0.6f);
  // No hint is taken while the level is being won.
  player.Tap(Player::Get("bHint"));
  player.Wait(0.1f);
  EXPECT_EQ(Store::GetInt("HintsBeginner"), hints);
  player.Await("the next board", [] { return IsPlaying() && Game().currentLevel == 3; });
  EXPECT_EQ(Store::GetInt("levelBeginner"), 3);
}

TEST_F(OneStroke, ARewardedHintPaysOnlyOnTheBoardThatAskedForIt) {
  OpenPack(player, PackType::Beginner);
  GameDefine::SetAmountHint(PackType::Beginner, 0);
  Board().StartNewGame();
  EXPECT_TRUE(Player::IsShowing("iconVideoHint"));
  EXPECT_FALSE(Player::IsShowing("objAmountHint"));

  player.ClickWhenReady("bHint");
  player.Await("the hint", [] { return Count(Board().listCurrentBlocks) == 4; });
  EXPECT_EQ(GameDefine::GetAmountHint(PackType::Beginner), 0);

  // Asked for, and then the player goes back to the packs before it pays.
  player.closesAds = false;
  player.ClickWhenReady("bHint");
  player.Await("the video", Player::IsAdShowing);
  GW_GAME_PLAY::instance()->SelectPack();
  player.Wait(3.5f);
  player.CloseAd();
  player.closesAds = true;
  player.Wait(1);
  EXPECT_EQ(Game().gameState, GameState::SELECT_PACK);
  EXPECT_TRUE(Player::IsShowing("btnPackBeginner"));
}

TEST_F(OneStroke, AShownWindowOpensOnceAndAHiddenOneClosesNever) {
  Object& packs = Player::Get("GW_LEVEL_PACK");
  WindowManager::OpenWindow(WindowName::GW_LEVEL_PACK);
  player.Frames(3);
  EXPECT_TRUE(packs.IsActive());
  EXPECT_EQ(packs.Child(0).Scale(), Vec3(1)) << "its opening played again";
  WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
  WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
  player.Wait(0.5f);
  EXPECT_TRUE(packs.IsActive());
  EXPECT_EQ(WindowManager::instance()->openingWindow->name, WindowName::GW_LEVEL_PACK);

  // An extra window lies over the open one, which stays the one recorded.
  WindowManager::OpenMoreWindow(WindowName::GW_NEXT_PUZZLE);
  player.Wait(0.5f);
  EXPECT_TRUE(Player::IsShowing("GW_NEXT_PUZZLE"));
  WindowManager::CloseWindow(WindowName::GW_NEXT_PUZZLE);
  player.Wait(0.8f);
  EXPECT_FALSE(Player::IsShowing("GW_NEXT_PUZZLE"));
  EXPECT_TRUE(packs.IsActive());
  EXPECT_EQ(WindowManager::instance()->openingWindow->name, WindowName::GW_LEVEL_PACK);
}

TEST_F(OneStroke, TheLevelListMarksThePassedLevels) {
  OpenPack(player, PackType::Beginner);
  Win(3);
  player.ClickWhenReady("bLevels");
  player.Wait(1);
  player.Snap("levels");
  const auto& buttons = GW_LEVEL_SELECT::instance()->listLevelButton;
  ASSERT_EQ(Count(buttons), GameManager::LevelsCount(PackType::Beginner));
  EXPECT_EQ(buttons[0]->tLevel->text, "1");
  EXPECT_TRUE(buttons[2]->passed());
  EXPECT_FALSE(buttons[3]->passed());
  EXPECT_EQ(buttons[2]->iSurface->color, GW_LEVEL_SELECT::instance()->passedColor);
  player.Tap(buttons[1]->Owner());
  player.Await("level 2", [] { return IsPlaying() && Game().currentLevel == 2; });
}

// Every cell of the largest board is built as the level loads: opening and replaying a board builds nothing.
TEST_F(OneStroke, TheLargestBoardOpensWithNothingLeftToBuild) {
  const std::vector<std::string> levels = PackLevels(PackType::Master);
  int largest = 0;
  for (int i = 0; i < Count(levels); ++i) {
    if (LevelText::Parse(levels[i])->CellCount() > LevelText::Parse(levels[largest])->CellCount())
      largest = i;
  }
  Store::SetInt("levelMaster", largest + 1);
  const int objects = Scenes::ObjectCount();
  OpenPack(player, PackType::Master);
  ASSERT_EQ(Game().currentLevel, largest + 1);
  EXPECT_EQ(Count(Board().listBlocks), LevelText::Parse(levels[largest])->CellCount());
  EXPECT_EQ(Scenes::ObjectCount(), objects);
  player.ClickWhenReady("bReplay");
  player.Wait(0.5f);
  EXPECT_EQ(Scenes::ObjectCount(), objects);
}

TEST_F(OneStroke, TheHintButtonPulsesAfterFiveIdleSecondsUntilAPress) {
  OpenPack(player, PackType::Medium);
  const Object& hint = Player::Get("bHint");
  player.Tap(Screen::Size() * Vec2(0.5f, 0.1f));
  player.Wait(4.5f);
  EXPECT_EQ(hint.Scale(), Vec3(1));
  player.Wait(1.2f);
  EXPECT_NE(hint.Scale(), Vec3(1));
  player.Down(Screen::Size() * Vec2(0.5f, 0.1f));
  player.Wait(1);
  EXPECT_EQ(hint.Scale(), Vec3(1));
  player.Up();
}

TEST_F(OneStroke, EverySoundFollowsTheShellsSetting) {
  player.Relaunch();
  Store::SetInt("SoundSetting", 0);
  player.Boot();
  Enter();
  const AudioManager& audio = Player::The<AudioManager>();
  EXPECT_TRUE(audio.AS_SOUND->mute);
  EXPECT_TRUE(audio.AS_MUSIC->mute);
  for (const Ref<AudioSource>& source : audio.listAudioSourcePlacePipe) EXPECT_TRUE(source->mute);
}

}  // namespace
}  // namespace OnelineGame
