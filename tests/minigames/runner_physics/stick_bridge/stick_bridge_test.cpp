/*
 * Plays the stick bridge as a player does: hold to grow a stick, let go, then wait while the hero
 * crosses or falls. AwaitReady, ToTheNextMiddle and Build make up one turn of the winning play,
 * and TapAndFall gives a stick too short to cross and waits for the offer to revive. The bot and
 * most of the tests are put together from these steps. The helpers read the running game through
 * the manager's instance, so a level must be open before they are called.
 */
#include "minigames/runner_physics/stick_bridge/stick_bridge.h"

#include "engine/input/screen.h"
#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

namespace Glimer::Minigame::StickBridge {
namespace {

using enum TypeLevelPlay;

SBridge_LevelManager& Game() { return *SBridge_LevelManager::Instance(); }
SBridge_Player& Hero() { return *Game().player; }
SBridge_Bridge& StickOf(const SBridge_Platform& platform) { return *platform.childBridge; }
// The stick's length is the vertical scale of its picture, so tests can both read it and set it.
float DrawnLength(const SBridge_Platform& platform) { return StickOf(platform).visualBridge->Scale().y; }

// Somewhere to hold a finger: the open sky, clear of the buttons and of the banner.
Vec2 Sky() { return {540, Screen::Size().y * 0.45f}; }

// Standing still is not enough: Build and ToTheNextMiddle dereference currentPlatform, so it must
// be set, and a finished game takes no more sticks.
bool IsReady() {
  return Hero().currentState == PlayerState::STATIC && !Game().isEndgame && Hero().currentPlatform;
}

// Also returns when the game has ended, so a caller that means to go on must look at isEndgame
// first, as CrossEveryGap does.
void AwaitReady(Player& player) {
  player.Await(
      "the hero to stand still", [] { return IsReady() || Game().isEndgame; }, 12);
}

// Holds until the drawn stick would reach `length`, as a player watches it grow, and lets go.
void Build(Player& player, float length) {
  // Taken before the press, so the stick watched is the one on the platform where the hold began.
  // The length is checked as the game runs, so the stick ends at or slightly past `length`; aiming
  // at a platform's middle leaves room for that.
  const SBridge_Platform& platform = *Hero().currentPlatform;
  player.Down(Sky());
  player.Await(
      "the stick to grow", [&] { return DrawnLength(platform) >= length; }, 8);
  player.Up();
}

// How far the middle of the next platform lies from the stick's foot.
float ToTheNextMiddle() {
  const SBridge_Platform& here = *Hero().currentPlatform;
  // There must be a platform after this one, since the result is dereferenced unchecked.
  const SBridge_Platform& next = *Game().levelMap->TryGetNextPlatform(here);
  // The stick stands on the near platform's end point. With that edge at x = 0.8 and the next
  // middle at 2.5, the stick has to be 1.7 long.
  return next.GetCenterPoint().x - here.endPoint->WorldPosition().x;
}

void CrossEveryGap(Player& player) {
  while (true) {
    AwaitReady(player);
    if (Game().isEndgame) return;
    player.Wait(0.3f);  // a look at the gap
    Build(player, ToTheNextMiddle());
  }
}

// A tap leaves almost no time to grow, so the stick cannot bridge the gap and the hero drops.
void TapAndFall(Player& player) {
  AwaitReady(player);
  player.TapLikeAPerson(Sky());
  player.Await(
      "the offer of another try", [] { return Player::IsShowing("UiRevive"); }, 5);
}

void SayNoThanks(Player& player) {
  TapAndFall(player);
  player.ClickWhenReady("UiRevive/btnNoThanks");
}

const bool kHasBot =
    RegisterBot({.levels = {LVL_STICK_BRIDGE}, .winNormal = CrossEveryGap, .loseNormal = SayNoThanks});

// Holds one player for a whole test. Open may be called again within it, which starts the level
// anew for that same player.
class StickBridgeGame : public testing::Test {
 protected:
  void Open() {
    player.Level(LVL_STICK_BRIDGE, NORMAL);
    AwaitReady(player);
  }

