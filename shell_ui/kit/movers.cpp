/*
 * Drags an object with a finger: the base class tracks the hold and works out the wanted position,
 * and each subclass's Allow limits it.
 */
#include "shell_ui/kit/movers.h"

#include "engine/engine.h"

namespace {

// Unlike std::clamp it takes bounds that cross, as wide margins on a narrow screen make them.
float Limit(float value, float low, float high) { return value < low ? low : std::min(value, high); }

}  // namespace

void DragMover::SetStopMove(bool stop) {
  isStopMove = stop;
  Log::Info("StopMove");
}

void DragMover::OnFrame() {
  // Checked before the freeze, so that a finger lifted while frozen still ends the drag.
  if (!Input::Held()) isCanMove = false;
  if (isStopMove) return;
  const Vec2 now = Owner().WorldPosition();
  if (Ui::PressedOutside()) {
    isCanMove = true;
    // An object at x = 2 pressed at 3 stores 1; dragging to 5 then asks for 4, without a jump to
    // the finger.
    grab_ = PointerInWorld() - now;
  }
  if (isCanMove) Owner().SetWorldPosition(Vec3(Allow(now, PointerInWorld() - grab_), 0));
}

Vec2 MoveAll::Allow(Vec2, Vec2 wanted) const {
  const Rect view = Camera::Main()->View();
  return {Limit(wanted.x, view.min.x + limitLeftRight, view.max.x - limitLeftRight),
          Limit(wanted.y, limitDown, limitUp)};
}

Vec2 MoveLeftRight::Allow(Vec2 now, Vec2 wanted) const { return {Limit(wanted.x, -5, 5), now.y}; }
Vec2 MoveUpDown::Allow(Vec2 now, Vec2 wanted) const { return {now.x, Limit(wanted.y, limitDown, limitUp)}; }
