#pragma once

#include <functional>

#include "engine/physics/collider.h"
#include "engine/scene/component.h"

// Each relay turns one of its object's callbacks into one action, for a controller elsewhere. A relay
// holds one action at a time; setting another replaces it, and with none the callback is ignored.
namespace Tobrask::Utils {

class MouseDownEvent : public Component {
 public:
  std::function<void()> _mouseDown;

  void AddListener(std::function<void()> action) { _mouseDown = std::move(action); }
  void MouseDown() {
    if (_mouseDown) _mouseDown();
  }
  void OnPointerDown(const PointerEvent&) override { MouseDown(); }
};

// Each frame while the press that began on the object goes on, on the object or off it.
class MouseDragEvent : public Component {
 public:
  std::function<void()> _mouseDrag;

  void AddListener(std::function<void()> action) { _mouseDrag = std::move(action); }
  void MouseDrag() {
    if (_mouseDrag) _mouseDrag();
  }
  void OnPointerDrag(const PointerEvent&) override { MouseDrag(); }
};

class TriggerEnter2DEvent : public Component {
 public:
  std::function<void(Collider&)> _triggerEnter2D;

  void AddListener(std::function<void(Collider&)> action) { _triggerEnter2D = std::move(action); }
  void TriggerEnter2D(Collider& other) {
    if (_triggerEnter2D) _triggerEnter2D(other);
  }
  void OnTriggerEnter(Collider& other) override { TriggerEnter2D(other); }
};

}  // namespace Tobrask::Utils
