#pragma once

#include <functional>
#include <vector>

#include "engine/physics/volume.h"
#include "engine/scene/object.h"

namespace Pelquin {

// Pushes the Body on its object while an arrow key is held: up before right before left.
class AddForce : public Component {
 public:
  float jumpForce = 20;

  void OnFrame() override;
};

// Lets the pointer drag its object by the Collider on it, whatever UI is in the way.
class MoveObject : public Component {
 public:
  void SetStopMove(bool stop);

  void OnFrame() override;

 private:
  Vec2 grab_{0};  // from the object to the pointer
  bool isCanMove = false;
  bool isStopMove = false;
};

}  // namespace Pelquin

// Tells those inside a Volume that they have left it also when it is disabled, hidden or destroyed.
class ReliableOnTriggerExit : public Component {
 public:
  using Callback = std::function<void(Ref<Volume>)>;  // empty if the volume is gone

  // Call these from OnVolumeEnter and OnVolumeExit.
  static void NotifyTriggerEnter(Volume& c, Entity& caller, Callback callback);
  static void NotifyTriggerExit(Volume& c, const Entity& caller);

  explicit ReliableOnTriggerExit(Volume& watched) : thisCollider(watched) {}

  void OnFrame() override;
  void OnDisable() override { CallCallbacks(); }

 private:
  struct Waiter {
    Ref<Entity> caller;
    Callback callback;
  };

  static ReliableOnTriggerExit* WatcherOf(const Volume& volume);
  void CallCallbacks();

  Ref<Volume> thisCollider;
  std::vector<Waiter> waiting_;
};
