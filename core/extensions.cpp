/*
 * Out-of-line parts of the small vector helpers: random points, headings in the x-z plane,
 * replaced components and a comparison of rotations.
 */
#include "core/extensions.h"

#include "engine/ui/touchable.h"

namespace PelquinExtensions {

Vec3 RandomPoint(const Bounds& bounds) {
  Vec3 point = bounds.centre;
  // Each axis is drawn on its own, so the point can lie anywhere in the box.
  for (int axis = 0; axis < 3; ++axis)
    point[axis] += Random::Range(-bounds.extents[axis], bounds.extents[axis]);
  return point;
}

bool IsPointerOverUIObject() { return Ui::IsPointerOver(); }

Vec3 GetVectorFromAngle(float angle) { return ToVectorXZ(Direction(angle)); }

float GetAngleFromVector(Vec3 dir) {
  // A vector this short has no usable heading.
  if (glm::length(dir) <= 1e-5f) return 0;
  const float angle = AngleOf(ToVectorXZ(dir));
  // Brings a negative angle into range: -90 becomes 270.
  return angle < 0 ? angle + 360 : angle;
}

Vec3 Set(Vec3 v, std::optional<float> x, std::optional<float> y, std::optional<float> z) {
  return {x.value_or(v.x), y.value_or(v.y), z.value_or(v.z)};
}

Vec2 Set(Vec2 v, std::optional<float> x, std::optional<float> y) {
  return {x.value_or(v.x), y.value_or(v.y)};
}

bool Approximately(glm::vec4 a, glm::vec4 b, float acceptableRange) {
  // q and -q are the same rotation, hence the absolute value. A range of 0.01 accepts dot products
  // beyond 0.99 either way.
  return 1 - std::abs(glm::dot(a, b)) < acceptableRange;
}

}  // namespace PelquinExtensions
