/*
 * Plugs phones and power strips into outlets and checks which phones charge. Bring carries a plug
 * to an outlet and keeps hold of it, PlugIn adds the release, and PullOut drags a plug away again;
 * the Charge helpers string these together for the bot and the tests. A phone charges only when
 * its outlet leads back to the wall, directly or through strips, so many tests compare the count
 * before and after a strip is connected.
 */
#include "minigames/framework/phone_charger/phone_charger.h"

#include "tests/support/bot.h"

namespace Pelquin::Phone {
namespace {

// In the order of the level's data.
enum Plug { kLeftStripPlug, kRightStripPlug, kShortA, kLongA, kShortB, kLongB };
// These values are positions in what FindAll returns, and an Outlet is a position in a socket's
// own list, so both must follow the scene's order.
enum Place { kWall, kLeftStrip, kRightStrip };
enum Outlet { kUpper, kLower };

LevelController& Game() { return Player::The<LevelController>(); }
BaseCharger& PlugAt(Plug plug) { return Game().listChargers.at(plug); }
int Charged() { return Game().numberPhoneChargeDone; }

Vec2 PlaceOf(Place place, Outlet outlet) {
  return ScreenPosition(Scenes::FindAll<Socket>().at(place)->listPowerOutlets.at(outlet)->Owner());
}

// Comes in from the side, so as not to brush the other outlet, and leaves the finger down.
void Bring(Player& player, Plug plug, Place place, Outlet outlet) {
  const Vec2 target = PlaceOf(place, outlet);
  const Vec2 from = ScreenPosition(PlugAt(plug).Owner());
  player.Down(from);
  // Stops 150 to the side the plug comes from: a plug at x = 700 bound for 500 halts at 650 and
  // then slides in to the left.
  player.Glide(target + Vec2(from.x > target.x ? 150 : -150, 0), 0.7f);
  player.Glide(target, 0.3f);
  player.Wait(0.1f);
}

void PlugIn(Player& player, Plug plug, Place place, Outlet outlet) {
  Bring(player, plug, place, outlet);
  player.Up();
  player.Wait(0.5f);
}

void PullOut(Player& player, Plug plug) {
  const Vec2 from = ScreenPosition(PlugAt(plug).Owner());
  // Pulls 200 sideways, to the left from beyond x = 600 and to the right otherwise. The distance
  // matters, since a drag of 30 leaves a plug in.
  player.Drag(from, from + Vec2(from.x > 600 ? -200 : 200, 0));
  player.Wait(0.1f);
}

void ChargeThree(Player& player) {
  // Both strips go into the wall first, so a phone charges as soon as it is plugged in. Strips are
  // not counted, hence 3 after five plugs; the right strip's upper outlet stays free for
  // ChargeAll.
  PlugIn(player, kLeftStripPlug, kWall, kLower);
  PlugIn(player, kRightStripPlug, kWall, kUpper);
  PlugIn(player, kShortA, kLeftStrip, kUpper);
  PlugIn(player, kLongA, kLeftStrip, kLower);
  PlugIn(player, kLongB, kRightStrip, kLower);
  EXPECT_EQ(Charged(), 3);
  player.Snap("three");
}

void ChargeAll(Player& player) {
  ChargeThree(player);
  PlugIn(player, kShortB, kRightStrip, kUpper);
}

void StopAtThree(Player& player) {
  ChargeThree(player);
  player.AwaitDecided("the time-out", 40);
}

void WinInFreePlay(Player& player) {
  ChargeAll(player);
  player.AwaitWin();
}

const bool kHasBot = RegisterBot({.levels = {LVL_CHARGE_PHONE},
                                  .winChallenge = ChargeAll,
                                  .loseChallenge = StopAtThree,
                                  .winNormal = WinInFreePlay,
                                  .loseNormal = StopAtThree});

class PhoneCharger : public testing::Test {
 protected:
  // `player` is declared below but is built before this body runs, so it can already be used here.
  PhoneCharger() { player.Level(LVL_CHARGE_PHONE, TypeLevelPlay::NORMAL); }

