#include "minigames/casual/gun/gun_bang_manager.h"

#include "tests/support/bot.h"

namespace Pelquin::Gun {
namespace {

enum GunIndex { kPistol, kSmg, kRevolver, kRifle, kShotgun, kBlaster };
constexpr int kGuns = 6;

GunAnim& TheGun() { return Player::The<GunAnim>(); }
const Object& Trigger() { return Player::Get("gunAnim/rig/body"); }
int Shots() { return Player::The<MissionCount>().numNow; }
std::string GunShown() { return Player::Get("gunAnim/rig/body").Get<SpriteView>()->sprite.Address(); }

// A finger kept down for `seconds` and lifted; `moment` names a picture taken before it is.
void Hold(Player& player, const Object& what, float seconds, std::string_view moment = {}) {
  player.Down(Player::MiddleOf(what));
  player.Wait(seconds);
  if (!moment.empty()) player.Snap(moment);
  player.Up();
}

void ShootToTheTarget(Player& player) {
  const MissionCount& count = Player::The<MissionCount>();
  EXPECT_GE(count.numMission, 20);
  player.Tap(Trigger());
  player.Snap("firing");
  player.Wait(0.22f);
  while (!Player::IsDecided()) player.TapLikeAPerson(Trigger());
  EXPECT_EQ(Shots(), count.numMission);
}

void LetTheTimeRunOut(Player& player) {
  for (int tap = 0; tap < 6; ++tap) player.TapLikeAPerson(Trigger());
  player.AwaitDecided("the time-out", 15);
  EXPECT_LT(Shots(), Player::The<MissionCount>().numMission);
}

// Free play has no ending: the player tries the guns, holds a rapid one and sits out a reload's break.
void TryTheGuns(Player& player) {
  player.Choose(kSmg, true);
  EXPECT_EQ(GunShown(), "gun/smg");
  Hold(player, Trigger(), 2, "holding");
  const int held = Shots();
  EXPECT_GT(held, 10);
  // The rest of the magazine of 31. After a while at play the reload brings a break, and the gun fires again
  // after it.
  Clock::Advance(31);
  player.Down(Player::MiddleOf(Trigger()));
  player.Await(
      "the reload's break", [] { return Player::IsShowing("teaBreakPanel"); }, 5);
  EXPECT_EQ(Shots(), held + 12);
  player.Await(
      "play again", [] { return !Player::IsShowing("teaBreakPanel") && !Player::IsAdShowing(); }, 10);
  // The ad took the finger away, and the reload was frozen with the game.
  Hold(player, Trigger(), 2);
  EXPECT_GT(Shots(), held + 20);

  player.Choose(kBlaster, true);
  EXPECT_EQ(GunShown(), "gun/blaster");
  player.Choose(kPistol, true);
  const int before = Shots();
  Hold(player, Trigger(), 1);
  player.Wait(0.3f);
  EXPECT_EQ(Shots(), before + 1);  // a pistol fires once a press
}

const bool kHasBot = RegisterBot({.levels = {LVL_GUN},
                                  .winChallenge = ShootToTheTarget,
                                  .loseChallenge = LetTheTimeRunOut,
                                  .playNormal = TryTheGuns});

TEST(Gun, EveryGunCanBeWonAndTheCounterWraps) {
  Player player;
  for (int gun = 0; gun < kGuns; ++gun) {
    player.ChallengeVariant(LVL_GUN, "currentLevelGun", gun);
    player.Wait(0.4f);
    player.Snap(std::to_string(gun));
    ShootToTheTarget(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentLevelGun"), (gun + 1) % kGuns + 1);
  }
  for (const int stored : {99, -3}) {
    player.ChallengeVariant(LVL_GUN, "currentLevelGun", stored);
    EXPECT_EQ(GunShown(), "gun/pistol");
  }
}

TEST(Gun, AScriptedStepPlaysItsGunAndLeavesTheGamesOwnCounter) {
  Player player;
  Store::SetInt("currentLevelGun", 5);
  Store::SetInt("LevelDisplay", 34);  // a step that the script gives variant 2
  player.Level(LVL_GUN, TypeLevelPlay::CHALLENGE);
  EXPECT_EQ(GunShown(), "gun/revolver");
  ShootToTheTarget(player);
  player.AwaitWin();
  EXPECT_EQ(Store::GetInt("currentLevelGun"), 5);
}

TEST(Gun, AMagazineOfNGivesNMinusOneShotsAndThenReloads) {
  Player player;
  player.ChallengeVariant(LVL_GUN, "currentLevelGun", kRevolver);
  ASSERT_EQ(TheGun().numBullet, 7);
  for (int tap = 0; tap < 6; ++tap) player.TapLikeAPerson(Trigger());
  EXPECT_EQ(Shots(), 6);
  EXPECT_EQ(TheGun().aniGun->StateName(), "Idle");
  player.TapLikeAPerson(Trigger());
  EXPECT_EQ(Shots(), 6);
  EXPECT_EQ(TheGun().aniGun->StateName(), "Reload");
  player.Wait(0.8f);
  player.TapLikeAPerson(Trigger());
  EXPECT_EQ(Shots(), 7);
}

TEST(Gun, HoldingARapidGunFiresOnlyInFreePlay) {
  for (const TypeLevelPlay mode : {TypeLevelPlay::CHALLENGE, TypeLevelPlay::NORMAL}) {
    Player player;
    if (mode == TypeLevelPlay::CHALLENGE) {
      player.ChallengeVariant(LVL_GUN, "currentLevelGun", kRifle);
    } else {
      player.Level(LVL_GUN, mode);
      player.Choose(kRifle, true);
    }
    const int before = Shots();
    player.Down(Player::MiddleOf(Trigger()));
    player.Wait(1);
    player.Up();
    player.Wait(0.5f);
    // A shot takes 0.13 s and a frame, so a second's hold fires 7.
    EXPECT_EQ(Shots() - before, mode == TypeLevelPlay::CHALLENGE ? 1 : 7);
  }
}

TEST(Gun, PressesOnTheMenuDoNotFire) {
  Player player;
  player.Level(LVL_GUN, TypeLevelPlay::NORMAL);
  player.Choose(kRevolver, true);
  player.Choose(kSmg, true);
  // A rapid gun fires while held, but not when the hold began on a button.
  Hold(player, Player::Get("btnMove"), 0.5f);
  player.Wait(0.5f);
  EXPECT_EQ(Shots(), 0);
  EXPECT_EQ(GunShown(), "gun/smg");
}

TEST(Gun, TheHintGoesAtTheFirstShotForGood) {
  Player player;
  player.Level(LVL_GUN, TypeLevelPlay::CHALLENGE);
  EXPECT_TRUE(Player::IsShowing("objTut"));
  player.TapLikeAPerson(Trigger());
  EXPECT_FALSE(Player::IsShowing("objTut"));
  EXPECT_EQ(Store::GetInt("TutGun"), 1);
  player.Level(LVL_GUN, TypeLevelPlay::CHALLENGE);
  EXPECT_FALSE(Player::IsShowing("objTut"));
}

TEST(Gun, AShotUnderWayAtTheTimeOutCountsForNothing) {
  Player player;
  player.Level(LVL_GUN, TypeLevelPlay::CHALLENGE);
  // The press comes in the countdown's last frame, and its shot would land as the time runs out.
  Player::The<MissionTime>().numTimeNow = 0.5f / 60;
  player.Down(Player::MiddleOf(Trigger()));
  EXPECT_EQ(TheGun().aniGun->StateName(), "Bang");
  player.Up();
  player.Wait(0.5f);
  EXPECT_TRUE(Player::IsDecided());
  player.Tap(Trigger());
  player.Wait(0.5f);
  EXPECT_EQ(Shots(), 0);
  player.AwaitLose();
}

}  // namespace
}  // namespace Pelquin::Gun
