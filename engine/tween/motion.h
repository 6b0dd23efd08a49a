#pragma once

#include <memory>

#include "engine/tween/tween.h"

// Inside engine/tween: what a tween changes, apart from when.
class Motion {
 public:
  virtual ~Motion() = default;

  bool relative = false;

  // Takes the present value as the start.
  virtual void ReadStart() {}
  // How far it goes in all, for BySpeed.
  virtual float Length() const { return 1; }
  // `t` is 0 at the start and 1 at the end; an ease may swing past either.
  virtual void Show(float t) = 0;
  // For motions that only the picture sees: lays the offset of the latest Show over the target.
  virtual void Disturb(Object& /*target*/) {}
};

// Where a new tween belongs. It ends with any of the three.
struct TweenTies {
  Ref<Entity> owner;
  Ref<Object> target;
  Ref<Entity> subject;  // the target's component that the motion writes to, or else the target
};

// Without a motion, the tween is a sequence.
Tween StartTween(const TweenTies& ties, std::unique_ptr<Motion> motion, float seconds);

// Notes the object's place as it is, to be put back when the next frame begins, and then offsets it.
void Displace(Object& object, Vec2 offset, float degrees, Vec2 extraScale);
