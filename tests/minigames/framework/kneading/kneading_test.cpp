/*
 * Plays the picture level in its two stages: shapes are dragged from the tray into their slots,
 * then the bubbles are popped. PlaceTheShapes has to finish first, since it waits for the PopIt
 * state that PopTheBubbles works in. Free play replaces the controller with each new picture, so
 * helpers that go on to the next one hold a Ref to the old controller and wait for it to become
 * empty. The tests cover the order of the pictures, snapping, the tutorial hands and the break.
 */
#include "minigames/framework/kneading/kneading.h"

#include "tests/support/bot.h"

namespace Pelquin::Kneading {
namespace {

LevelController& Level() { return Player::The<LevelController>(); }
Vec2 Where(const Component& part) { return ScreenPosition(part.Owner()); }

// Such as "pop_heart".
std::string PictureShown() {
  // The part of the first slot's sprite address before the slash names the picture.
  const std::string& address = Level().listNodes.front()->Owner().Get<Image>()->sprite.Address();
  return address.substr(0, address.find('/'));
}

void PlaceTheShapes(Player& player) {
  for (int i = 0; i < Count(Level().listShapes); ++i) {
    player.Wait(1);
    if (i == 0) player.Snap(PictureShown() + "-tray");
    // Shape i belongs in slot i, so the two lists must keep the same order.
    player.Drag(Where(*Level().listShapes[i]), Where(*Level().listNodes[i]), 1);
    if (i == 1) player.Snap(PictureShown() + "-collage");
  }
  player.Await("the popping", [] { return Level().currentGameState == GameState::PopIt; });
}

void PopTheBubbles(Player& player) {
  // A copy, so that the loop keeps its own list whatever the level does with the original.
  const std::vector<Ref<Touch>> bubbles = Level().listTouchsPhase2;
  player.Down(Where(*bubbles.front()));
  for (int i = 1; i < Count(bubbles); ++i) {
    // The finger stays down from the first bubble to the last and may pop others on its way; those
    // are passed over.
    if (!bubbles[i]->IsPopitDone()) player.Glide(Where(*bubbles[i]), 0.3f);
    if (i == 5) player.Snap(PictureShown() + "-pop");
  }
  player.Up();
}

void FinishThePicture(Player& player) {
  PlaceTheShapes(player);
  PopTheBubbles(player);
}

void FinishAndAwaitTheNext(Player& player) {
  // Has to be taken before the picture is finished, because afterwards Level() may already find
  // the next controller.
  const Ref<LevelController> picture = Level();
  FinishThePicture(player);
  player.Await("the next picture", [&] { return !picture; });
}

void RunOutOfTime(Player& player) {
  player.AwaitDecided("the time-out", 40);
  // The right shape is dragged to the right slot, so the slot can stay empty only because time is
  // up.
  player.Drag(Where(*Level().listShapes[0]), Where(*Level().listNodes[0]));
  EXPECT_FALSE(Level().listNodes[0]->IsFill);
}

// The tray goes once it is empty, and comes back with the next picture's shapes.
void PlayFreely(Player& player) {
  const Ref<LevelController> picture = Level();
  PlaceTheShapes(player);
  EXPECT_FALSE(Player::IsShowing("Kneading/tray"));
  PopTheBubbles(player);
  player.Await("the next picture", [&] { return !picture; });
  player.Wait(0.5f);
  EXPECT_TRUE(Player::IsShowing("Kneading/tray"));
  EXPECT_EQ(PictureShown(), "pop_cone");
  EXPECT_TRUE(Player::IsShowing("btnNextLevel"));
}

const bool kHasBot = RegisterBot({.levels = {LVL_KNEANING},
                                  .winChallenge = FinishThePicture,
                                  .loseChallenge = RunOutOfTime,
                                  .playNormal = PlayFreely});

TEST(Kneading, EveryPictureCanBeWonAndTheStoredOneWraps) {
  Player player([] {
    // A stored 99 lies past the end and is played as picture 1: the first win stores 2, and the
    // sixth gives 6 % 6 + 1 = 1.
    Store::SetInt("currentLevelPan", 99);
    Store::SetInt("showRate", 1);
  });
  for (int picture = 0; picture < 6; ++picture) {
    player.Level(LVL_KNEANING, TypeLevelPlay::CHALLENGE);
    FinishThePicture(player);
    player.AwaitWin();
    EXPECT_EQ(Store::GetInt("currentLevelPan"), (picture + 1) % 6 + 1);
  }
}

TEST(Kneading, AShapeSnapsOnlyToItsOwnSlotAndElseGoesBack) {
  Player player;
  player.Level(LVL_KNEANING, TypeLevelPlay::CHALLENGE);
  player.Wait(1);
  const Shape& shape = Level().listShapes[0];
  const Node& own = Level().listNodes[0];
  const Vec2 home = Where(shape);
  // Two misses: another shape's slot, and a point 35 pixels below its own. The drop further down
  // at 25 pixels does snap, so the reach lies between the two.
  for (const Vec2 miss : {Where(*Level().listNodes[1]), Where(own) - Vec2(0, 35)}) {
    player.Drag(home, miss);
    player.Wait(0.4f);
    EXPECT_EQ(Where(shape), home);
    // Back in the tray, the shape must also have its small tray size again.
    EXPECT_FLOAT_EQ(shape.Owner().Scale().x, 0.3f);
  }
  player.Down(home);
  player.Move(Where(own) - Vec2(0, 25));
  // The finger is still down here: the snap comes with the move and does not wait for the release.
  EXPECT_TRUE(own.IsFill);
  EXPECT_EQ(Where(shape), Where(own));

  // It can be taken out again, and its slot still counts.
  player.Up();
  player.Drag(Where(own), Where(own) - Vec2(0, 200));
  player.Wait(0.4f);
  EXPECT_EQ(Where(shape), home);
  PlaceTheShapes(player);
}

TEST(Kneading, TheHandsShowEachStageOnceAndASwipeSkipsNothing) {
  Player player;
  for (const bool isFirstTime : {true, false}) {
    player.Level(LVL_KNEANING, TypeLevelPlay::CHALLENGE);
    EXPECT_EQ(Player::IsShowing("hand1"), isFirstTime);
    PlaceTheShapes(player);
    EXPECT_FALSE(Player::IsShowing("hand1"));
    EXPECT_EQ(Player::IsShowing("hand2"), isFirstTime);

    const Touch& bubble = Level().listTouchsPhase2.front();
    // One move jumps from 200 pixels left of the bubble to 200 right of it. Neither point is on
    // the bubble, so it pops only if the path between them counts.
    player.Down(Where(bubble) - Vec2(200, 0));
    player.Move(Where(bubble) + Vec2(200, 0));
    player.Up();
    EXPECT_TRUE(bubble.IsPopitDone());
    EXPECT_FALSE(Player::IsShowing("hand2"));
  }
}

TEST(Kneading, TheNextPictureBringsTheBreak) {
  Player player;
  player.Level(LVL_KNEANING, TypeLevelPlay::NORMAL);
  // Makes the break due while the picture is still being played; it has to show when the next one
  // comes.
  Clock::Advance(600);
  FinishAndAwaitTheNext(player);
  EXPECT_TRUE(Player::IsShowing("teaBreakPanel"));
}

TEST(Kneading, AnUnlockedPictureJoinsTheEndOfTheRound) {
  Player player;
  player.Level(LVL_KNEANING, TypeLevelPlay::NORMAL);
  player.Wait(1.5f);
  player.Choose(3, true);
  std::vector<std::string> played;
  for (int i = 0; i < 6; ++i) {
    played.push_back(PictureShown());
    FinishAndAwaitTheNext(player);
    player.Wait(6);  // for the break, if one is due
  }
  // The chosen butterfly replaces the first picture, and the round goes on from the second place:
  // cone, fish, rocket. The butterfly then comes again as the new last entry, and the round wraps
  // to the heart.
  EXPECT_THAT(played, testing::ElementsAre("pop_butterfly", "pop_cone", "pop_fish", "pop_rocket",
                                           "pop_butterfly", "pop_heart"));
}

}  // namespace
}  // namespace Pelquin::Kneading
