/*
 * Plays the dot-linking level by finger strokes and checks which lines stay, then tries the
 * drawing, collider, lobby and manager classes in a small scene built by hand. Strokes are lists
 * of board points, taken from the level's own plan or written out, which the helpers turn into
 * screen positions and timed glides. The stored value LvlConnect picks the board, so it must be
 * set before the level starts. Results are read back from the dots, the pen's current line and
 * list, and the store.
 */
#include "minigames/casual/connect_dots/dot_drawing.h"
#include "minigames/casual/connect_dots/drawing_variants.h"
#include "minigames/casual/connect_dots/lobby.h"
#include "tests/support/bot.h"

namespace ConnectDots {
namespace {

using namespace MG_PhysicsDraw2D;

constexpr float kPixelsASecond = 700;  // an unhurried finger

LinkDotGameplayController& Game() { return Player::The<LinkDotGameplayController>(); }
PD2_DrawingManager& Pen() { return Player::The<PD2_DrawingManager>(); }
BoardPlan Plan() { return LoadData<BoardPlans>("dot_boards").boards.at(Game().lvl); }
Vec2 OnScreen(Vec2 onBoard) { return ScreenPosition(Game().levelClone->Owner()) + onBoard; }
// Counts dots, not lines: one linked pair adds 2.
int LinkedDots() { return std::ranges::count_if(Scenes::FindAll<DotElement>(), &DotElement::IsDone); }

// Leaves the finger down, so a caller can look at the line or the notice around the release. Each
// leg lasts its length over the speed: 500 pixels at 700 a second take about 0.71 seconds. A route
// of one point makes no glide and is a mere tap.
void Trace(Player& player, const std::vector<Vec2>& route, float speed = kPixelsASecond) {
  player.Down(OnScreen(route[0]));
  for (int i = 1; i < Count(route); ++i)
    player.Glide(OnScreen(route[i]), glm::distance(route[i - 1], route[i]) / speed);
}

void Draw(Player& player, const std::vector<Vec2>& route, float speed = kPixelsASecond) {
  Trace(player, route, speed);
  player.Up();
  player.Wait(0.3f);
}

void Solve(Player& player) {
  const BoardPlan plan = Plan();
  for (const DotPair& pair : plan.pairs) {
    // The address tells the last pair from the others, which works because the loop takes
    // references. The picture shows the board with one line still to draw.
    if (&pair == &plan.pairs.back()) player.Snap(fmt::format("board{:02}", Game().lvl));
    player.Wait(0.5f);
    Draw(player, pair.route);
  }
}

void SolveAndWin(Player& player) {
  Solve(player);
  player.AwaitWin();
}

void DrawTooLate(Player& player) {
  // Nothing is drawn before the time-out, so a count of 0 afterwards means that the late line did
  // not link its pair.
  player.AwaitDecided("the time-out", 50);
  Draw(player, Plan().pairs[0].route, 5000);
  EXPECT_EQ(LinkedDots(), 0);
}

const bool kHasBot = RegisterBot(
    {.levels = {LVL_CONNECT_DOT}, .winChallenge = Solve, .loseChallenge = DrawTooLate, .winNormal = Solve});

struct ConnectTheDots : testing::Test {
  void Load(int board, TypeLevelPlay mode = TypeLevelPlay::NORMAL) {
    Store::SetInt("LvlConnect", board);
    player.Level(LVL_CONNECT_DOT, mode);
  }

