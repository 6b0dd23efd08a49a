/*
 * Plays the glass bridge by watching which panes light up and then tapping the left or right half
 * of the screen. WatchTheReveal() has to run from the start of the reveal and gives the safe side
 * of each step; JumpTo() then spends those sides one landing at a time. The bot's win and lose
 * routines are built from these two, and the tests reuse them. The fixture adds a fake telemetry
 * sink, so that tests can count lose screens and video events as well as look at the screen.
 */
#include "minigames/casual/glass_bridge/glass_bridge.h"

#include "engine/input/screen.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

namespace Pelquin::GlassBridge {
namespace {

using enum TypeLevelPlay;
constexpr int kSteps = GlassDownManager::kSteps;

GlassDownManager& Game() { return GlassDownManager::Ins(); }
bool IsUp(std::string_view screen) { return Player::Find(screen) != nullptr; }

// The side of the lit pane of a step, as the player sees it: 0 left, 1 right, -1 none.
int LitSide(int step) {
  for (int side : {0, 1}) {
    // The first index of glassSquids is the side, the second the step.
    if (Game().glassSquids[side][step]->objGreen->IsActive()) return side;
  }
  return -1;
}

// Watches the reveal, noting the lit pane of each step as it comes.
std::array<int, kSteps> WatchTheReveal(Player& player) {
  // Waits for the steps in order, so path[step] is read as soon as that step has a light. The
  // final wait for the hints keeps callers from jumping while the reveal still ignores taps.
  std::array<int, kSteps> path{};
  for (int step = 0; step < kSteps; ++step) {
    player.Await(
        "the light on step " + std::to_string(step), [&] { return LitSide(step) >= 0; }, 5);
    path[step] = LitSide(step);
  }
  player.Await(
      "the hints", [] { return Game().objLeftRight->IsActive(); }, 3);
  return path;
}

Vec2 SideOfTheScreen(int side) { return {side == 0 ? 270 : 810, Screen::Size().y / 2}; }

// Waits for the figure to land, and jumps again like a person.
void JumpTo(Player& player, int side) {
  // isStopGame is true while taps are ignored, as in mid-jump. A level decided meanwhile also ends
  // the wait, and then no tap is sent, so a loop over the remaining steps runs out harmlessly.
  player.Await(
      "the figure to land", [] { return !Game().isStopGame || Player::IsDecided(); }, 3);
  if (!Player::IsDecided()) player.TapLikeAPerson(SideOfTheScreen(side));
}

void SkipThePopup(Player& player) {
  // The popup is not there on every play, so its absence is no failure.
  if (IsUp("UIChooseSkinGlass")) player.ClickWhenReady("UIChooseSkinGlass/btnClose");
}

void CrossTheBridge(Player& player) {
  SkipThePopup(player);
  // The whole path is read before the first jump, and the returned array lives until the loop
  // ends.
  for (const int side : WatchTheReveal(player)) JumpTo(player, side);
}

void StepOnTheWrongPane(Player& player) {
  SkipThePopup(player);
  // 1 - side is the other side: 0 becomes 1 and 1 becomes 0. Only the first step is needed to
  // fall.
  JumpTo(player, 1 - WatchTheReveal(player)[0]);
}

void CrossAndWin(Player& player) {
  CrossTheBridge(player);
  player.AwaitWin();
}

void FallAndLose(Player& player) {
  StepOnTheWrongPane(player);
  player.AwaitLose();
}

const bool kHasBot = RegisterBot({.levels = {LVL_SQUID_GLASS},
                                  .winChallenge = CrossTheBridge,
                                  .loseChallenge = StepOnTheWrongPane,
                                  .winNormal = CrossAndWin,
                                  .loseNormal = FallAndLose});

class GlassBridgeGame : public testing::Test {
 protected:
  void Open(TypeLevelPlay mode) {
    Store::SetInt("showRate", 1);  // or the rate popup would stay up over the next level
    player.Level(LVL_SQUID_GLASS, mode);
    // Drops the events sent up to the opening of the level, so later counts cover this play alone.
    telemetry->sent.clear();
  }

  int LoseScreensShown() const {
    return static_cast<int>(std::ranges::count_if(
        telemetry->sent, [](const std::string& event) { return event.starts_with("level_lose"); }));
  }

