/*
 * Plays the hydraulic press level, in which items travel on a belt and a tap brings the press
 * down. WholeItemIsUnderThePress decides when a tap is worth making, and CrushFor repeats that
 * choice frame by frame for a given time; the bot's winning and free-play runs are built on it.
 * The tests then look at the press itself, the choice of items, the boosters, a looping decoration
 * and the tutorial hand.
 */
#include <set>

#include "minigames/framework/hydraulic_press/hydralic_manager.h"
#include "tests/support/bot.h"

namespace Pelquin::Hydra {
namespace {

constexpr Vec2 kAnywhere{540, 700};

HydralicManager& Game() { return Player::The<HydralicManager>(); }
float PressHeight() { return Game().hydralicMove->Owner().Position().y; }

bool WholeItemIsUnderThePress() {
  // Broken items stay in the list, so they have to be skipped; a whole one counts when its middle
  // is within 0.8 of the press at x = 0.
  return std::ranges::any_of(Game().listItemBreaks, [](const ItemBroken& item) {
    return !item.IsBroken() && std::abs(item.Owner().Position().x) < 0.8f;
  });
}

void CrushFor(Player& player, float seconds) {
  const double end = Time::Now() + seconds;
  // The deadline is on the game's clock and is checked before a tap, so a tap begun just before it
  // may end a little later.
  while (Time::Now() < end && !Game().kit->isDoneGame) {
    if (WholeItemIsUnderThePress()) player.TapLikeAPerson(kAnywhere);
    player.Frames();
  }
}

void CrushUntilTimeIsUp(Player& player) {
  // The first two stretches come to 18.1 seconds, by when the target must be met with the level
  // still open. The last one carries on past that for up to three seconds.
  CrushFor(player, 6.1f);
  player.Snap("play");
  CrushFor(player, 12);
  // Reaching the target does not end the level.
  EXPECT_GE(Game().kit->missionCount->numNow, Game().kit->missionCount->numMission);
  EXPECT_FALSE(Game().kit->isDoneGame);
  CrushFor(player, 3);
}

// The press catches a few by itself, but never enough.
void OnlyWatch(Player& player) {
  player.AwaitDecided("the time-out", 22);
  EXPECT_TRUE(Player::IsShowing("UIGameLose"));
  EXPECT_LT(Game().kit->missionCount->numNow, Game().kit->missionCount->numMin);
  // Once the level is lost the belt has to stand still, hence the exact comparison after half a
  // second.
  const Vec3 frozen = Game().listItemBreaks.front()->Owner().Position();
  player.Wait(0.5f);
  EXPECT_EQ(Game().listItemBreaks.front()->Owner().Position(), frozen);
}

void CrushForAWhile(Player& player) {
  CrushFor(player, 25);
  EXPECT_GE(std::stoi(Player::TextOf("txtNumNowNormal")), 19);
  // However many items were crushed, the number of children stays at MaxItemSpawn, so broken ones
  // must not pile up.
  EXPECT_EQ(Count(Game().prefabItem->Owner().Children()), Game().MaxItemSpawn);
}

const bool kHasBot = RegisterBot({.levels = {LVL_HYDRALIC},
                                  .winChallenge = CrushUntilTimeIsUp,
                                  .loseChallenge = OnlyWatch,
                                  .playNormal = CrushForAWhile});

TEST(HydraulicPress, ATapCountsOnlyAboveTheCheckPointAndTheSoundTellsAHitFromAMiss) {
  Player player;
  player.Level(LVL_HYDRALIC, TypeLevelPlay::NORMAL);
  HydralicMove& press = Game().hydralicMove;
  std::vector<std::string> heard;
  Audio::ClipStarted().Add(press, [&](const Clip& clip) { heard.push_back(clip.Address()); });

  player.Await("an item", [&] { return WholeItemIsUnderThePress() && press.TakesTap(); });
  // Forgets what sounded during the wait, so that the list holds just what the taps cause.
  heard.clear();
  player.Tap(kAnywhere);
  player.Await(
      "the rise", [&] { return press.isMoveUp; }, 0.4f);
  // A tap during the rise must be ignored: the press keeps going up and no second sound joins the
  // crush.
  player.Tap(kAnywhere);
  EXPECT_TRUE(press.isMoveUp);
  EXPECT_THAT(heard, testing::ElementsAre("press/crush"));

  // Shifts the items 30 units aside, far from the press, so that the next stroke meets nothing and
  // has to clank.
  for (ItemBroken& item : Game().listItemBreaks) item.Owner().MoveBy(Vec2(30, 0));
  player.Await("the check point", [&] { return press.TakesTap(); });
  player.Tap(kAnywhere);
  player.Wait(0.1f);
  EXPECT_EQ(PressHeight(), press.pointMoveOn->Position().y);
  EXPECT_EQ(heard.back(), "press/clank");
}

TEST(HydraulicPress, TheStripChoosesWhatComesAndAVideoUnlocksAKind) {
  Player player;
  player.Level(LVL_HYDRALIC, TypeLevelPlay::NORMAL);
  const auto kindsLater = [&] {
    // Eight seconds let the items that were on the belt before the clicks move out of the list.
    player.Wait(8);
    std::set<int> kinds;
    for (const ItemBroken& item : Game().listItemBreaks) kinds.insert(item.id);
    return kinds;
  };
  for (int id = 0; id < 4; ++id) player.ClickWhenReady(fmt::format("btnItem{}", id));
  EXPECT_EQ(kindsLater(), std::set{0});

  player.ClickWhenReady("btnItem6");
  EXPECT_EQ(kindsLater(), (std::set{0, 6}));
  EXPECT_EQ(Store::GetInt("unlockItemHydra6"), 1);

  // Loading again forgets that kind 6 was ticked but keeps it unlocked, so its video mark stays
  // away while kind 7 still has one.
  player.Level(LVL_HYDRALIC, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("btnItem6/objTick"));
  EXPECT_FALSE(Player::IsShowing("btnItem6/objVideo"));
  EXPECT_TRUE(Player::IsShowing("btnItem7/objVideo"));
}

TEST(HydraulicPress, BoostersRunSideBySideAndEachEndsByItself) {
  Player player;
  player.Level(LVL_HYDRALIC, TypeLevelPlay::NORMAL);
  const auto beltSpeed = [&] {
    // Measures the last item in the list over a single frame; the belt runs to the left, so before
    // minus after is positive.
    const Object& item = Game().listItemBreaks.back()->Owner();
    const float before = item.Position().x;
    player.Frames();
    return (before - item.Position().x) / Player::kFrameSeconds;
  };
  int hits = 0;
  Game().hydralicMove->ActionHit.Add(Game(), [&] { ++hits; });

  // The second booster starts about 3.5 seconds after the first. At about 7.5 seconds the first
  // shows 2 left, at 10.5 it is over while the second still runs, and at 14 the second is over
  // too.
  player.ClickWhenReady("btnTransferX4");
  player.Wait(3.5f);
  player.ClickWhenReady("btnHydraX4");
  hits = 0;
  player.Wait(4);
  player.Snap("boosted");
  EXPECT_GE(hits, 4);
  EXPECT_NEAR(beltSpeed(), Game().data->SpeedX4, 0.01f);
  EXPECT_EQ(Player::TextOf("btnTransferX4/txtTimeReset"), "2");

  player.Wait(3);
  EXPECT_NEAR(beltSpeed(), Game().data->SpeedNormal, 0.01f);
  EXPECT_TRUE(Game().uiController->btnTransferX4->button->interactable);
  EXPECT_FALSE(Game().uiController->btnHydraX4->button->interactable);
  player.Wait(3.5f);
  // Counting afresh over four seconds gives a fair comparison: at least 4 hits with the booster,
  // at most 2 without.
  hits = 0;
  player.Wait(4);
  EXPECT_LE(hits, 2);
}

TEST(HydraulicPress, ADecorationTravelsOverAndOver) {
  Driver driver;
  Scenes::Load("scene", [](Scene& scene) {
    auto& mover = scene.Add("mover").With<MoveLeft>();
    mover.pointBegin = scene.Add("begin").At(2, 0);
    mover.pointMoveOn = scene.Add("end").At(-1, 0);
  });
  driver.Wait(1.5f);
  // From 0 at one unit a second, the mover reaches the end at -1 after one second, jumps to 2 and
  // is at 1.5 half a second later. With Space held it covers the next 2 units in 0.4 seconds, five
  // times as fast.
  EXPECT_NEAR(Driver::Get("mover").Position().x, 1.5f, 0.05f);
  Input::QueueKey(Key::Space, true);
  driver.Wait(0.4f);
  EXPECT_NEAR(Driver::Get("mover").Position().x, -0.5f, 0.15f);
}

TEST(HydraulicPress, TheHandShowsForFiveSecondsOnce) {
  Player player;
  player.Level(LVL_HYDRALIC, TypeLevelPlay::NORMAL);
  EXPECT_TRUE(Player::IsShowing("objTut"));
  player.Wait(5);
  EXPECT_EQ(Store::GetInt("TutHydra"), 1);
  player.Level(LVL_HYDRALIC, TypeLevelPlay::NORMAL);
  EXPECT_FALSE(Player::IsShowing("objTut"));
}

}  // namespace
}  // namespace Pelquin::Hydra
