/*
 * Turns a press and its drags into a push no longer than `reach`, and puts pad and knob back when
 * the touch ends.
 */
#include "engine/ui/joystick.h"

#include "engine/render/camera.h"

void Joystick::OnPointerDown(const PointerEvent& event) {
  // Puts the pad back first, or a second press would record its displaced position as home.
  LetGo();
  held_ = true;
  home_ = pad_->Position();
  if (floats) pad_->SetWorldPosition(FromScreen(Owner(), event.position));
  OnPointerDrag(event);
}

void Joystick::OnPointerDrag(const PointerEvent& event) {
  if (!held_) return;
  const Vec2 push = MoveTowards(Vec2(0), pad_->ToLocal(FromScreen(Owner(), event.position)), reach);
  knob_->At(push);
  value_ = glm::length(push) > deadZone * reach ? push / reach : Vec2(0);
}

void Joystick::OnDisable() {
  Touchable::OnDisable();
  LetGo();
}

void Joystick::LetGo() {
  if (!std::exchange(held_, false)) return;
  value_ = Vec2(0);
  if (knob_) knob_->At(0, 0);
  if (pad_) pad_->At(home_);
}
