#pragma once

#include <memory>
#include <vector>

#include "engine/physics/collider.h"

class b2Shape;

// Between colliders and Box2D's shapes. For the physics module's own use.
namespace Physics {

using Shapes = std::vector<std::unique_ptr<b2Shape>>;
using Placement = glm::mat3x2;  // two axes and an origin

inline Vec2 ToVec2(const auto& v) { return {v.x, v.y}; }

// The pieces, carried by `placement`. Those that come out with no size are left out.
Shapes MakeShapes(const std::vector<ConvexPiece>& pieces, const Placement& placement);
Placement InWorld(const Object& object);
inline Shapes WorldShapes(const Collider& collider) {
  return MakeShapes(collider.Pieces(), InWorld(collider.Owner()));
}

// Puts a body where the object is. False if it was there already, as it is after physics moved the object.
bool Follow(b2Body& body, const Object& object);
// Box2D leaves a sleeper hanging when what it rests on is moved or something appears inside it.
void WakeNeighbours(b2Body& body);
Collider& ColliderOf(b2Fixture& fixture);

}  // namespace Physics