  // Must stay above player: members are initialised in order of declaration, so placed below it,
  // this null would overwrite a pointer set while player is being constructed.
  Fake::Telemetry* telemetry = nullptr;
  Player player{[this] { telemetry = &Fake::Install<Fake::Telemetry>(Platform::Get().telemetry); }};
};

TEST_F(GlassBridgeGame, TheRevealLightsEachSafePaneInTurnAndTapsWaitForIt) {
  std::set<std::array<int, kSteps>> paths;
  for (int play = 0; play < 4; ++play) {
    Open(CHALLENGE);
    player.TapLikeAPerson(SideOfTheScreen(0));  // during the reveal: nothing
    const std::array<int, kSteps> path = WatchTheReveal(player);
    // -1 means that no step has been taken; the first jump makes it 0.
    EXPECT_EQ(Game().numNow, -1);
    for (int step = 0; step < kSteps; ++step) EXPECT_EQ(path[step], Game().numChooses[step]);
    paths.insert(path);
    if (play == 0) player.Snap("start");

    JumpTo(player, path[0]);
    // Aims at the wrong pane of the next step, so a tap that counted would end the play as a fall
    // instead of the win awaited below.
    player.TapLikeAPerson(SideOfTheScreen(1 - path[1]));  // mid-jump: nothing
    EXPECT_EQ(Game().numNow, 0);
    for (int step = 1; step < kSteps; ++step) JumpTo(player, path[step]);
    if (play == 0) player.Snap("play");
    player.AwaitWin();
    EXPECT_LT(glm::distance(Game().pointPlayer->Position(), Game().pointEnd->Position()), 0.01f);
    if (play == 0) player.Snap("won");
  }
  // Paths are random, so two plays may match; it is enough that the four are not all alike.
  EXPECT_GT(Count(paths), 1);  // a new path every play
}

TEST_F(GlassBridgeGame, TheWrongPaneShattersAndThePlayerFallsToOneLoseScreen) {
  Open(CHALLENGE);
  const std::array<int, kSteps> path = WatchTheReveal(player);
  // A press that begins on a button is not a jump, wherever it is let go.
  player.Down(Player::MiddleOf(Player::Get("btnHome")));
  player.Move(SideOfTheScreen(path[0]));
  player.Up();
  player.Wait(0.3f);
  EXPECT_EQ(Game().numNow, -1);
  JumpTo(player, path[0]);
  // The first pane holds and the second is the wrong one. If path[1] is 1, the jump goes left and
  // glassSquids[0][1] must break.
  JumpTo(player, 1 - path[1]);
  player.Await(
      "the pane to break", [&] { return Game().glassSquids[1 - path[1]][1]->objBreak->IsActive(); }, 2);
  player.Snap("shatter");
  player.Wait(1.05f);
  player.Snap("splash");
  player.AwaitLose();
  player.Snap("lost");
  player.Wait(16);  // past the end of the countdown
  // The countdown is 15 seconds, so the wait outlasts it; a time-out that still counted after the
  // fall would send a second lose event.
  EXPECT_EQ(LoseScreensShown(), 1);
}

TEST_F(GlassBridgeGame, ATimeOutDuringTheLastJumpLeavesNoWinBehindTheLoseScreen) {
  Open(CHALLENGE);
  const std::array<int, kSteps> path = WatchTheReveal(player);
  for (int step = 0; step < kSteps - 1; ++step) JumpTo(player, path[step]);
  // The clock may be cut only after this landing. Cut earlier, the time could run out before the
  // last jump begins, and the test would miss the overlap it is about.
  player.Await(
      "the last landing", [] { return !Game().isStopGame; }, 3);
  Game().kit->missionTime->numTimeNow = 0.3f;
  player.TapLikeAPerson(SideOfTheScreen(path[kSteps - 1]));
  player.AwaitLose();
  player.Wait(3);
  EXPECT_FALSE(IsUp("UIGameWin"));
  // The figure must not have been carried on to the end point, nor its win animation switched on,
  // after the loss.
  EXPECT_GT(glm::distance(Game().pointPlayer->Position(), Game().pointEnd->Position()), 0.5f);
  EXPECT_FALSE(Game().skeleton->Owner().Get<Animator>()->GetBool("isWin"));
  EXPECT_EQ(LoseScreensShown(), 1);
}

TEST_F(GlassBridgeGame, IdlingRunsOutOfTimeInBothModes) {
  for (const TypeLevelPlay mode : {CHALLENGE, NORMAL}) {
    Open(mode);
    EXPECT_FALSE(IsUp("UIChooseSkinGlass"));  // free play's first play starts at once
    player.AwaitLose(20);
    player.Wait(2);
    // Both modes reach a lose screen, but only a challenge sends the level_lose event.
    EXPECT_EQ(LoseScreensShown(), mode == CHALLENGE ? 1 : 0);
    EXPECT_FALSE(Game().objTxtYou->IsActive());
  }
}

TEST_F(GlassBridgeGame, AfterAFreeWinThePopupHoldsPlayUpUntilItClosesAnyWay) {
  Open(NORMAL);
  CrossAndWin(player);
  EXPECT_EQ(Store::GetInt("isLvl1GlassDown"), 1);

  struct Close {
    // Not just a label for failures: the checks below compare this text, and a name ending in
    // "pick" means that the skin must change.
    const char* how;
    std::function<void()> close;
    bool paysVideo;
  };
  const std::vector<Close> closes{
      {"no thanks", [&] { player.ClickWhenReady("UIChooseSkinGlass/btnClose"); }, false},
      {"free pick", [&] { player.ClickWhenReady("btnSkinOne"); }, false},
      {"video pick", [&] { player.ClickWhenReady("btnSkinTwo"); }, true},
  };
  for (const Close& close : closes) {
    SCOPED_TRACE(close.how);
    Open(NORMAL);
    const int skin = Game().skinManager->numSkinNow;
    player.Wait(3);
    EXPECT_TRUE(IsUp("UIChooseSkinGlass"));
    // Three seconds have passed with the popup up, yet the full 15 remain and no pane is lit: both
    // the countdown and the reveal wait for it.
    EXPECT_EQ(Game().kit->missionTime->GetTimeRemaining(), 15);
    EXPECT_EQ(LitSide(0), -1);
    if (std::string_view(close.how) == "free pick") player.Snap("popup");

    close.close();
    player.Await(
        "the reveal", [] { return LitSide(0) >= 0; }, 3);
    EXPECT_LT(Game().kit->missionTime->GetTimeRemaining(), 15);
    const bool picked = std::string_view(close.how).ends_with("pick");
    EXPECT_EQ(Game().skinManager->numSkinNow != skin, picked);
    EXPECT_EQ(std::ranges::count(telemetry->sent, "vd_video_theme_glass"), close.paysVideo ? 1 : 0);
    // The reveal is already under way, but the first pane has only just lit, so WatchTheReveal()
    // can still pick up the path from step 0.
    CrossAndWin(player);
  }
  EXPECT_EQ(Store::GetInt("free_glass"), 1);
}

}  // namespace
}  // namespace Pelquin::GlassBridge