  Player player;
};

TEST_F(ConnectTheDots, EveryBoardCanBeWonInHalfTheTimeAndTheOrderWraps) {
  Store::SetInt("showRate", 1);
  const int boards = Count(LoadData<BoardPlans>("dot_boards").boards);
  for (int board = 0; board < boards; ++board) {
    SCOPED_TRACE(board);
    Load(board, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Player::IsShowing("objTut/prop"), board == 0);
    EXPECT_EQ(Player::IsShowing("btnHint"), board > 0);
    SolveAndWin(player);
    EXPECT_GT(Game().kit->missionTime->numTimeNow, Game().kit->missionTime->numTime / 2);
    EXPECT_EQ(Store::GetInt("LvlConnect"), (board + 1) % boards);
  }
  // An index one past the last board falls back to the first.
  Load(boards);
  EXPECT_EQ(Game().lvl, 0);
}

TEST_F(ConnectTheDots, OnlyALineToTheMatchingDotStays) {
  // The first board: a pair across the top, and another across the bottom.
  Load(0);
  const Vec2 a(-250, 220), b(250, 220), c(-250, -220), d(250, -220);
  // The detour runs left of and below c, then up between c and d at x = 0. It links a to b and
  // leaves c cut off from d, which the two crossing cases below rely on.
  Draw(player, {a, {-400, 0}, {-400, -400}, {0, -400}, {0, 220}, b});
  ASSERT_EQ(LinkedDots(), 2);

  const struct {
    const char* what;
    std::vector<Vec2> route;
    float speed;
    bool notice;
  } failures[] = {
      {"from no dot", {{100, -100}, d}, 700, false},
      {"from a linked dot", {b, {400, 0}}, 700, false},
      {"a mere tap", {c}, 700, false},
      {"let go too soon", {d, {100, -220}}, 700, true},
      {"into a linked dot", {d, {250, 170}}, 700, true},
      {"across a line", {c, d}, 700, true},
      {"across a line in a flash", {c, {-200, -220}, {-150, -220}, d}, 4000, true},
  };
  for (const auto& failure : failures) {
    SCOPED_TRACE(failure.what);
    // Draw would wait 0.3 seconds after the release, but the notice is checked as soon as the next
    // frames have run.
    Trace(player, failure.route, failure.speed);
    player.Up();
    player.Frames();
    EXPECT_EQ(Player::IsShowing("notice"), failure.notice);
    player.Wait(0.2f);
    if (failure.notice) player.Snap("notice");
    player.Wait(1);
    // Every failure must leave the first line as it was: its 2 dots linked, and its drawing the
    // only one in the scene.
    EXPECT_EQ(LinkedDots(), 2);
    EXPECT_EQ(Count(Scenes::FindAll<PD2_Drawing>()), 1);
  }

  player.ClickWhenReady("btnRetry");
  player.AwaitLevel();
  EXPECT_EQ(LinkedDots(), 0);
  Draw(player, {a, c, b});
  EXPECT_EQ(LinkedDots(), 0) << "through a dot of another kind";
  Draw(player, {a, {-250, 700}, {250, 700}, b});
  EXPECT_EQ(LinkedDots(), 2) << "the frame holds a line in";
  // At this speed 500 pixels take 0.0005 seconds, so the line has next to no points between its
  // two dots.
  Draw(player, {c, d}, 1e6f);
  EXPECT_EQ(LinkedDots(), 4) << "a flick";
  EXPECT_EQ(Count(Pen().drawingList), 2);
}

TEST_F(ConnectTheDots, RocksAndPlanksEndALine) {
  Load(6);
  const BoardPlan plan = Plan();
  for (const Vec2 obstacle : {plan.rocks.at(0), (plan.planks.at(0).from + plan.planks.at(0).to) / 2.0f}) {
    // The nearest dot keeps the stroke to the obstacle short.
    const auto near = std::ranges::min(Scenes::FindAll<DotElement>(), {}, [&](const DotElement* dot) {
      return glm::distance(ScreenPosition(dot->Owner()), OnScreen(obstacle));
    });
    player.Down(ScreenPosition(near->Owner()));
    ASSERT_TRUE(Pen().currentDrawing);
    player.Glide(OnScreen(obstacle), 0.4f);
    player.Wait(0.1f);
    // Checked with the finger still down, so it is the obstacle that ended the line, not the
    // release.
    EXPECT_FALSE(Pen().currentDrawing);
    player.Up();
  }
}

TEST_F(ConnectTheDots, TheFirstHintIsFreeAndLaterOnesCostOneVideoALevel) {
  player.closesAds = false;
  for (const bool free : {true, false}) {
    Load(13);
    player.Snap(free ? "free" : "video");
    EXPECT_EQ(Player::IsShowing("objFree"), free);
    for (int press = 0; press < 2; ++press) {
      player.ClickWhenReady("btnHint");
      player.Wait(0.5f);
      // The free visit never pauses for a video; the later one pauses at its first press, and its
      // second press shows the hint again without one.
      EXPECT_EQ(App::IsPaused(), !free && press == 0);
      if (App::IsPaused()) player.CloseAd();
      player.Wait(0.5f);
      player.Snap("hint");
      Draw(player, Plan().pairs[0].route);
      EXPECT_EQ(LinkedDots(), 0) << "under the hint";
      player.ClickWhenReady("btnCloseHint");
    }
  }
}

TEST_F(ConnectTheDots, ALineOfTwoThousandPointsStillLinks) {
  Load(0);
  player.Down(OnScreen({-250, 220}));
  // The wave stays within 110 of the board's middle, clear of the dots at 220 above and below. A
  // line that ended early would leave no current drawing for this loop to read.
  for (int frame = 0; Pen().currentDrawing->PointsCount() < 2000; ++frame) {
    player.Move(OnScreen({330 * std::sin(frame * 0.05f), 110 * std::cos(frame * 0.137f)}));
  }
  player.Glide(OnScreen({250, 220}), 0.3f);
  player.Up();
  EXPECT_EQ(LinkedDots(), 2);
}

TEST_F(ConnectTheDots, TheTimerScreenCountsWholeSecondsAndMarksTheLoss) {
  Load(0);
  Object& screen = Game().Owner().Add("timerScreen");
  auto& timer = screen.With<UILinkDotManager>();
  timer._timeCoolDownTxt = screen.With<Label>();
  timer._pauseButton = timer._hintButton = timer._settingButton = screen.With<Button>();
  timer.SetLevelTime(125);
  player.Wait(1.5f);
  // After 1.5 seconds only one whole second has gone from 125, and 124 reads as 02:04.
  EXPECT_EQ(timer._timeCoolDownTxt->text, "02:04");
  timer.SetLevelTime(1);
  player.Wait(1);
  EXPECT_EQ(Game().GamePlayState, GAMEPLAYSTATE::LOSE);
}

// A scene of its own, for what the level does not use.
struct DotsTestScene : testing::Test {
  // A unit of the world is 100 pixels.
  static Vec2 At(float x, float y) { return Vec2(540, 960) + Vec2(x, y) * 100.0f; }

