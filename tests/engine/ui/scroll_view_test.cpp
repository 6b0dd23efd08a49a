/*
 * Drives scroll views, a scroll bar, snapping pages, a recycling list and a joystick with a
 * simulated pointer. Build() loads a scene with one box in the middle and runs a frame; each test
 * then drags, taps or turns the wheel and reads the offset once things have come to rest. Screen y
 * grows upwards, and the box spans 140 to 940 across and 460 to 1460 up, from which the expected
 * places follow.
 */
#include <gtest/gtest.h>

#include "engine/ui/canvas.h"
#include "engine/ui/joystick.h"
#include "engine/ui/recycling_list.h"
#include "tools/harness/driver.h"

namespace {

constexpr Vec2 kMiddle{540, 960};

class Scrolling : public testing::Test {
 protected:
  // Builds in a box of 800 x 1000 in the middle of the screen.
  void Build(const std::function<void(Object&)>& build) {
    Scenes::Load("scene", [&](Scene& scene) {
      build(scene.Add("canvas").With<Canvas>().Owner().Add("view").Size(800, 1000));
    });
    driver.Frames();
  }

  // A view of 3000 that one button covers.
  ScrollView& BuildView() {
    Build([&](Object& box) {
      auto& view = box.With<ScrollView>();
      // The box shows 1000 of the 3000, so the largest offset is 2000.
      view.SetLength(3000);
      view.Content().Add("button").Stretch().With<Button>().clicked.Add(view, [this] { ++clicks; });
    });
    return Driver::The<ScrollView>();
  }

  // Holds still before letting go, so that nothing coasts.
  void DragSlowly(Vec2 by) {
    driver.Down(kMiddle);
    driver.Glide(kMiddle + by, 0.3f);
    driver.Wait(0.3f);
    driver.Up();
  }

  // A spring or a coast takes an unstated number of frames, so tests wait for rest before they
  // compare exact offsets.
  void Settle(ScrollView& view) {
    driver.Await(
        "rest", [&] { return !view.IsMoving(); }, 4);
  }

