#pragma once

#include <compare>
#include <vector>

#include "engine/physics/collider.h"

class b2Contact;

// Which colliders touch, from step to step, and the enter, stay and exit hooks that follow from it. It deals
// in whole colliders, so one that has many pieces or is rebuilt every frame still enters once. For the
// physics module's own use.
class Touches {
 public:
  // What the current step has found.
  void Note(b2Contact& contact);
  void NoteOverlaps(Collider& trigger);

  // Compares that with the step before and runs the hooks, the oldest colliders first.
  void Dispatch();
  // Runs the exit hooks for a collider that is leaving the world.
  void End(uint32_t serial);

 private:
  enum class Phase { Enter, Stay, Exit };

  struct Key {
    uint32_t older;
    uint32_t newer;
    bool trigger;
    auto operator<=>(const Key&) const = default;
  };

  // As seen from `a`, the older collider. The pointers hold until `over`, and to the end of that frame.
  struct Touch {
    Key key;
    Collider* a;
    Collider* b;
    Vec2 point{0};
    Vec2 normal{0};
    Vec2 relativeVelocity{0};
    Phase due = Phase::Enter;
    bool entered = false;
    bool over = false;
  };

  Touch& Add(Collider& a, Collider& b, bool trigger);
  void Finish(Touch& touch);
  static void Tell(const Touch& touch, Phase phase);

  std::vector<Touch> found_;
  std::vector<Touch> touches_;  // by key
  Touch* telling_ = nullptr;
};
