/*
 * Drives the ribbon-pulling level with simulated touches and checks which lengths of pull win.
 * PullTo measures the tracks and drags the handle to a share of that length, LetGo releases it and
 * waits for the ribbon to run out, and Wrap chains the two for the bot and the tests. Open has to
 * come first in a test, because it stores the level number before loading the level that reads it.
 * The last test steps a MoveAroundCircle by hand, without the level.
 */
#include "minigames/framework/draw_line/draw_line.h"

#include "tests/support/bot.h"

namespace Pelquin::DrawLine {
namespace {

LevelController& Level() { return Player::The<LevelController>(); }

// Pulls the ribbon to that share of what the tracks on the screen measure, and holds it there.
void PullTo(Player& player, float percent) {
  // A ring's share is its circumference times the part that its fill shows: a track 200 across and
  // half filled adds about 314.
  float length = 0;
  for (const Object& ring : Player::Get("outlines").Children()) {
    if (ring.name == "track") length += ring.Size().x * kPi * ring.Get<Image>()->fill;
  }
  const Vec2 foot = ScreenPosition(Level().transParentBar);
  // The finger lands 60 above the foot, but the glide's target counts from the foot itself, so the
  // 60 adds nothing to the pull.
  player.Down(foot + Vec2(0, 60));
  player.Glide(foot + Vec2(0, length * percent / 100), 1.2f);
  player.Wait(0.3f);
}

void LetGo(Player& player) {
  player.Up();
  player.Wait(1);
  player.Snap("winding");
  // Waits for the state and not for a fixed time, so that short and long pulls are both read only
  // after they have ended.
  player.Await("the ribbon to run out", [] { return Level().gameState == GameState::END_GAME; });
  player.Wait(0.4f);
}

void Wrap(Player& player, float percent) {
  PullTo(player, percent);
  player.Snap("pulled");
  LetGo(player);
}

void Open(Player& player, int level, TypeLevelPlay mode = TypeLevelPlay::CHALLENGE) {
  Store::SetInt("showRate", 1);  // or the rate popup would stay up over the next level
  Store::SetInt("currentLevelDraw", level);
  player.Level(LVL_DRAW_1_LINE, mode);
}

void WinInFreePlay(Player& player) {
  Wrap(player, 100.5f);
  player.AwaitWin();
}

const bool kHasBot = RegisterBot({.levels = {LVL_DRAW_1_LINE},
                                  .winChallenge = [](Player& player) { Wrap(player, 100.5f); },
                                  .loseChallenge = [](Player& player) { Wrap(player, 80); },
                                  .winNormal = WinInFreePlay,
                                  .loseNormal = [](Player& player) { Wrap(player, 80); }});

TEST(DrawLine, EveryLevelCanBeWonAndTheOrderWraps) {
  Player player;
  for (int level = 1; level <= 12; ++level) {
    Open(player, level);
    Wrap(player, 100.5f);
    player.Snap(std::to_string(level));
    player.AwaitWin();
    // The stored number runs from 1 to 12: winning level 11 stores 12, and winning 12 gives 12 %
    // 12 + 1 = 1.
    EXPECT_EQ(Store::GetInt("currentLevelDraw"), level % 12 + 1);
  }
  Open(player, 13);
  EXPECT_EQ(Player::Get("picture").Get<Image>()->sprite.Address(), "draw_line/orange");
}

// The ribbon covers three quarters of the first circle, then the whole second, then the rest of
// the first. At 68.75 % the 25 % beyond 43.75 fills 0.6 of the second circle, whose share is 150 /
// 360 = 41.67 %. At 98.9 % another 13.48 % is left over for the first, whose share is 58.33 %,
// which brings it to 0.75 + 0.231 = 0.981.
TEST(DrawLine, TheRibbonReachesAsFarAsItIsLongAndWinsFrom99To102Percent) {
  // Level 3 has circles of 210 and 150 across, so the first three quarters of the first are 43.75 %.
  const struct {
    int level;
    float percent;
    bool wins;
    float first;
    float second;
  } cases[] = {
      {3, 0, false, 0, 0},          {3, 35, false, 0.6f, 0},     {3, 68.75f, false, 0.75f, 0.6f},
      {3, 98.9f, false, 0.981f, 1}, {3, 99.1f, true, 0.985f, 1}, {3, 101.9f, true, 1, 1},
      {3, 102.1f, false, 1, 1},     {1, 40, false, 0.4f},        {2, 40, false, 0.2f},
      {2, 130, false, 0.5f},
  };
  Player player;
  for (const auto& [level, percent, wins, first, second] : cases) {
    SCOPED_TRACE(fmt::format("level {} at {} %", level, percent));
    Open(player, level);
    Wrap(player, percent);
    EXPECT_EQ(Level().txtPercent->text, fmt::format("{:.2f}%", percent));
    EXPECT_NEAR(Level().imgLine1->fill, first, 0.001f);
    // Levels with one circle have no imgLine2; their cases leave `second` out, so it is zero on
    // both sides.
    EXPECT_NEAR(Level().imgLine2 ? Level().imgLine2->fill : 0, second, 0.001f);
    wins ? player.AwaitWin() : player.AwaitLose();
  }
}

TEST(DrawLine, AHandleBelowTheFootIsNoRibbonAtAll) {
  Player player;
  Open(player, 1, TypeLevelPlay::NORMAL);
  Wrap(player, -10);
  EXPECT_EQ(Level().txtPercent->text, "0.00%");
  player.AwaitLose();
}

// The clock runs out while the handle is still held, so the release comes after the decision. The
// ribbon still runs to its end, but that must neither show a win nor move the stored level on.
TEST(DrawLine, APerfectPullAfterTheTimeOutStillLoses) {
  Player player;
  Open(player, 1, TypeLevelPlay::NORMAL);
  PullTo(player, 100.5f);
  player.AwaitDecided("the time-out", 21);
  LetGo(player);
  player.Wait(3);
  player.AwaitLose();
  EXPECT_FALSE(Player::IsShowing("UIGameWin"));
  EXPECT_EQ(Store::GetInt("currentLevelDraw"), 1);
}

// An ad or a call that comes in mid-pull leaves the ribbon where it was, to be taken up again.
TEST(DrawLine, APauseInMidPullSpendsNothing) {
  Player player;
  Open(player, 3);
  PullTo(player, 60);
  const float pulled = Level().GetHeightBar();
  player.Minimise(true);
  // The finger lifts while the game is minimised, and this must not count as letting go: the state
  // stays SCALE_BAR and the height is exactly the same.
  player.Up();
  player.Minimise(false);
  player.Wait(1);
  EXPECT_EQ(Level().gameState, GameState::SCALE_BAR);
  EXPECT_EQ(Level().GetHeightBar(), pulled);

  Wrap(player, 100.5f);
  player.AwaitWin();
}

// The first circle has radius 100 around the origin; the second has radius 50 around (0, 150), so
// they touch at (0, 100). A peak of 200 proves that the dot went over the top of the second, and a
// final distance of 100 that it is back on the first.
TEST(DrawLine, TheMoverCrossesToTheSecondCircleAndBack) {
  Driver driver;
  Object& root = Scenes::Persistent().Add("root");
  auto& mover = root.With<MoveAroundCircle>();
  mover.circleImage1 = root.Add("first").Size(200, 200);
  mover.circleImage2 = root.Add("second").At(0, 150).Size(100, 100);
  mover.movingObject = root.Add("dot").At(-100, 1);
  mover.speed1 = mover.speed2 = mover.speed3 = 2;
  float highest = 0;
  for (int frame = 0; frame < 280; ++frame) {
    driver.Frames();
    mover.OnUpdate();
    highest = std::max(highest, mover.movingObject->Position().y);
  }
  EXPECT_NEAR(highest, 200, 0.1f);
  EXPECT_EQ(mover.MovePhase, MoveAroundCircle::Phase::Phase_3);
  EXPECT_NEAR(glm::length(mover.movingObject->Position()), 100, 0.1f);
}

}  // namespace
}  // namespace Pelquin::DrawLine