  SBridge_Platform& PlatformAt(int index) { return Game().levelMap->GetPlatformByIndex(index); }
  Player player;
};

TEST_F(StickBridgeGame, WhereTheTipFallsDecidesTheCrossing) {
  Open();
  SBridge_Bridge& bridge = StickOf(PlatformAt(0));
  const SBridge_Platform& next = PlatformAt(1);
  const float foot = bridge.startPoint->WorldPosition().x;
  const float start = next.startPoint->WorldPosition().x - foot;
  const float end = next.endPoint->WorldPosition().x - foot;
  // Turned to its fallen angle by hand, so no play is needed and the drawn length is all that
  // differs between the cases.
  bridge.Owner().SetRotation(bridge.fallRot);
  // Both edges of the platform count as reached, and 0.01 past the far one fails. Short of the
  // near edge the hop decides: for a start at 1.6, a length of 0.86 is 0.74 short and ALMOST,
  // while 0.84 is 0.76 short and FAILED.
  struct Case {
    float length;
    TypeBridgeFall type;
  };
  // With a body 1 wide, the hop reaches 0.75 short of the start.
  for (const auto& [length, type] :
       {Case{start, TypeBridgeFall::SUCCESS}, Case{end, TypeBridgeFall::SUCCESS},
        Case{end + 0.01f, TypeBridgeFall::FAILED}, Case{start - 0.74f, TypeBridgeFall::ALMOST},
        Case{start - 0.76f, TypeBridgeFall::FAILED}, Case{0.02f, TypeBridgeFall::FAILED}}) {
    bridge.visualBridge->SetScale(1, length);
    EXPECT_EQ(bridge.GetTypeBridgeFall(next, 1), type) << length;
  }
}

TEST_F(StickBridgeGame, AStickThatFallsShortOfTheEdgeIsHoppedAndAnyOtherCrossingTouchIsIgnored) {
  Open();
  const float start = PlatformAt(1).startPoint->WorldPosition().x - PlatformAt(0).endPoint->WorldPosition().x;
  // 0.3 short of the edge lies well inside the 0.75 that a hop covers, even with the little that
  // Build may add.
  Build(player, start - 0.3f);
  player.Await(
      "the hop", [] { return Hero().look->GetPose() == SBridge_Look::Pose::Jump; }, 5);
  player.Wait(0.2f);
  player.Snap("hop");
  player.Tap(Sky());  // mid-hop: nothing
  player.Await(
      "the landing", [&] { return Hero().currentPlatform.Get() == &PlatformAt(1); }, 3);
  player.Tap(Sky());  // in the half second after it: nothing
  // Had either tap been taken as a hold, the stick on the new platform would have begun to grow.
  EXPECT_EQ(DrawnLength(PlatformAt(1)), 0);
  AwaitReady(player);
  // A hop ends like a walk across: the hero goes on to the middle of the platform, and the
  // crossing is counted.
  EXPECT_NEAR(Hero().Owner().WorldPosition().x, PlatformAt(1).GetCenterPoint().x, 0.01f);
  EXPECT_EQ(Player::TextOf("txtProgress"), "1 / 9");
}

TEST_F(StickBridgeGame, TheStickStopsGrowingAtTheEdgeOfTheView) {
  // The second round opens the level while the first round's offer to revive is still up.
  for (int play = 0; play < 2; ++play) {
    Open();
    // A press that begins on a button grows nothing, wherever it goes.
    player.Down(Player::MiddleOf(Player::Get("btnHome")));
    // The finger ends where a press of its own would grow a stick, so what counts is where the
    // press began.
    player.Glide(Sky(), 0.5f);
    player.Up();
    player.Wait(0.6f);
    EXPECT_EQ(DrawnLength(PlatformAt(0)), 0);
    EXPECT_EQ(Hero().currentState, PlayerState::STATIC);
    player.Down(Sky());
    player.Wait(8);
    const SBridge_Bridge& stick = StickOf(PlatformAt(0));
    const Vec2 tip = Camera::Main()->WorldToScreen(stick.endPoint->WorldPosition());
    EXPECT_GT(tip.y, 0);
    // Keeps the check on the tip from passing with a stick that stopped far too early.
    EXPECT_GT(DrawnLength(PlatformAt(0)), 4.5f);
    player.Up();
    player.Wait(0.6f);
    // Measured again once the stick has fallen, since a length that fits the height of the view
    // could still run past its right-hand side.
    const Vec2 lying = Camera::Main()->WorldToScreen(stick.endPoint->WorldPosition());
    EXPECT_LT(lying.x, Screen::Size().x);
    player.Snap("longest");
    // Too long: the hero walks off its far end, and falls.
    player.Await(
        "the offer of another try", [] { return Player::IsShowing("UiRevive"); }, 5);
  }
}

TEST_F(StickBridgeGame, AQuickTapFallsAndNoThanksOrTheCountdownOpensOneLoseScreen) {
  // The first round presses the button; the second leaves the offer alone until its countdown runs
  // out, and so is given longer to lose.
  for (const bool waits : {false, true}) {
    Open();
    TapAndFall(player);
    EXPECT_LT(DrawnLength(PlatformAt(0)), 0.1f);
    player.Wait(0.6f);
    player.Snap("revive");
    if (!waits) player.ClickWhenReady("UiRevive/btnNoThanks");
    player.AwaitLose(waits ? 8 : 2);
    EXPECT_TRUE(Player::IsShowing("UILoseNormal"));
    EXPECT_FALSE(Player::IsShowing("UIGameLose"));
    // Longer than the countdown was allowed above, so one still running behind the lose screen
    // would have time to act.
    player.Wait(10);
    EXPECT_FALSE(Player::IsShowing("UiRevive"));
  }
}

TEST_F(StickBridgeGame, GivingUpHandsTheDimmingOverToTheLoseScreen) {
  Open();
  TapAndFall(player);
  player.Wait(0.6f);
  player.ClickAndExpectDimmedOnce("UiRevive/btnNoThanks", "UiRevive", "UILoseNormal");
  EXPECT_FALSE(Player::IsShowing("UiRevive"));
}

TEST_F(StickBridgeGame, AFallThatComesToRestStillEnds) {
  Open();
  // A ledge in the chasm, just below the edge, catches the hero.
  const Vec3 edge = PlatformAt(0).endPoint->WorldPosition();
  Game().Owner().Add("ledge").At(edge.x + 0.6f, edge.y - 1.2f).With<BoxCollider>(Vec2(3, 0.4f));
  player.TapLikeAPerson(Sky());
  // `rb` is empty until the hero starts to fall, so its presence marks that moment.
  player.Await(
      "the fall", [] { return static_cast<bool>(Hero().rb); }, 3);
  player.Wait(1.5f);
  player.Snap("resting");
  EXPECT_FALSE(Player::IsShowing("UiRevive"));
  // The hero rests above the die line, so passing that line cannot be what ends this play. The
  // offer has to come from his lying still.
  EXPECT_GT(Hero().Owner().WorldPosition().y, Game().dieLine->Owner().WorldPosition().y);
  player.Await(
      "the offer of another try", [] { return Player::IsShowing("UiRevive"); }, 1);
}

TEST_F(StickBridgeGame, ARevivePutsTheHeroBackWithAFreshStickAndTheGameGoesOn) {
  Open();
  player.Down(Sky());
  player.Wait(0.8f);
  player.Snap("growing");
  // The same hold as in Build, spelled out to leave room for a picture while the stick grows.
  player.Await(
      "the stick to grow", [] { return DrawnLength(*Hero().currentPlatform) >= ToTheNextMiddle(); }, 5);
  player.Up();
  player.Wait(0.9f);
  player.Snap("crossing");
  AwaitReady(player);
  // Kept from before the fall, to show that the revive resets the stick of the current platform
  // and not the one already crossed.
  const float firstLength = DrawnLength(PlatformAt(0));
  player.TapLikeAPerson(Sky());
  player.Await(
      "the offer of another try", [] { return Player::IsShowing("UiRevive"); }, 5);
  player.ClickWhenReady("UiRevive/btnRevive");
  // Waits for both, as the offer's closing alone does not say that the hero is back on his feet.
  player.Await(
      "the revive", [] { return !Player::IsShowing("UiRevive") && IsReady(); }, 10);
  EXPECT_EQ(Hero().currentPlatform.Get(), &PlatformAt(1));
  EXPECT_NEAR(Hero().Owner().WorldPosition().x, PlatformAt(1).GetCenterPoint().x, 0.01f);
  EXPECT_EQ(Hero().Owner().Rotation(), Vec3(0));
  EXPECT_EQ(DrawnLength(PlatformAt(1)), 0);
  EXPECT_EQ(StickOf(PlatformAt(1)).Owner().Rotation(), Vec3(0));
  EXPECT_EQ(DrawnLength(PlatformAt(0)), firstLength);  // the old one still lies across its gap
  // Playing on to a win shows that the reset stick can grow again.
  CrossEveryGap(player);
  player.AwaitWin();
  player.Snap("won");
}

TEST(StickBridge, AVideoThatPaysAfterTheLoseScreenHasOpenedRevivesNothing) {
  Fake::AdMediation* ads = nullptr;
  // Has a player of its own because the ad service is replaced in the player's setup, before the
  // level opens.
  Player late([&] { ads = &Fake::Install<Fake::AdMediation>(Platform::Get().ads); });
  late.Level(LVL_STICK_BRIDGE, NORMAL);
  AwaitReady(late);
  // With a video to offer, the revive button starts one. The reward is held back until the play is
  // lost, then sent by hand.
  ads->Fill(Platform::AdFormat::Rewarded);
  TapAndFall(late);
  late.ClickWhenReady("UiRevive/btnRevive");
  late.AwaitLose();
  ads->on[Platform::AdFormat::Rewarded].rewardReceived();
  late.Wait(1);
  EXPECT_TRUE(Player::IsShowing("UILoseNormal"));
  EXPECT_TRUE(Hero().isDead);
  EXPECT_TRUE(Game().kit->isDoneGame);
}

TEST_F(StickBridgeGame, EveryRowIsPlayedInTurnAndAStoredRowOutOfRangeStartsAtTheFirst) {
  // Looks the platform up at each call, so after the second Open it measures the new row.
  const auto firstGap = [this] { return PlatformAt(1).startPoint->WorldPosition().x; };
  Store::SetInt("StickBridgeRow", 99);
  Open();
  const float first = firstGap();
  player.Snap("start");
  CrossEveryGap(player);
  player.AwaitWin();
  // Rows are stored counting from 1: 99 is out of range and plays row 1, and winning that stores
  // 2.
  EXPECT_EQ(Store::GetInt("StickBridgeRow"), 2);
  Open();
  EXPECT_NE(firstGap(), first);
}

TEST(StickBridge, ARowThatCannotBePlayedIsRefusedNamingTheFile) {
  const auto refusal = [](const std::vector<SBridge_Row>& rows) {
    try {
      // 0.5 is the least width of a platform and 4.8 the limit on reach.
      CheckRows(rows, 0.5f, 4.8f, "bridge.json");
    } catch (const std::exception& error) {
      return std::string(error.what());
    }
    return std::string();
  };
  const SBridge_Row good{{0, 1.6f}, {2, 1}};
  EXPECT_EQ(refusal({good, good}), "");
  EXPECT_THAT(refusal({}), testing::HasSubstr("bridge.json"));
  struct Case {
    SBridge_Row row;
    std::string_view says;
  };
  // In order: a row with nowhere to go, a width of 0.4 under the least 0.5, a gap of 0, and a gap
  // of 4 that with a width of 1 comes to 5, past 4.8.
  for (const auto& [row, says] :
       {Case{{{0, 1.6f}}, "two platforms"}, Case{{{0, 1.6f}, {2, 0.4f}}, "narrower"},
        Case{{{0, 1.6f}, {0, 1}}, "not open"}, Case{{{0, 1.6f}, {4, 1}}, "beyond"}}) {
    // The bad row goes second, so the message must count rows from 1 and must not blame the good
    // one.
    const std::string error = refusal({good, row});
    EXPECT_THAT(error, testing::HasSubstr("bridge.json"));
    EXPECT_THAT(error, testing::HasSubstr("row 2"));
    EXPECT_THAT(error, testing::HasSubstr(says));
  }
}

}  // namespace
}  // namespace Glimer::Minigame::StickBridge