  Player player;
};

TEST_F(PhoneCharger, PowerFlowsThroughAChainOfStripsAndStopsWithTheFirst) {
  PlugIn(player, kShortA, kLeftStrip, kUpper);
  PlugIn(player, kShortB, kRightStrip, kUpper);
  PlugIn(player, kRightStripPlug, kLeftStrip, kLower);
  // The plug is in its outlet, yet nothing charges: being plugged in and having power are separate
  // things.
  EXPECT_TRUE(PlugAt(kShortB).IsCharger());
  EXPECT_EQ(Charged(), 0);

  // One plug in the wall powers the left strip and, through it, the right one, so both phones
  // start together and later stop together.
  PlugIn(player, kLeftStripPlug, kWall, kUpper);
  EXPECT_EQ(Charged(), 2);
  PullOut(player, kLeftStripPlug);
  EXPECT_EQ(Charged(), 0);
}

TEST_F(PhoneCharger, ALongPlugInAnUpperOutletBlocksTheLowerAndCountsOnce) {
  PlugIn(player, kLongA, kLeftStrip, kUpper);
  PlugIn(player, kLeftStripPlug, kWall, kLower);
  EXPECT_EQ(Charged(), 1);
  // The outlet is empty but covered by the long plug above it, so the short plug must not go in.
  PlugIn(player, kShortA, kLeftStrip, kLower);
  EXPECT_FALSE(PlugAt(kShortA).IsCharger());

  Bring(player, kLongB, kWall, kUpper);
  // The strip's plug in the wall's lower outlet leaves no room for a long one above it. The
  // refused plug stays in the hand and is still the selected one.
  EXPECT_EQ(Game().chargerSelected, &PlugAt(kLongB));
  EXPECT_FALSE(PlugAt(kLongB).IsCharger());
  player.Up();

  PullOut(player, kLongA);
  PlugIn(player, kShortB, kLeftStrip, kLower);
  EXPECT_TRUE(PlugAt(kShortB).IsHaveElectric);
  EXPECT_EQ(Charged(), 1);
}

TEST_F(PhoneCharger, APlugCanLeapFromOneOutletToAnotherAndANudgeLeavesItIn) {
  PlugIn(player, kShortA, kLeftStrip, kUpper);
  player.Down(PlaceOf(kLeftStrip, kUpper));
  // A single move with nothing in between. The left strip has no power, so a count of 1 proves
  // that the plug ended up in the wall.
  player.Move(PlaceOf(kWall, kUpper));
  player.Wait(0.1f);
  player.Up();
  EXPECT_EQ(Charged(), 1);

  player.Drag(PlaceOf(kWall, kUpper), PlaceOf(kWall, kUpper) + Vec2(30, 0));
  EXPECT_LT(glm::distance(ScreenPosition(PlugAt(kShortA).Owner()), PlaceOf(kWall, kUpper)), 0.1f);
  EXPECT_EQ(Charged(), 1);
}

TEST_F(PhoneCharger, APlugDroppedUnderTheBannerOrAButtonCanBePickedUpAgain) {
  for (const Vec2 place : {Vec2(318, 50), Player::MiddleOf(Player::Get("UIInGameNormal/btnHome"))}) {
    const Object& plug = PlugAt(kShortA).Owner();
    player.Down(ScreenPosition(plug));
    player.Move(place);
    player.Up();
    // Looks up the plug's position again, since it may have come to rest somewhere other than
    // where the finger let go.
    player.Down(ScreenPosition(plug));
    EXPECT_EQ(Game().chargerSelected, &PlugAt(kShortA));
    player.Up();
  }
}

TEST_F(PhoneCharger, NothingCanBeUnpluggedOnceItIsWon) {
  ChargeAll(player);
  // The fourth phone decides the game at once, so this pull must change nothing even before the
  // win shows.
  PullOut(player, kShortA);
  EXPECT_EQ(Charged(), 4);
  player.AwaitWin();
}

TEST_F(PhoneCharger, FreePlayRunsOutOfTimeToo) {
  StopAtThree(player);
  // Offers the last phone after the time-out; the count must stay at 3 and the running animation
  // must have stopped.
  Bring(player, kShortB, kRightStrip, kUpper);
  EXPECT_EQ(Charged(), 3);
  EXPECT_TRUE(Player::IsShowing("UILoseNormal"));
  EXPECT_FALSE(PlugAt(kShortA).sprRenderer->IsRunning());
}

}  // namespace
}  // namespace Pelquin::Phone