  Driver driver;
  // Half the screen's height, 960 pixels at 100 to a unit, gives the camera size of 9.6 that At
  // relies on.
  Scene& scene =
      Scenes::Load("test", [](Scene& s) { s.Add("camera").At(0, 0, -10).With<Camera>().size = 9.6f; });
};

TEST_F(DotsTestScene, FreeDrawingKeepsToItsCapsAndItsLinesCanFallAndExpire) {
  auto& pen = scene.Add("pen").With<DrawingManagerCustomer>();
  pen.maxTotalLength = 5;
  pen.drawingTemplate = [](Object& parent) -> PD2_Drawing& {
    PD2_Drawing& drawing = AddDrawing(parent, 0.2f);
    drawing.maxLength = 2;
    drawing.fixedPosition = false;
    drawing.lifeTime = 1;
    return drawing;
  };
  driver.Down(At(-4, 0));
  driver.Glide(At(-3, 0), 0.3f);
  driver.Wait(0.1f);
  const Ref<PD2_Drawing> kept = pen.currentDrawing;
  pen.OnPointerUpDone();
  driver.Up();
  // A width of 0.2 reaches 0.1 to either side of the line, so 0.08 is inside and 0.12 outside.
  EXPECT_TRUE(kept->polygonCollider->Contains({-3.5f, 0.08f}));
  EXPECT_FALSE(kept->polygonCollider->Contains({-3.5f, 0.12f}));

  auto& freezable = kept->Owner().With<PD2_FreezableElement>();
  freezable._drawingManager = pen;
  driver.Wait(0.3f);
  const Vec2 falling = kept->rigidbody2->Velocity();
  freezable.Freeze();
  driver.Wait(0.2f);
  // Falling for 0.3 seconds at about 10 units per second squared gives 0.45; without the freeze,
  // 0.5 seconds would give 1.25.
  EXPECT_NEAR(kept->Owner().Position().y, -0.45f, 0.1f);
  freezable.Unfreeze();
  EXPECT_EQ(kept->rigidbody2->Velocity(), falling);
  // This makes 1.1 seconds since the release, past the lifeTime of 1, and the Ref then reads as
  // empty.
  driver.Wait(0.6f);
  EXPECT_FALSE(kept);

  // The expired line's length of 1 still counts. Each drag is 8 long but capped at 2, so the total
  // goes from 1 to 3 to 5, and the third drag can add nothing.
  for (const float total : {3, 5, 5}) {
    driver.Drag(At(-4, 3), At(4, 3), 1);
    EXPECT_NEAR(pen.totalLength, total, 0.2f);
  }
  driver.Down(At(0, 0));
  EXPECT_FALSE(pen.currentDrawing);
  EXPECT_TRUE(pen.drawingList.empty());
}

TEST_F(DotsTestScene, CollidersAreMadeFromLinesAndSprites) {
  Object& bend = scene.Add("bend");
  auto& wrapper = bend.With<OptimizePhysicsLineCustomer>();
  wrapper.lineRenderer = bend.With<Line>(0.4f, std::vector<Vec2>{{0, 0}, {1, 0}, {2, 0}, {2, 2}});
  wrapper.polygonCollider = bend.With<PolygonCollider>();
  wrapper.Generator();
  auto& edge = bend.With<LineCollider>();
  bend.With<GeneratorColliderLineRenderer>();
  bend.With<LineCustom>();
  Object& rock = scene.Add("rock").At(-3, 0);
  rock.With<SpriteView>("dots/rock");
  rock.With<GeneratorColliderOutline>();
  auto& outline = rock.With<PolygonCollider>();
  PD2_Drawing& bordered = AddDrawing(scene, 1);
  bordered.lineRenderer->points = {{0, 5}, {1, 5}};
  bordered.GenerateBorderCollider();
  driver.Frames();

  // The upright part runs at x = 2 with a half width of 0.2, so it covers 2.15. The point (1, 1)
  // lies in the crook of the bend, which the collider must not fill.
  EXPECT_TRUE(wrapper.polygonCollider->Contains({2.15f, 1}));
  EXPECT_FALSE(wrapper.polygonCollider->Contains({1, 1}));
  EXPECT_EQ(edge.Points(), wrapper.lineRenderer->points);
  EXPECT_EQ(wrapper.lineRenderer->colors.at(1).a, 0.5f);
  EXPECT_TRUE(outline.Contains({-3.4f, 0}));
  // The border is 0.1 high although the drawing is 1 wide.
  EXPECT_NEAR(bordered.polygonCollider->WorldBounds().Size().y, 0.1f, 1e-4);
}

TEST_F(DotsTestScene, TheLobbyOpensOnlyTheStoredLevelAndKeepsItsData) {
  Store::SetInt("Level_Link_Dot", 7);
  Store::SetInt("coin", 3);
  auto& lobby = scene.Add("lobby").With<UILobbyLinkDot>();
  lobby._playButton = lobby.Owner().With<Button>();
  std::vector<Ref<UILevelElement>> cells;
  for (int i = 0; i < 2; ++i) {
    UILevelElement& cell = cells.emplace_back(lobby.Owner().Add("cell").With<UILevelElement>());
    cell._indexLevelTxt = cell.Owner().With<Label>();
    cell._bgIndexLevel = cell.Owner().With<Image>();
    cell._enBGLevel = "ui/slot_selected";
    cell._disBGLevel = "ui/slot";
  }
  lobby._listUILevelElement = cells;
  auto& manager = scene.Add("manager").With<LinkdotGameManager>();
  manager._linkDotGameData = manager.Owner().With<LinkDotGamedata>();
  scene.Add("system").With<TimerSystemLinkDot>();
  auto& sizer = scene.Add("sizer").With<CamLevelLinkDot>();
  sizer._cam = Camera::Main();
  sizer._dataCamLevel.Gen(7);
  sizer._dataCamLevel._listCamModel.back().Value = 12;
  driver.Frames();

  // Text and sprite are joined to check both at once. The last cell holds the stored level 7 and
  // the one before it level 8, which stays unselected.
  EXPECT_EQ(cells[0]->_indexLevelTxt->text + cells[0]->_bgIndexLevel->sprite.Address(), "8ui/slot");
  EXPECT_EQ(cells[1]->_indexLevelTxt->text + cells[1]->_bgIndexLevel->sprite.Address(), "7ui/slot_selected");
  EXPECT_EQ(Camera::Main()->size, 12);

  Scene& next = Scenes::Load("next", [](Scene&) {});
  // The first manager outlives the change of scene, so a second one removes its own object on
  // waking.
  next.Add("second").With<LinkdotGameManager>().OnAwake();
  EXPECT_EQ(next.ChildCount(), 0);
  // The hint count starts from the stored 3 coins, and setting it writes the new value, 4,
  // straight back to the store.
  Reactive<int>& hints = LinkdotGameManager::Ins()->_linkDotGameData->Hints().hint;
  hints.Set(hints.Get() + 1);
  EXPECT_EQ(Store::GetInt("coin"), 4);
}

}  // namespace
}  // namespace ConnectDots
