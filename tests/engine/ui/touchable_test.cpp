/*
 * Sends simulated touches through the canvases and checks what they hit and which events follow.
 * Tests either ask Ui::HitTest directly through NameAt(), or press and move with the driver and
 * read a Probe's trace or the click count. Squares are 200 x 200 and start in the middle of their
 * parent, so several of them overlap at kMiddle unless a test moves them; drawing order then
 * decides.
 */
#include <gmock/gmock.h>

#include "engine/engine.h"
#include "tools/harness/driver.h"

namespace {

const Vec2 kMiddle(540, 960);

// Writes down the events in the order they come. A test sets takesDrags to make it claim drags
// that start on something inside it.
struct Probe : Touchable {
  std::string trace;
  bool takesDrags = false;

  bool TakesDrag(const PointerEvent&) const override { return takesDrags; }
  void OnPointerEnter(const PointerEvent&) override { trace += "enter "; }
  void OnPointerDown(const PointerEvent&) override { trace += "down "; }
  void OnPointerDrag(const PointerEvent&) override { trace += "drag "; }
  void OnPointerUp(const PointerEvent&) override { trace += "up "; }
  void OnPointerClick(const PointerEvent&) override { trace += "click "; }
  void OnPointerExit(const PointerEvent&) override { trace += "exit "; }
};

struct UiPointer : testing::Test {
  template <class T = Touchable>
  T& Square(Object& parent, std::string name = "square") {
    T& made = parent.Add(std::move(name)).Size(200, 200).With<T>();
    // The frame lets the new square settle before a test points at it.
    game.Frames();
    return made;
  }

  Button& CountingButton(Object& parent) {
    auto& button = Square<Button>(parent);
    button.clicked.Add(button, [this] { ++clicks; });
    return button;
  }

  // Takes an offset from the middle of the screen and gives an empty name when nothing is hit.
  std::string NameAt(Vec2 offset = Vec2(0)) {
    const Touchable* hit = Ui::HitTest(kMiddle + offset);
    return hit ? hit->Owner().name : "";
  }

