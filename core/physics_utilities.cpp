/*
 * Holds small physics helpers: a push from the arrow keys, dragging by pointer, and a watcher that
 * reports a lost Volume to those still inside it.
 */
#include "core/physics_utilities.h"

#include "engine/base/log.h"
#include "engine/input/input.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics.h"
#include "engine/render/camera.h"

namespace Pelquin {

void AddForce::OnFrame() {
  for (const auto& [key, direction] :
       {std::pair{Key::Up, Vec2(0, 1)}, {Key::Right, Vec2(1, 0)}, {Key::Left, Vec2(-1, 0)}}) {
    if (Input::KeyHeld(key)) return Ref(Owner().Get<Body>())->AddForce(direction * jumpForce);
  }
}

void MoveObject::SetStopMove(bool stop) {
  isStopMove = stop;
  Log::Info("StopMove");
}

void MoveObject::OnFrame() {
  if (isStopMove) return;
  if (Input::Pressed()) {
    // A press decides whether a drag begins, and a press elsewhere clears it.
    const Collider* hit = Physics::OverlapPoint(PointerInWorld());
    isCanMove = hit && &hit->Owner() == &Owner();
    // Keeps the object from jumping to the pointer: grabbed at (2.5, 1) while at (2, 1), it stays
    // 0.5 to the left of the pointer throughout the drag.
    grab_ = PointerInWorld() - Vec2(Owner().WorldPosition());
  }
  isCanMove = isCanMove && Input::Held();
  if (!isCanMove) return;
  Owner().SetWorldPosition(Vec3(PointerInWorld() - grab_, 0));
  Log::Info("{} {}", grab_.x, grab_.y);
}

}  // namespace Pelquin

void ReliableOnTriggerExit::NotifyTriggerEnter(Volume& c, Entity& caller, Callback callback) {
  ReliableOnTriggerExit* watcher = WatcherOf(c);
  if (!watcher) watcher = &c.Owner().With<ReliableOnTriggerExit>(c);
  // A caller waits once per volume; on a repeated entry the first callback is kept.
  if (!std::ranges::count(watcher->waiting_, Ref(caller), &Waiter::caller)) {
    watcher->waiting_.push_back({caller, std::move(callback)});
  }
  watcher->SetEnabled(true);
}

void ReliableOnTriggerExit::NotifyTriggerExit(Volume& c, const Entity& caller) {
  ReliableOnTriggerExit* watcher = WatcherOf(c);
  if (!watcher) return;
  // An exit reported in the normal way drops the caller without calling its callback.
  std::erase_if(watcher->waiting_, [&](const Waiter& waiter) { return waiter.caller == &caller; });
  if (watcher->waiting_.empty()) watcher->SetEnabled(false);
}

ReliableOnTriggerExit* ReliableOnTriggerExit::WatcherOf(const Volume& volume) {
  for (const auto& component : volume.Owner().Components()) {
    auto* watcher = dynamic_cast<ReliableOnTriggerExit*>(component.get());
    // An object may carry several volumes, each with its own watcher, so the type alone is not
    // enough.
    if (watcher && watcher->thisCollider == &volume) return watcher;
  }
  return nullptr;
}

void ReliableOnTriggerExit::OnFrame() {
  // Disabling itself is what sets off the callbacks, through OnDisable.
  if (!thisCollider || !thisCollider->IsEnabled()) SetEnabled(false);
}

// From a copy, since a callback may well report its own exit.
void ReliableOnTriggerExit::CallCallbacks() {
  for (const Waiter& waiter : std::exchange(waiting_, {})) {
    // A caller that is gone by now is skipped.
    if (waiter.caller) waiter.callback(thisCollider);
  }
}
