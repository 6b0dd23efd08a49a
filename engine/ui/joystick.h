#pragma once

#include "engine/ui/touchable.h"

// A thumb stick. Its object's box takes the touch; `pad` is a child of it, and `knob` a child of the pad.
// Disabling it lets go.
class Joystick : public Touchable {
 public:
  Joystick(Object& pad, Object& knob) : pad_(pad), knob_(knob) { keepsDrag = true; }

  float reach = 120;   // how far the knob travels
  float deadZone = 0;  // a push below this fraction of the reach reads as none
  bool floats = true;  // the pad comes to the press, and goes back on release

  // The push: right and up are positive, and its length is at most 1.
  Vec2 Value() const { return value_; }
  float Horizontal() const { return value_.x; }
  float Vertical() const { return value_.y; }

  void OnPointerDown(const PointerEvent& event) override;
  void OnPointerDrag(const PointerEvent& event) override;
  void OnPointerUp(const PointerEvent&) override { LetGo(); }
  void OnDisable() override;

 private:
  void LetGo();

  Ref<Object> pad_;
  Ref<Object> knob_;
  Vec3 home_{0};
  Vec2 value_{0};
  bool held_ = false;
};