  Driver game;
  // The driver above must exist before the scene loads, and the canvas below is added to this
  // scene.
  Scene& scene = Scenes::Load("test", [](Scene& s) { s.Add("camera").At(0, 0, -10).With<Camera>(); });
  Object& canvas = scene.Add("canvas").With<Canvas>(5).Owner();
  int clicks = 0;
};

TEST_F(UiPointer, WhatIsDrawnLastIsHit) {
  auto& first = Square(canvas, "first");
  Square(first.Owner(), "child");
  EXPECT_EQ(NameAt(), "child");
  Square(canvas, "second");
  EXPECT_EQ(NameAt(), "second");
  first.Owner().BringToFront();
  EXPECT_EQ(NameAt(), "child");

  Square(scene.Add("lower").With<Canvas>(4).Owner(), "lower");
  // Its order of 99 does not help: a canvas in Camera mode still lies beneath those in the default
  // mode.
  Square(scene.Add("amongSprites").With<Canvas>(99, Canvas::Mode::Camera).Owner(), "amongSprites");
  EXPECT_EQ(NameAt(), "child");
  // Its place as first child would put it at the bottom, but a nested canvas goes by its own
  // order, and 6 beats 5.
  Square(canvas.Add("nested").SetSiblingIndex(0).With<Canvas>(6).Owner(), "nested");
  EXPECT_EQ(NameAt(), "nested");

  canvas.SetActive(false);
  EXPECT_EQ(NameAt(), "lower");
  scene.Find("lower")->DestroyNow();
  EXPECT_EQ(NameAt({99, 99}), "amongSprites");
  EXPECT_EQ(NameAt({101, 0}), "");
}

TEST_F(UiPointer, TheHitAreaFollowsTheBoxAndIsCutByMasksAndGroups) {
  Object& parent = canvas.Add("parent").Size(100, 1000);
  auto& square = Square(parent);
  square.Owner().SetAngle(45);
  // Turned by 45 degrees, the corner reaches 141 to the right, so 135 is inside. The point (90,
  // 90) is 127 from the middle, straight across a side that is only 100 away; padding of 30 moves
  // that side to 130.
  EXPECT_EQ(NameAt({135, 0}), "square");
  EXPECT_EQ(NameAt({90, 90}), "");
  square.padding = 30;
  EXPECT_EQ(NameAt({90, 90}), "square");

  auto& mask = parent.With<Mask>();
  auto& group = parent.With<Group>();
  game.Frames();
  // The parent is 100 wide, so its mask ends at 50, between the two points.
  EXPECT_EQ(NameAt({40, 0}), "square");
  EXPECT_EQ(NameAt({60, 0}), "");
  mask.inverted = true;
  EXPECT_EQ(NameAt({60, 0}), "square");

  group.blocksPointer = false;
  EXPECT_EQ(NameAt(), "");
  group.blocksPointer = true;
  // A scale of zero leaves no area to hit.
  parent.SetScale(0);
  EXPECT_EQ(NameAt(), "");
}

TEST_F(UiPointer, ATouchStaysWithWhatItPressed) {
  auto& left = Square<Probe>(canvas);
  auto& right = Square<Probe>(canvas);
  right.Owner().SetX(300);
  game.Tap(left);
  // The exchange empties the trace, so the next check sees only the second touch.
  EXPECT_EQ(std::exchange(left.trace, ""), "enter down up click exit ");

  game.Down(kMiddle);
  game.Move(kMiddle + Vec2(300, 0));
  game.Up();
  EXPECT_EQ(left.trace, "enter down exit drag up ");
  // The right square lies under the pointer at the end, but the press belongs to the left one, so
  // it hears no up and no click.
  EXPECT_EQ(right.trace, "enter exit ");
}

TEST_F(UiPointer, ADragIsHandedToWhoeverAboveTakesIt) {
  auto& list = Square<Probe>(canvas);
  list.takesDrags = true;
  auto& button = CountingButton(list.Owner());
  // One unit short of the drag distance is still a tap for the button, and the list hears nothing.
  game.Drag(kMiddle, kMiddle + Vec2(0, Ui::kDragDistance - 1));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(list.trace, "");

  game.Drag(kMiddle, kMiddle + Vec2(0, 50), 0);
  EXPECT_EQ(clicks, 1);
  // The list gets its down late, at the moment it takes the drag over; the button's click is
  // dropped.
  EXPECT_EQ(std::exchange(list.trace, ""), "down drag up ");

  button.keepsDrag = true;
  game.Drag(kMiddle, kMiddle + Vec2(0, 50));
  EXPECT_EQ(list.trace, "");
}

TEST_F(UiPointer, AButtonSquashesBesideItsScaleAlsoAtTimeScaleZero) {
  auto& button = CountingButton(canvas);
  Time::SetScale(0);
  // The press is 1 inside the edge. Once the button has shrunk to nine tenths the pointer is
  // outside what is shown, yet letting go must still click.
  game.Down(kMiddle + Vec2(99, 0));
  // Changing the scale during the squash must survive it: after the release the edge is at 100 *
  // 1.001, not back at 100.
  button.Owner().SetScale(1.001f);
  game.Wait(0.5f);
  EXPECT_NEAR(button.Owner().ToWorld(Vec2(100, 0)).x, 90, 1);
  game.Up();
  game.Wait(0.5f);
  EXPECT_EQ(clicks, 1);
  EXPECT_FLOAT_EQ(button.Owner().ToWorld(Vec2(100, 0)).x, 100.1f);
}

TEST_F(UiPointer, AButtonThatDoesNothingOrDestroysItselfStillCoversItsTap) {
  auto& group = canvas.With<Group>();
  auto& button = CountingButton(canvas);
  for (bool* interactable : {&group.interactable, &button.interactable}) {
    *interactable = false;
    game.Down(kMiddle);
    // A disabled button does not click, but it still counts as being pressed, so the touch does
    // not go to what lies behind.
    EXPECT_FALSE(Ui::PressedOutside());
    game.Up();
    *interactable = true;
  }
  EXPECT_EQ(clicks, 0);

  // Destroys the button in the middle of its own click. That tap still counts as over the
  // interface; only the next press finds nothing there.
  button.clicked.Add(button, [&] { button.Owner().DestroyNow(); });
  game.Tap(kMiddle);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(Ui::IsPointerOver());
  game.Down(kMiddle);
  EXPECT_TRUE(Ui::PressedOutside());
}

TEST_F(UiPointer, WhatComesInPlaceOfAButtonMissesTheSecondTapOfADoubleTap) {
  auto& buy = Square<Button>(canvas, "buy");
  auto& takeOff = CountingButton(canvas);
  auto& elsewhere = Square<Button>(canvas, "elsewhere");
  elsewhere.Owner().At(0, 400);
  elsewhere.clicked.Add(elsewhere, [this] { ++clicks; });
  takeOff.Owner().SetActive(false);
  // Puts the other button under the finger during the first tap, as a shop does when something has
  // been bought.
  buy.clicked.Add(buy, [&] {
    buy.Owner().SetActive(false);
    takeOff.Owner().SetActive(true);
  });

  game.Tap(kMiddle);
  game.Wait(0.1f);
  game.Tap(kMiddle);
  game.Tap(kMiddle + Vec2(0, 400));
  // The tap 0.1 seconds later is swallowed, but only in that place; after another 0.3 seconds the
  // new button answers.
  EXPECT_EQ(clicks, 1) << "only the tap elsewhere";
  game.Wait(0.3f);
  game.Tap(kMiddle);
  EXPECT_EQ(clicks, 2);

  // A button that stays is tapped twice.
  game.Tap(kMiddle);
  EXPECT_EQ(clicks, 3);
}

TEST_F(UiPointer, APauseEndsTheTouchWithoutAClickAndLeavesOnlyTheSystemScene) {
  auto& inGame = Square<Probe>(canvas);
  // This canvas has order 0, beneath the game's 5, so the later tap reaches it only because the
  // pause shuts the game's scene out.
  auto& close = CountingButton(Scenes::System().Add("ad").With<Canvas>(0).Owner());
  close.clicked.Add(close, [] { App::Resume(); });
  game.Down(kMiddle);
  App::Pause();
  game.Up();
  game.Tap(kMiddle);
  game.Frames();
  EXPECT_EQ(clicks, 1);
  // The pause itself sends the up, with no click, and the real release adds nothing.
  EXPECT_EQ(inGame.trace, "enter down up ");
}

TEST_F(UiPointer, AToggleFlipsAndShowsItsState) {
  auto& toggle = canvas.Add("toggle").Size(200, 200).With<Toggle>(true);
  toggle.whenOff = toggle.Owner().Add("off");
  std::vector<bool> told;
  toggle.changed.Add(toggle, [&](bool isOn) { told.push_back(isOn); });
  game.Frames();
  EXPECT_FALSE(toggle.whenOff->IsActive());
  game.Tap(toggle);
  EXPECT_TRUE(toggle.whenOff->IsActive());
  toggle.SetQuietly(true);
  toggle.Set(true);
  // Only the tap reports. SetQuietly changes the state without telling, and Set then finds it
  // already on.
  EXPECT_THAT(told, testing::ElementsAre(false));
}

TEST_F(UiPointer, CanvasesFollowTheScreenAndTheCamera) {
  Object& amongSprites = scene.Add("amongSprites").With<Canvas>(0, Canvas::Mode::Camera).Owner();
  Square(amongSprites, "low").Owner().Anchor(kBottomLeft).At(100, 100);
  Square(canvas, "high").Owner().Anchor(kTopRight).At(-100, -100);
  Screen::SetWindowSize({540, 1200});
  Camera::Main()->size = 12;
  Camera::Main()->Owner().At(3, 4);
  game.Frames();
  // The canvas stays 1080 wide and becomes 2400 high. NameAt adds kMiddle, so it is taken off here
  // to give a place from the lower left corner.
  EXPECT_EQ(NameAt(Vec2(1070, 2390) - kMiddle), "high");
  EXPECT_EQ(NameAt(Vec2(10, 10) - kMiddle), "low");
  // The view's lower edge is at 4 - 12, and its 24 units cover 2400 pixels, so 100 pixels are 1
  // unit.
  EXPECT_NEAR(amongSprites.Child(0).WorldPosition().y, 4 - 12 + 1, 1e-4);
}

}  // namespace
