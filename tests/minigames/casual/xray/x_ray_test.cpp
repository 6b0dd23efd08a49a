/*
 * Carries the scanner over an object's hidden points and checks how they fill, empty and finish,
 * and which object comes up next. ScanEveryPoint wins a level in both modes and serves the bot and
 * most tests. Two separate counters are checked: "currentLevelXRay" counts challenge objects from
 * 1, while "index_xray" is a position from 0 in the free-play list, which grows when an object is
 * bought.
 */
#include "minigames/casual/xray/x_ray_manager.h"

#include "tests/platform/fakes.h"
#include "tests/support/bot.h"

namespace Pelquin::XRay {
namespace {

// Filling takes about 3.33 s, so this leaves roughly 0.27 s to spare.
constexpr float kHold = 3.6f;  // a point fills in 1 / 0.3 s

// The lowest point not yet finished, or -1 once none is left, which ends the scanning loop.
int FirstOpenPoint() {
  const XRayManager& game = Player::The<XRayManager>();
  for (int point = 0; point < Count(game.isDonePoint); ++point) {
    if (!game.isDonePoint[point]) return point;
  }
  return -1;
}

float FillOf(int point) { return Player::The<XRayManager>().xRayPart->imgXRay.at(point)->fill; }

std::string ObjectShown() {
  return Player::The<XRayManager>().xRayPart->objOut->Get<SpriteView>()->sprite.Address();
}

// Takes hold of the scanner and carries it onto each point that is still open, as a player would.
void ScanEveryPoint(Player& player) {
  player.Down(Player::MiddleOf(Player::Get("machineScan")));
  // Asks again after each hold, since neighbouring points can fill together and a finished one
  // needs no visit. The finger stays down until the last point is done.
  for (int point = FirstOpenPoint(); point != -1; point = FirstOpenPoint()) {
    const Object& target = Player::The<XRayManager>().xRayPart->pointCheck.at(point);
    player.Glide(Player::MiddleOf(target), 0.6f);
    // The hold is split so that the picture shows a ring about half full: 1.8 s at 0.3 a second is
    // 0.54.
    player.Wait(kHold / 2);
    player.Snap("scanning");
    player.Wait(kHold / 2);
  }
  player.Up();
}

// Scans the first point most of the way, loses heart, and lets the time run out.
void GiveUpHalfway(Player& player) {
  // Measured before the drag, because the scanner moves with the finger and this is the place to
  // return to.
  const Vec2 start = Player::MiddleOf(Player::Get("machineScan"));
  player.Down(start);
  player.Glide(Player::MiddleOf(Player::The<XRayManager>().xRayPart->pointCheck.at(0)), 0.6f);
  // Fills the ring to about 0.75, short of done, so moving away has to empty it.
  player.Wait(2.5f);
  player.Glide(start, 0.6f);
  player.Up();
  EXPECT_EQ(FillOf(0), 0);
  player.AwaitDecided("the time-out", 25);
}

void WinAndMoveOn(Player& player) {
  const XRayManager& game = Player::The<XRayManager>();
  // Worked out before the win, against the list as it stands. With four objects, position 3 leads
  // to (3 + 1) % 4 = 0.
  const int next = (game.indexLevelCurrent + 1) % Count(game.listLevelCurrentNormal);
  ScanEveryPoint(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("index_xray"), next);
}

const bool kHasBot = RegisterBot({.levels = {LVL_X_RAY},
                                  .winChallenge = ScanEveryPoint,
                                  .loseChallenge = GiveUpHalfway,
                                  .winNormal = WinAndMoveOn});

TEST(XRay, EveryObjectCanBeWonAndTheCounterWraps) {
  Player player;
  for (int object = 0; object < 6; ++object) {
    player.ChallengeVariant(LVL_X_RAY, "currentLevelXRay", object);
    player.Snap(std::to_string(object));
    ScanEveryPoint(player);
    player.Snap(std::to_string(object) + "-revealed");
    player.AwaitWin();
    player.Wait(1);
    player.Snap(std::to_string(object) + "-won");
    EXPECT_FALSE(Player::IsShowing("objOut"));
    // Object 5, the last, gives (5 + 1) % 6 + 1 = 1.
    EXPECT_EQ(Store::GetInt("currentLevelXRay"), (object + 1) % 6 + 1);
  }
  // Both values are out of range and lead to the first object.
  for (const int stored : {99, -3}) {
    player.ChallengeVariant(LVL_X_RAY, "currentLevelXRay", stored);
    EXPECT_EQ(ObjectShown(), "xray/case_cover");
  }
}

TEST(XRay, AScriptedStepPlaysItsObjectAndLeavesTheCounter) {
  Player player;
  // The counter points at the third object and the script at the second, so the sprite tells which
  // of them was followed.
  Store::SetInt("currentLevelXRay", 3);
  Store::SetInt("showRate", 1);
  Store::SetInt("LevelDisplay", 28);  // the script names the second object here, and at the next step
  player.Level(LVL_X_RAY, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(ObjectShown(), "xray/gift_cover");
  ScanEveryPoint(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentLevelXRay"), 3);
}

TEST(XRay, LeavingAPointEmptiesItsRingAndComingBackScansAgain) {
  // Set by the callback given to Player's constructor, so it is null until the player exists.
  Fake::Haptics* haptics = nullptr;
  Player player([&] { haptics = &Fake::Install<Fake::Haptics>(Platform::Get().haptics); });
  player.ChallengeVariant(LVL_X_RAY, "currentLevelXRay", 1);
  const XRayManager& game = Player::The<XRayManager>();
  const Vec2 start = Player::MiddleOf(Player::Get("machineScan"));
  const Vec2 point = Player::MiddleOf(game.xRayPart->pointCheck.at(1));  // the lower one, on the way to none
  player.Down(start);
  player.Glide(point, 0.4f);
  // Three seconds at 0.3 a second fill about 0.9: above the bound below, but not yet finished.
  player.Wait(3);
  EXPECT_GT(FillOf(1), 0.85f);
  player.Glide(start, 0.4f);
  EXPECT_EQ(FillOf(1), 0);
  player.Glide(point, 0.4f);
  // A whole hold is needed again, because the ring starts from 0 and not from the 0.9 it had.
  player.Wait(kHold);
  EXPECT_TRUE(game.isDonePoint[1]);
  EXPECT_FALSE(game.isDonePoint[0]);
  player.Glide(start, 0.4f);
  player.Glide(point, 0.4f);
  player.Up();
  EXPECT_EQ(FillOf(1), 1);  // a finished point stays finished, and is not scanned again
  // The scanner reaches the point three times but vibrates twice, as the third visit finds it
  // finished.
  EXPECT_THAT(haptics->vibrations, testing::ElementsAre(40, 40));
}

TEST(XRay, PointsUnderTheScannerFillTogether) {
  Player player;
  player.ChallengeVariant(LVL_X_RAY, "currentLevelXRay", 0);
  const XRayPart& part = *Player::The<XRayManager>().xRayPart;
  // The first two lie side by side, within the scanner's reach of their midpoint.
  const Vec2 between = (Player::MiddleOf(part.pointCheck[0]) + Player::MiddleOf(part.pointCheck[1])) / 2.0f;
  player.Down(Player::MiddleOf(Player::Get("machineScan")));
  player.Glide(between, 0.4f);
  // Two seconds give about 0.6, so 0.4 leaves room for the approach. The tolerance of 0.02 lets
  // the two points start about 0.07 s apart.
  player.Wait(2);
  EXPECT_GT(FillOf(0), 0.4f);
  EXPECT_NEAR(FillOf(0), FillOf(1), 0.02f);
  EXPECT_EQ(FillOf(2), 0);
  player.Up();
}

TEST(XRay, FreePlayGoesRoundTheFreeObjectsAndALockedOneJoinsOnceBought) {
  Player player;
  // Position 3 is the last free object, so the win goes back to 0.
  Store::SetInt("index_xray", 3);
  player.Level(LVL_X_RAY, TypeLevelPlay::NORMAL);
  EXPECT_EQ(ObjectShown(), "xray/egg_cover");
  player.Snap("free");
  ScanEveryPoint(player);
  player.AwaitWin();
  player.Snap("free-won");
  EXPECT_EQ(Store::GetInt("index_xray"), 0);

  player.Level(LVL_X_RAY, TypeLevelPlay::NORMAL);
  EXPECT_EQ(ObjectShown(), "xray/case_cover");
  player.Choose(5);
  EXPECT_EQ(ObjectShown(), "xray/pal_cover");
  player.Snap("free-picked");
  EXPECT_EQ(Store::GetInt("video_item_xray5"), 1);
  // The bought object is appended after the four free ones, at position 4. The list now holds
  // five, so the next win gives (4 + 1) % 5 = 0.
  EXPECT_EQ(Store::GetInt("index_xray"), 4);
  ScanEveryPoint(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("index_xray"), 0);

  // A position beyond the list starts again at its first object.
  Store::SetInt("index_xray", 42);
  player.Level(LVL_X_RAY, TypeLevelPlay::NORMAL);
  EXPECT_EQ(ObjectShown(), "xray/case_cover");
}

}  // namespace
}  // namespace Pelquin::XRay
