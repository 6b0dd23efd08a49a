/*
 * Turns the pointer's state into enter, exit, down, drag, up and click hooks on the object under
 * it. The hovered and pressed objects are remembered between calls, and changes of hover are told
 * before the button, so an object hears enter before down.
 */
#include "engine/input/input.h"
#include "engine/physics/simulation.h"
#include "engine/render/camera.h"
#include "engine/ui/touchable.h"

namespace {

struct PointerState {
  Ref<Object> hovered;
  Ref<Object> pressed;
  Vec2 pressPosition{0};
};

Object* ObjectUnderPointer() {
  Simulation& simulation = Simulation::Get();
  simulation.Sync();
  const Ref<Camera> camera = simulation.IsEmpty() ? Ref<Camera>() : Camera::Main();
  if (!camera) return nullptr;
  Collider* collider = Physics::OverlapPoint(camera->ScreenToWorld(Input::Position()), camera->layers);
  return collider && !Ui::IsPointerOver() ? &collider->Owner() : nullptr;
}

}  // namespace

void Physics::DispatchPointer() {
  PointerState& s = PerRun<PointerState>();
  if (Input::Pressed()) s.pressPosition = Input::Position();
  const PointerEvent event{Input::Position(), Input::Movement(), s.pressPosition};
  const auto tell = [&](Ref<Object> object, void (Component::*hook)(const PointerEvent&)) {
    if (object) object->Notify([&](Component& component) { (component.*hook)(event); });
  };

  const Ref<Object> under = ObjectUnderPointer();
  if (under != s.hovered) {
    tell(std::exchange(s.hovered, under), &Component::OnPointerExit);
    tell(under, &Component::OnPointerEnter);
  }
  if (Input::Pressed()) {
    s.pressed = under;
    tell(under, &Component::OnPointerDown);
  } else if (Input::Held()) {
    // The drag belongs to the object that was pressed, even after the pointer has left it.
    tell(s.pressed, &Component::OnPointerDrag);
  } else if (const Ref<Object> pressed = std::exchange(s.pressed, {})) {
    tell(pressed, &Component::OnPointerUp);
    // A click needs a release over the object that was pressed. A press that ends in another way
    // still gets its up.
    if (pressed == under && Input::Released()) tell(pressed, &Component::OnPointerClick);
  }
}
