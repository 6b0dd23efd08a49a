#pragma once

#include <functional>

#include "engine/scene/event.h"
#include "engine/scene/ref.h"
#include "engine/scene/routine.h"

class Collider;
class Object;
class Tweener;
class Volume;
struct Contact;
struct PointerEvent;

// A piece of behaviour on an Object, added with Object::With. Subclasses override the hooks they need.
class Component : public Entity {
 public:
  // Not yet there in the constructor.
  Object& Owner() const { return *owner_; }

  // Whether the per-frame hooks run: created, enabled and on an active object.
  bool IsRunning() const { return running_; }
  bool IsEnabled() const { return enabled_; }
  void SetEnabled(bool enabled);

  // Shows or hides the whole object.
  void SetActive(bool active);

  // Takes this component off its object, in the frame's destruction phase or at once.
  void Remove();
  void RemoveNow();

  // Runs the routine up to its first wait. It stops when the object is deactivated or destroyed, and does
  // not begin on an inactive one.
  Task Start(Routine routine) { return Tasks::Start(*this, std::move(routine)); }
  void StopRoutines() { Tasks::StopRoutines(*this); }

  // Delayed calls go on while the object is inactive, and end with this component.
  Task After(float seconds, std::function<void()> call);
  Task AfterUnscaled(float seconds, std::function<void()> call);
  Task Every(float seconds, std::function<void()> call);
  void CancelCalls() { Tasks::CancelCalls(*this); }

  // Begins a tween (see tween.h) on this object or another. It ends with this component or with its target.
  Tweener Animate();
  Tweener Animate(Object& target);
  Tweener Animate(Component& target);

  // Life, in order.
  virtual void OnAttach() {}  // inside With, before any field is wired
  virtual void OnCreate() {}  // once: the object is first active, and its scene or template is wired
  virtual void OnEnable() {}
  virtual void OnStart() {}  // once, before its first frame
  virtual void OnDisable() {}
  virtual void OnDestroy() {}  // only if it was created

  // A frame, in order.
  virtual void OnStep() {}  // before each physics step
  virtual void OnFrame() {}
  virtual void OnAnimate() {}  // after routines and tweens; for animation and particles
  virtual void OnLateFrame() {}

  virtual void OnPause(bool /*paused*/) {}

  // After Object::WatchMoves: the object's place in the world has changed since it was last asked for.
  // Take note only; the change may not be complete.
  virtual void OnMoved() {}

  // From 2D physics, to the collider's object and to its body's.
  virtual void OnCollisionEnter(const Contact&) {}
  virtual void OnCollisionStay(const Contact&) {}
  virtual void OnCollisionExit(const Contact&) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerStay(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // From 3D trigger volumes.
  virtual void OnVolumeEnter(Volume& /*other*/) {}
  virtual void OnVolumeExit(Volume& /*other*/) {}

  // The pointer on this object's Touchable or Collider. Down, drag and up go to the object that was pressed.
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerDrag(const PointerEvent&) {}  // every frame while held
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}  // after up, if still on the object
  virtual void OnPointerExit(const PointerEvent&) {}

  // Changes whenever the object is deactivated, which is how routines learn of it.
  uint32_t Activation() const { return activation_; }

 private:
  friend class Object;
  friend class World;

  // Runs the hooks that bring `running_` into line with the object and `enabled_`.
  void Settle();
  void End();

  Object* owner_ = nullptr;
  uint32_t activation_ = 0;
  uint8_t frameHooks_ = 0;  // a bit for each FrameHook that the subclass overrides
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool running_ = false;
  bool ending_ = false;
};

enum class FrameHook { Step, Frame, Animate, Late };

// Which per-frame hooks T overrides, so that the frame loop visits only those who listen. A hook that is not
// overridden is still a member of Component itself.
template <class T>
constexpr uint8_t FrameHooksOf() {
  using Inherited = void (Component::*)();
  // clang-format off
  return !requires { { &T::OnStep } -> std::same_as<Inherited>; } << int(FrameHook::Step) |
         !requires { { &T::OnFrame } -> std::same_as<Inherited>; } << int(FrameHook::Frame) |
         !requires { { &T::OnAnimate } -> std::same_as<Inherited>; } << int(FrameHook::Animate) |
         !requires { { &T::OnLateFrame } -> std::same_as<Inherited>; } << int(FrameHook::Late);
  // clang-format on
}
