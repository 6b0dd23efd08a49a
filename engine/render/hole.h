#pragma once

#include <cstdint>

#include "engine/base/math.h"

// The part of a drawable that it leaves undrawn, in its object's space, since something opaque drawn over it
// hides it there or there is nothing of it to see: a box, the ellipse that fills the box, or all that lies
// outside that ellipse. An empty box or ellipse leaves nothing out; outside an empty ellipse, all is left
// out.
struct Hole {
  enum class Shape : uint8_t { Box, Oval, OutsideOval };

  Rect rect{};
  Shape shape = Shape::Box;

  Hole() = default;
  Hole(const Rect& box) : rect(box) {}
  static Hole Oval(const Rect& box) { return {box, Shape::Oval}; }
  static Hole OutsideOval(const Rect& box) { return {box, Shape::OutsideOval}; }

  // Whether it leaves anything out.
  explicit operator bool() const {
    return shape == Shape::OutsideOval || (rect.Size().x > 0 && rect.Size().y > 0);
  }
  bool operator==(const Hole&) const = default;

 private:
  Hole(const Rect& box, Shape shape) : rect(box), shape(shape) {}
};
