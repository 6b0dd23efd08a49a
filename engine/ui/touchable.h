#pragma once

#include "engine/input/input.h"
#include "engine/scene/object.h"

// Makes its object's box catch the pointer: the frontmost one gets the pointer hooks, and the play beneath
// sees a press on the UI. On its own it is a blocker, as behind a popup.
class Touchable : public Component {
 public:
  float padding = 0;  // added to the box on every side
};

// Squashes while pressed, and is clicked by a press and a release on it.
class Button : public Touchable {
 public:
  Event<> clicked;
  bool interactable = true;
  bool squashes = true;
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

 private:
  bool isOn_;
};

namespace Ui {

// The frontmost Touchable at a Screen position, or null.
Touchable* HitTest(Vec2 position);
bool IsPointerOver();

// A press in this frame that did not land on the UI: what a game counts as a tap.
bool PressedOutside();

// For the frame loop.
void DispatchPointer();

}  // namespace Ui
