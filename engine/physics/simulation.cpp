/*
 * Owns the Box2D world and drives it in line with the scene. Bodies and colliders queue themselves
 * when they change, and Sync carries the changes out, bodies before colliders. Step syncs, solves,
 * gathers contacts and trigger overlaps into Touches, and dispatches the hooks last. Serials tie
 * the parts together: they order the colliders and identify the two sides of a touch.
 */
#include "engine/physics/simulation.h"

#include <box2d/box2d.h>

#include "engine/physics/shapes.h"
#include "engine/physics/smoothed.h"
#include "engine/time/time.h"

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

}  // namespace

struct Simulation::Backend : b2ContactFilter, b2ContactListener {
  explicit Backend(Simulation& owner) : owner(owner) {
    solver.SetContactFilter(this);
    solver.SetContactListener(this);
  }

  // Triggers are Touches' business, since Box2D would miss those between bodies that are not dynamic.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    return !a->IsSensor() && !b->IsSensor() &&
           owner.LayersCollide(Physics::ColliderOf(*a), Physics::ColliderOf(*b));
  }

  // Noted here as well as after the step, while the velocities are still those before the impact.
  void BeginContact(b2Contact* contact) override { owner.touches_.Note(*contact); }

  Simulation& owner;
  b2World solver{{0, -9.81f}};
};

Simulation::Simulation() : backend_(std::make_unique<Backend>(*this)) {}
Simulation::~Simulation() = default;

b2World& Simulation::Solver() const { return backend_->solver; }

bool Simulation::LayersCollide(const Collider& a, const Collider& b) const {
  return !(ignoredLayers_[a.layer_] & Physics::LayerBit(b.layer_));
}

void Simulation::SetLayersCollide(int a, int b, bool collide) {
  // Both rows are written, so LayersCollide gives the same answer whichever collider comes first.
  for (const auto& [row, column] : {std::pair(a, b), std::pair(b, a)}) {
    Physics::Layers& ignored = ignoredLayers_.at(row);
    ignored = collide ? ignored & ~Physics::LayerBit(column) : ignored | Physics::LayerBit(column);
  }
  // Box2D asks the filter when it creates a contact, not at each step, so changing the table alone
  // would leave existing contacts in force.
  for (Collider* collider : colliders_) collider->Rebuild();
}

void Simulation::Add(Body& body) {
  bodies_.push_back(&body);
  bodyOn_[&body.Owner()] = &body;
}

void Simulation::Remove(Body& body) {
  std::erase(bodies_, &body);
  for (Collider* collider : colliders_) {
    if (collider->body_ == &body) collider->LeaveBody();
  }
  // Add overwrites the entry when an object gets another Body, so the entry is erased just when it
  // still points to this one.
  if (BodyAbove(body.Owner()) == &body) bodyOn_.erase(&body.Owner());
}

Body* Simulation::BodyAbove(const Object& object) const {
  for (const Object* at = &object; at; at = at->Parent()) {
    if (const auto found = bodyOn_.find(at); found != bodyOn_.end()) return found->second;
  }
  return nullptr;
}

void Simulation::Enter(Collider& collider) {
  // Counting starts at 1, which leaves 0 for "out of the world". Rising serials also keep
  // colliders_ sorted, as the binary search in Leave requires.
  collider.serial_ = ++lastSerial_;
  colliders_.push_back(&collider);
}

void Simulation::Leave(Collider& collider) {
  colliders_.erase(std::ranges::lower_bound(colliders_, collider.serial_, {}, &Collider::serial_));
  // The serial is cleared before End runs any hooks, so they already see the collider as out of
  // the world.
  touches_.End(std::exchange(collider.serial_, 0));
}

void Simulation::Queue(Body& body) {
  if (!std::exchange(body.queued_, true)) queuedBodies_.emplace_back(body);
}

void Simulation::Queue(Collider& collider) {
  if (!std::exchange(collider.queued_, true)) queuedColliders_.emplace_back(collider);
}

void Simulation::Sync() {
  if (queuedBodies_.empty() && queuedColliders_.empty()) return;
  // Smoothed objects stand away from their true places, and syncing from there would move the
  // bodies to the drawn positions.
  const bool wasShown = Smoothing::Hide();
  const auto drain = [](auto& queue) {
    // Goes by index because a Sync may append to the queue: the vector can reallocate, and the new
    // items are handled in the same pass.
    for (size_t i = 0; i < queue.size(); ++i) {
      auto* item = queue[i].Get();
      if (!item) continue;
      // Cleared before the item's Sync, so that a change made during it can queue the item again.
      item->queued_ = false;
      item->Sync();
    }
    queue.clear();
  };
  drain(queuedBodies_);
  drain(queuedColliders_);
  drain(queuedBodies_);  // those whose colliders have just changed
  if (wasShown) Smoothing::Show();
}

void Simulation::Step() {
  Sync();
  for (Body* body : bodies_) body->BeforeStep();
  Solver().Step(Time::kStep, kVelocityIterations, kPositionIterations);
  for (Body* body : bodies_) body->AfterStep();
  // Contacts that last from step to step raise no new BeginContact, so they are noted here to keep
  // their touches alive.
  for (b2Contact* contact = Solver().GetContactList(); contact; contact = contact->GetNext()) {
    if (contact->IsTouching()) touches_.Note(*contact);
  }
  // Colliders that ride on a moving object without being part of its body catch up here.
  Sync();
  for (Collider* collider : colliders_) {
    if (collider->IsTrigger()) touches_.NoteOverlaps(*collider);
  }
  // Comes after the loops over contacts and colliders, since its hooks may add or remove either.
  touches_.Dispatch();
}
