#pragma once

#include "engine/input/input.h"
#include "engine/scene/object.h"

// Makes its object's box catch the pointer: the frontmost one gets the pointer hooks, and the play beneath
// sees a press on the UI. On its own it is a blocker, as behind a popup. As on a phone, there is no pointer
// between touches: a press enters, and a release exits.
class Touchable : public Component {
 public:
  Touchable();

  float padding = 0;       // added to the box on every side
  bool keepsDrag = false;  // for something that is dragged about inside a scroll view

  // Asked when a press has become a drag, of the pressed Touchable and then of those above it. The first to
  // agree has the touch from there on: the pressed one gets its up hook and no click, the taker its down
  // hook.
  virtual bool TakesDrag(const PointerEvent&) const { return keepsDrag; }

  // A Screen position in the object's own space.
  Vec2 LocalPoint(Vec2 position) const;
};

// Squashes while pressed, and is clicked by a press and a release on it. A button whose click takes it away
// leaves its place deaf for 0.3 s to what comes there, so that the second tap of a double tap misses it.
class Button : public Touchable {
 public:
  Event<> clicked;
  bool interactable = true;
  bool squashes = true;

  // Whether it and every Group above it are interactable.
  bool Responds() const;
  // Whether a tap at that Screen position would reach it now, if it responds: it is not deaf, and it has not
  // just come in the place of a button that a click took away. Both pass by themselves within a moment.
  bool Answers(Vec2 position) const;
  void DeafFor(float seconds);  // real seconds, those of a pause too

  void OnEnable() override;
  void OnDisable() override;
  void OnAnimate() override;
  void OnPointerEnter(const PointerEvent&) override { under_ = true; }
  void OnPointerDown(const PointerEvent&) override { pressed_ = Responds(); }
  void OnPointerUp(const PointerEvent&) override { pressed_ = false; }
  void OnPointerClick(const PointerEvent&) override;
  void OnPointerExit(const PointerEvent&) override { under_ = false; }

 protected:
  virtual void Click() { clicked(); }

 private:
  bool pressed_ = false;
  bool under_ = false;
  double enabledAt_ = -1e9;  // Time::RealNow
  double deafUntil_ = -1e9;
  float springSpeed_ = 0;  // of the squash, a second
};

// A button that flips between on and off.
class Toggle : public Button {
 public:
  explicit Toggle(bool isOn = false) : isOn_(isOn) {}

  Event<bool> changed;
  Ref<Object> whenOn;  // each shown only in that state, if set
  Ref<Object> whenOff;

  bool IsOn() const { return isOn_; }
  void Set(bool isOn);
  void SetQuietly(bool isOn);

  void OnCreate() override { SetQuietly(isOn_); }

 protected:
  void Click() override;

 private:
  bool isOn_;
};

namespace Ui {

// How far, in Screen pixels, a press must move to be a drag.
inline constexpr float kDragDistance = 24;

// The frontmost Touchable at a Screen position, or null.
Touchable* HitTest(Vec2 position);
// During a touch this is whether it began on the UI, so a button that hides itself still covers its own tap,
// and a finger that slides off a button is no play.
bool IsPointerOver();

// A press in this frame that did not land on the UI: what a game counts as a tap.
bool PressedOutside();

// For the frame loop.
void DispatchPointer();

}  // namespace Ui
