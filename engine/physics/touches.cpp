/*
 * Works out which pairs of colliders began, kept or stopped touching, and tells both sides. During
 * a step, Note and NoteOverlaps collect touches in found_; Dispatch then compares them with
 * touches_, left from the step before, and calls the hooks. End may come at any time, even from
 * inside a hook, so each touch carries flags that keep its exit from being told twice or without
 * an enter.
 */
#include "engine/physics/touches.h"

#include <box2d/box2d.h>

#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"
#include "engine/scene/scene.h"

using Physics::ColliderOf;
using Physics::ToVec2;

Touches::Touch& Touches::Add(Collider& a, Collider& b, bool trigger) {
  // The older collider always comes first, so a pair has the same key whichever way round it was
  // reported.
  if (a.serial_ > b.serial_) return Add(b, a, trigger);
  return found_.emplace_back(Touch{.key = {a.serial_, b.serial_, trigger}, .a = &a, .b = &b});
}

void Touches::Note(b2Contact& contact) {
  b2Fixture& first = *contact.GetFixtureA();
  b2Fixture& second = *contact.GetFixtureB();
  b2WorldManifold manifold;
  contact.GetWorldManifold(&manifold);
  const b2Vec2 point = manifold.points[0];
  const b2Vec2 velocity = second.GetBody()->GetLinearVelocityFromWorldPoint(point) -
                          first.GetBody()->GetLinearVelocityFromWorldPoint(point);

  Touch& touch = Add(ColliderOf(first), ColliderOf(second), false);
  const float side = touch.a == &ColliderOf(first) ? 1 : -1;
  touch.point = ToVec2(point);
  // Box2D's normal runs from the first fixture to the second, and a Contact wants it from the
  // other towards self. If a is the first, side is 1 and the normal is flipped; if the two were
  // swapped, it already fits.
  touch.normal = ToVec2(manifold.normal) * -side;
  touch.relativeVelocity = ToVec2(velocity) * side;
}

void Touches::NoteOverlaps(Collider& trigger) {
  struct Search : b2QueryCallback {
    Search(Touches& touches, b2Fixture& own) : touches(touches), own(own) {}

    bool ReportFixture(b2Fixture* fixture) override {
      Collider& trigger = ColliderOf(own);
      Collider& other = ColliderOf(*fixture);
      // The same Body, or none on either side; and two triggers are the older one's to report.
      if (trigger.body_ == other.body_ || (other.trigger_ && other.serial_ < trigger.serial_)) return true;
      // The tree search compares boxes, so the shapes still need an exact test.
      if (Simulation::Get().LayersCollide(trigger, other) &&
          b2TestOverlap(own.GetShape(), 0, fixture->GetShape(), 0, own.GetBody()->GetTransform(),
                        fixture->GetBody()->GetTransform())) {
        touches.Add(trigger, other, true);
      }
      return true;
    }

    Touches& touches;
    b2Fixture& own;
  };
  for (b2Fixture* fixture : trigger.fixtures_) {
    Search search(*this, *fixture);
    Simulation::Get().Solver().QueryAABB(&search, fixture->GetAABB(0));
  }
}

void Touches::Dispatch() {
  // Stable, so that of several notes on one pair the first counts: the one made before the impact.
  std::ranges::stable_sort(found_, {}, &Touch::key);
  found_.erase(std::ranges::unique(found_, {}, &Touch::key).begin(), found_.end());

  // Exits are appended to found_ beyond this count, and the merge must not take them for current
  // touches.
  const int current = Count(found_);
  // Both lists are sorted by key, so one pass is enough. With 1-2 and 1-3 known and 1-3 and 2-3
  // found, 1-2 is due an exit, 1-3 a stay, and 2-3 is new.
  int at = 0;
  for (Touch& known : touches_) {
    // This one has already been ended, so if the pair is found again it counts as a new touch.
    if (known.over) continue;
    while (at < current && found_[at].key < known.key) ++at;
    if (at < current && found_[at].key == known.key) {
      found_[at].due = Phase::Stay;
      found_[at].entered = true;
    } else {
      known.due = Phase::Exit;
      found_.push_back(known);
    }
  }
  // Swapped before any hook runs, so that an End called from a hook searches the current touches.
  touches_.swap(found_);
  found_.clear();

  // Exits go first, so that a game sees "left the one" before "entered the next".
  for (int i = current; i < Count(touches_); ++i) Finish(touches_[i]);
  touches_.resize(current);
  for (Touch& touch : touches_) {
    // An earlier hook in this loop may have ended this touch.
    if (touch.over) continue;
    touch.entered = true;
    // Marks the touch as being told, which makes Finish hold back its exit; it is sent below, once
    // both sides have heard the present phase.
    telling_ = &touch;
    Tell(touch, touch.due);
    telling_ = nullptr;
    if (touch.over) Tell(touch, Phase::Exit);
  }
}

void Touches::End(uint32_t serial) {
  for (Touch& touch : touches_) {
    if (touch.key.older == serial || touch.key.newer == serial) Finish(touch);
  }
}

// The over flag is set before the hooks run, so an exit hook that leads back here finds nothing
// left to do. A touch that was never entered ends silently.
void Touches::Finish(Touch& touch) {
  // If one side ends the touch from inside its hook, the other still has to hear of it before the exit.
  if (!std::exchange(touch.over, true) && touch.entered && &touch != telling_) Tell(touch, Phase::Exit);
}

void Touches::Tell(const Touch& touch, Phase phase) {
  static constexpr std::array kTriggerHooks = {&Component::OnTriggerEnter, &Component::OnTriggerStay,
                                               &Component::OnTriggerExit};
  static constexpr std::array kCollisionHooks = {&Component::OnCollisionEnter, &Component::OnCollisionStay,
                                                 &Component::OnCollisionExit};
  // Values are stored as seen from a, and side turns them for b: a normal of (0, 1) for a is (0,
  // -1) for b.
  const auto tell = [&](Collider& self, Collider& other, float side) {
    // A scene that is being unloaded has no use for its exits.
    if (self.Owner().GetScene().IsDoomed()) return;
    const Contact contact{self, other, touch.point, touch.normal * side, touch.relativeVelocity * side};
    const auto hook = [&](Component& component) {
      if (touch.key.trigger) {
        (component.*kTriggerHooks[static_cast<int>(phase)])(other);
      } else {
        (component.*kCollisionHooks[static_cast<int>(phase)])(contact);
      }
    };
    Body* body = self.body_ ? self.body_ : self.GetBody();
    self.Owner().Notify(std::cref(hook));
    // The object with the Body hears of touches on colliders below it, but not twice when it holds
    // the collider itself.
    if (body && &body->Owner() != &self.Owner()) body->Owner().Notify(std::cref(hook));
  };
  tell(*touch.a, *touch.b, 1);
  tell(*touch.b, *touch.a, -1);
}
