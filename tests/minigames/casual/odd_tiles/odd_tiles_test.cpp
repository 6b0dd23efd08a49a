#include <map>

#include "minigames/casual/odd_tiles/odd_tiles.h"
#include "tests/support/bot.h"

namespace Pelquin::OddTiles {
namespace {

GuessManager& Game() { return Player::The<GuessManager>(); }
std::vector<Ref<ButtonChoose>>& Tiles() { return Game().UIGameplayGuessColor->btnChooseColor; }

// What a player sees of a tile: its colour, or its picture.
std::string LookOf(const ButtonChoose& tile) {
  const SpriteView& look = tile.imgChooses;
  const Color color = look.color;
  return fmt::format("{} {} {} {}", look.sprite.Address(), color.r, color.g, color.b);
}

// The tile whose look no other tile shares, and one of the many.
ButtonChoose& OddTile() {
  std::map<std::string, int> seen;
  for (const ButtonChoose& tile : Tiles()) ++seen[LookOf(tile)];
  for (ButtonChoose& tile : Tiles()) {
    if (seen[LookOf(tile)] == 1) return tile;
  }
  throw std::runtime_error("no tile stands out");
}

ButtonChoose& CommonTile() {
  const std::string odd = LookOf(OddTile());
  for (ButtonChoose& tile : Tiles()) {
    if (LookOf(tile) != odd) return tile;
  }
  throw std::runtime_error("every tile is odd");
}

// A person looks the new board over before tapping, and waits out a break for an ad.
void LookAtTheBoard(Player& player) {
  player.Await("the board", [] { return Time::Scale() == 1 && !Player::IsShowing("teaBreakPanel"); });
  player.Wait(0.6f);
}

void Find(Player& player) {
  LookAtTheBoard(player);
  player.TapLikeAPerson(OddTile().Owner());
}

void FindUntilWon(Player& player) {
  for (int find = 0; find < 20 && !Game().kit->isDoneGame; ++find) {
    if (find == 2) player.Snap("finding");
    Find(player);
  }
  ASSERT_TRUE(Game().kit->isDoneGame);
}

void TapACommonTile(Player& player) {
  LookAtTheBoard(player);
  player.TapLikeAPerson(CommonTile().Owner());
}

void FindThreeThenMiss(Player& player) {
  for (int find = 0; find < 3; ++find) Find(player);
  EXPECT_EQ(Game().kit->missionCount->numNow, 3);
  TapACommonTile(player);
}

const bool kHasBot = RegisterBot({.levels = {LVL_GUESS_COLOR, LVL_GUESS_ICON},
                                  .winChallenge = FindUntilWon,
                                  .loseChallenge = TapACommonTile,
                                  .loseNormal = FindThreeThenMiss});

constexpr LEVEL_NAME kLevels[] = {LVL_GUESS_COLOR, LVL_GUESS_ICON};

// While the tiles stand still, the tray's middle is drawn only between them and the sky not under it, and the
// screen is as it would be with the tray whole; while they are dealt or one shakes, the middle is whole.
TEST(OddTiles, TheTrayIsDrawnBetweenTheTilesOnlyWhileTheyStandStill) {
  GameDriver player({.size = {1080, Player::DefaultHeight()}, .draws = true});
  player.Boot();
  player.Level(LVL_GUESS_COLOR, TypeLevelPlay::NORMAL);
  TrayBetweenTiles& between = Player::The<TrayBetweenTiles>();
  // The tray, in the picture's pixels from the top left, below the brush that sways above it.
  const Rect view = Camera::Main()->View();
  const Object& middle = between.Owner();
  const auto inPicture = [&](Vec2 at) {
    const Vec2 world = middle.ToWorld(at);
    return Vec2i(Vec2(world.x - view.min.x, view.max.y - world.y) / view.Size() * Screen::Size());
  };
  const Vec2i corner = inPicture({middle.Box().min.x, middle.Box().max.y});
  const Vec2i size = inPicture({middle.Box().max.x, middle.Box().min.y}) - corner;
  const auto look = [&](bool lines) {
    between.SetEnabled(lines);
    player.Frames();
    const float fill = Renderer::Fill();
    return std::tuple(Renderer::ReadScreen().Cropped(corner, size), fill, between.veil->parts.empty());
  };
  const auto [still, stillFill, stillWhole] = look(true);
  const auto [stillAsIs, stillAsIsFill, stillAsIsWhole] = look(false);
  EXPECT_FALSE(stillWhole);
  EXPECT_EQ(DifferingChannels(still, stillAsIs), 0);
  EXPECT_LT(stillFill, stillAsIsFill - 0.1f);

  // A find deals a new board.
  between.SetEnabled(true);
  player.Tap(OddTile());
  player.Frames(2);
  EXPECT_TRUE(between.veil->parts.empty()) << "the tiles as they are dealt";
  player.Wait(1);
  EXPECT_FALSE(between.veil->parts.empty());
  Animate(Tiles()[7]->Owner()).Shake({0.25f, 0}, 0.4f);
  player.Frames(3);
  EXPECT_TRUE(between.veil->parts.empty()) << "a tile out of its place shows the tray behind it";
}

TEST(OddTiles, EachFindCountsDownInTheCaptionAndTheLastWins) {
  Player player;
  for (const LEVEL_NAME level : kLevels) {
    const std::string word = level == LVL_GUESS_COLOR ? "COLOR" : "ICON";
    player.Level(level, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Game().kit->txtInstruction->text, fmt::format("CHOOSE THE DIFFERENCE {}: 5 TIMES", word));
    EXPECT_FALSE(Player::IsShowing("objTextTut"));
    for (const int left : {4, 3, 2, 1}) {
      const Ref<UIGameplayGuess> before = Game().UIGameplayGuessColor;
      Find(player);
      EXPECT_FALSE(before) << "a find deals a new board";
      EXPECT_EQ(Game().kit->txtInstruction->text,
                fmt::format("CHOOSE THE DIFFERENCE {}: {} TIMES", word, left));
    }
    EXPECT_FALSE(Game().kit->isDoneGame);
    Find(player);
    EXPECT_TRUE(Game().kit->isDoneGame);
    player.AwaitWin();
  }
}

// Half the boards hide a different tile among common ones, the other half a common one among different ones.
TEST(OddTiles, EveryPairIsUsedOnceARoundAndEitherLookCanBeTheOddOne) {
  Player player;
  for (const LEVEL_NAME level : kLevels) {
    player.Level(level, TypeLevelPlay::NORMAL);
    GuessManager& game = Game();
    const int pairs = game.PairCount();
    EXPECT_GE(pairs, 12);
    game.listNumColor.clear();  // the board on show has taken one
    std::set<int> round;
    for (int board = 0; board < pairs; ++board) round.insert(game.GetRandomListColor());
    EXPECT_EQ(Count(round), pairs);
    EXPECT_TRUE(game.listNumColor.empty());
    game.GetRandomListColor();
    EXPECT_EQ(Count(game.listNumColor), pairs - 1) << "a new round begins";

    std::set<std::string> oddLooks;
    for (int board = 0; board < 40; ++board) {
      game.CreateNewGuessColor();
      oddLooks.insert(LookOf(OddTile()));
      EXPECT_TRUE(OddTile().isRight);
      EXPECT_EQ(Count(Tiles()), level == LVL_GUESS_COLOR ? 25 : 16);
    }
    EXPECT_GT(Count(oddLooks), pairs);  // both looks of some pair have been the odd one
  }
}

// No two looks of a pair are the same, or the odd tile could not be told.
TEST(OddTiles, ThePairsDifferAndTheColoursDifferInLightness) {
  Player player;
  player.Level(LVL_GUESS_COLOR, TypeLevelPlay::NORMAL);
  const auto& colors = Player::The<GuessColorManager>();
  ASSERT_EQ(colors.colorNormal.size(), colors.colorDifference.size());
  const auto lightness = [](Color c) { return 0.2126f * c.r + 0.7152f * c.g + 0.0722f * c.b; };
  for (size_t pair = 0; pair < colors.colorNormal.size(); ++pair) {
    EXPECT_GT(std::abs(lightness(colors.colorNormal[pair]) - lightness(colors.colorDifference[pair])), 0.07f)
        << pair;
  }
  player.Level(LVL_GUESS_ICON, TypeLevelPlay::NORMAL);
  const auto& icons = Player::The<GuessIconManager>();
  ASSERT_EQ(icons.spriteNormal.size(), icons.spriteDifference.size());
  std::set<std::string> all;
  for (size_t pair = 0; pair < icons.spriteNormal.size(); ++pair) {
    all.insert(icons.spriteNormal[pair].Address());
    all.insert(icons.spriteDifference[pair].Address());
  }
  EXPECT_EQ(all.size(), 2 * icons.spriteNormal.size());
}

// Free play counts finds without end and offers a break for an ad after each, which its capping may refuse.
TEST(OddTiles, FreePlayCountsFindsAndOffersABreakAfterEach) {
  Player player;
  player.Level(LVL_GUESS_ICON, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(Player::IsShowing("objTextTut"));
  EXPECT_EQ(Game().kit->txtInstruction->text, "Choose the difference icon");
  EXPECT_FALSE(Player::IsShowing("txtTime"));
  Find(player);
  EXPECT_FALSE(Player::IsShowing("teaBreakPanel"));  // the capping holds it back
  Clock::Advance(31);
  Find(player);
  EXPECT_TRUE(Player::IsShowing("teaBreakPanel"));
  for (int find = 0; find < 8; ++find) Find(player);
  EXPECT_EQ(Game().kit->missionCount->numNow, 10);
  EXPECT_EQ(Player::TextOf("txtNumNowNormal"), "10");
  EXPECT_FALSE(Game().kit->isDoneGame);
}

// A wrong tap loses at once, and shows where the odd one was; the countdown stops with it and opens nothing.
TEST(OddTiles, AWrongTapTurnsRedAndEndsTheLevelOnce) {
  Player player;
  player.Level(LVL_GUESS_COLOR, TypeLevelPlay::CHALLENGE);
  Find(player);
  LookAtTheBoard(player);
  ButtonChoose& wrong = CommonTile();
  player.Tap(wrong.Owner());
  EXPECT_EQ(wrong.imgChooses->color, GuessManager::kWrong);
  EXPECT_FALSE(Game().kit->missionTime->IsRunning());
  player.TapLikeAPerson(OddTile().Owner());
  EXPECT_EQ(Game().kit->txtInstruction->text, "CHOOSE THE DIFFERENCE COLOR: 4 TIMES");
  player.AwaitLose();
  player.Wait(25);
  EXPECT_FALSE(Player::IsShowing("UIGameWin"));
}

// The countdown's loss leaves the last board on show, and taps on it count for nothing.
TEST(OddTiles, TimeRunsOutAndTheBoardStays) {
  Player player;
  player.Level(LVL_GUESS_ICON, TypeLevelPlay::CHALLENGE);
  Find(player);
  const Ref<UIGameplayGuess> last = Game().UIGameplayGuessColor;
  player.AwaitDecided("the time-out", 26);
  player.Tap(OddTile().Owner());
  EXPECT_TRUE(last);
  EXPECT_EQ(Game().numCountDone, 4);
  player.AwaitLose();
}

// The challenge plays alike whether its script names a step or not: the game keeps no counter of its own.
TEST(OddTiles, AScriptedStepPlaysAsAnyOther) {
  Player player;
  Store::SetInt("LevelDisplay", 34);
  player.Level(LVL_GUESS_ICON, TypeLevelPlay::CHALLENGE);
  ASSERT_TRUE(LevelKit::IsScripted());
  FindUntilWon(player);
  player.AwaitWin();
}

}  // namespace
}  // namespace Pelquin::OddTiles