  Driver driver;
  int clicks = 0;
};

TEST_F(Scrolling, ATapClicksAndADragScrollsInstead) {
  ScrollView& view = BuildView();
  driver.Tap(kMiddle);
  EXPECT_EQ(clicks, 1);

  DragSlowly({0, 400});
  driver.Wait(1);
  EXPECT_EQ(clicks, 1);
  // The first kDragDistance of the way only turns the press into a drag and does not scroll. The
  // button covers all the content, so the same press must not click it.
  EXPECT_NEAR(view.Offset(), 400 - Ui::kDragDistance, 1);
  EXPECT_FLOAT_EQ(view.Content().Position().y, view.Offset());
}

TEST_F(Scrolling, AFlickCoastsEvenAtTimeScaleZeroAndAPressOnlyStopsIt) {
  ScrollView& view = BuildView();
  Time::SetScale(0);
  driver.Drag(kMiddle, kMiddle + Vec2(0, 300), 0.1f);
  driver.Wait(0.2f);
  // The finger itself covers only 300; the rest is coasting, which must run although game time
  // stands still.
  EXPECT_GT(view.Offset(), 450);

  // This tap lands on moving content, so it stops it and is not passed on as a click. The next
  // one, at rest, clicks.
  driver.Tap(kMiddle);
  EXPECT_FALSE(view.IsMoving());
  EXPECT_EQ(clicks, 0);
  driver.Tap(kMiddle);
  EXPECT_EQ(clicks, 1);
}

TEST_F(Scrolling, TheEndsGiveAndSpringBack) {
  ScrollView& view = BuildView();
  DragSlowly({0, -400});
  // Beyond the end the content follows by less than half of the 400 dragged.
  EXPECT_LT(view.Offset(), -50);
  EXPECT_GT(view.Offset(), -200);
  Settle(view);
  EXPECT_EQ(view.Offset(), 0);

  view.JumpTo(1600);
  driver.Drag(kMiddle, kMiddle + Vec2(0, 400), 0.05f);
  Settle(view);
  EXPECT_EQ(view.Offset(), 2000);

  // Shortening the content leaves the offset beyond the new end, 1500 - 1000, and the view moves
  // back by itself.
  view.SetLength(1500);
  Settle(view);
  EXPECT_EQ(view.Offset(), 500);

  view.elastic = false;
  DragSlowly({0, 400});
  EXPECT_EQ(view.Offset(), 500);
}

TEST_F(Scrolling, TheWheelScrollsOnlyUnderThePointer) {
  ScrollView& view = BuildView();
  driver.Move({20, 20});
  driver.Scroll(-1);
  EXPECT_FALSE(view.IsMoving());

  driver.Move(kMiddle);
  driver.Scroll(-1);
  // The second notch comes while the first may still be moving, and both must count in full.
  driver.Scroll(-1);
  Settle(view);
  EXPECT_EQ(view.Offset(), 2 * view.wheelStep);
}

TEST_F(Scrolling, ABarShowsThePlaceAndDragsIt) {
  ScrollView& view = BuildView();
  Object& track = view.Owner().Parent()->Add("track").At(450, 0).Size(40, 900);
  Object& thumb = track.Add("thumb");
  track.With<ScrollBar>(view, thumb);
  driver.Frames(2);
  // The thumb takes the visible share of the track, 900 * 1000 / 3000. The track reaches up to
  // 1410, so at the start the thumb's middle is 150 below that.
  EXPECT_NEAR(thumb.Size().y, 300, 0.1f);
  EXPECT_NEAR(Driver::MiddleOf(thumb).y, 1260, 0.1f);

  // The pointer goes past the track's lower end at 510, but the thumb stops with its middle at
  // 660.
  driver.Drag({990, 1260}, {990, 400});
  EXPECT_EQ(view.Fraction(), 1);
  EXPECT_NEAR(Driver::MiddleOf(thumb).y, 660, 0.1f);
}

TEST_F(Scrolling, SnappingRestsOnTheNearestPageOrTheOneFlickedTo) {
  std::vector<int> changes;
  Build([&](Object& box) {
    auto& snap = box.With<ScrollSnap>();
    for (const char* name : {"first", "second", "third"}) snap.Content().Add(name);
    snap.pageChanged.Add(snap, [&](int page) { changes.push_back(page); });
  });
  auto& snap = Driver::The<ScrollSnap>();

  // Pages are 800 wide, so 300 is less than half and falls back, while 500 goes on to the next
  // page.
  DragSlowly({-300, 0});
  Settle(snap);
  EXPECT_EQ(snap.Offset(), 0);
  DragSlowly({-500, 0});
  Settle(snap);
  EXPECT_EQ(Driver::MiddleOf(Driver::Get("second")), kMiddle);
  // At 150 only the speed can turn the page. The second flick has no page left to go to, so it
  // stays and reports no change.
  for (int flick = 0; flick < 2; ++flick) {
    driver.Drag(kMiddle, kMiddle - Vec2(150, 0), 0.1f);
    Settle(snap);
    EXPECT_EQ(Driver::MiddleOf(Driver::Get("third")), kMiddle);
  }
  EXPECT_EQ(changes, (std::vector{1, 2}));
}

TEST_F(Scrolling, AListKeepsOnlyTheRowsInSight) {
  Build([](Object& box) { box.With<RecyclingList>(); });
  auto& list = Driver::The<RecyclingList>();
  RecyclingList::Source source{
      .count = 500,
      .size = [](int) { return 400.0f; },
      .make = [](Object& parent) -> Object& { return parent.Add("row"); },
      .fill = [](Object& row, int index) { row.name = fmt::format("row{}", index); }};
  list.Reload(source);
  EXPECT_EQ(Driver::MiddleOf(Driver::Get("row0")), Vec2(540, 1260));

  // The jumps go both ways, so rows are needed before and after those already there. Sibling order
  // must still follow the index.
  for (const int index : {250, 249, 252, 248}) {
    list.JumpToRow(index);
    EXPECT_EQ(Driver::MiddleOf(Driver::Get(fmt::format("row{}", index))), kMiddle);
    EXPECT_LT(list.Row(index - 1)->SiblingIndex(), list.Row(index)->SiblingIndex());
    EXPECT_LT(list.Row(index)->SiblingIndex(), list.Row(index + 1)->SiblingIndex());
  }
  driver.Drag(kMiddle, kMiddle + Vec2(0, 400), 0.1f);
  Settle(list);
  EXPECT_EQ(list.Row(248), nullptr);
  // A view of 1000 can touch at most four rows of 400: two whole ones and a part at each end.
  EXPECT_LE(list.Content().ChildCount(), 4);

  // Reloading while scrolled far down must bring the single row into sight. It is shorter than the
  // view, so there is nothing to scroll.
  source.count = 1;
  list.Reload(source);
  EXPECT_NE(Driver::Find("row0"), nullptr);
  EXPECT_EQ(list.Row(1), nullptr);
  EXPECT_EQ(list.Range(), 0);
}

TEST_F(Scrolling, AJoystickFloatsToThePressAndLetsGoWhenDisabled) {
  Build([](Object& box) {
    Object& pad = box.Add("pad").At(0, -300);
    box.With<Joystick>(pad, pad.Add("knob")).deadZone = 0.2f;
  });
  auto& stick = Driver::The<Joystick>();
  driver.Down(kMiddle);
  // 12 lies within the dead zone and counts as nothing; the move of 900 further on is held at full
  // deflection.
  driver.Move(kMiddle + Vec2(12, 0));
  EXPECT_EQ(stick.Value(), Vec2(0));
  driver.Move(kMiddle + Vec2(60, 0));
  EXPECT_FLOAT_EQ(stick.Horizontal(), 0.5f);
  driver.Move(kMiddle + Vec2(0, -900));
  EXPECT_FLOAT_EQ(stick.Vertical(), -1);

  stick.SetEnabled(false);
  driver.Move(kMiddle + Vec2(60, 0));
  EXPECT_EQ(stick.Value(), Vec2(0));
  // Disabling during a touch puts the pad back in its place, and the finger still held down no
  // longer moves the stick.
  EXPECT_EQ(Driver::Get("pad").Position().y, -300);
}

}  // namespace
