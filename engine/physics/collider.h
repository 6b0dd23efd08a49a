#pragma once

#include <vector>

#include "engine/physics/body.h"

// A shape for physics, in its object's own space. It belongs to the nearest Body here or above, and is static
// without one. It follows its object's place and scale at once.
class Collider : public Component {
 public:
  // A trigger stops nothing and reports overlaps, as long as either side has a Body of any type.
  bool IsTrigger() const;
  Collider& SetTrigger(bool trigger = true);
  Collider& SetMaterial(float friction, float bounce);  // 0.4 and 0 at first

  Body* GetBody() const;
  Rect WorldBounds() const;
  bool Contains(Vec2 worldPoint) const;
  bool IsTouching(const Collider& other) const;
};

class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius, Vec2 offset = Vec2(0));

  float Radius() const;
  void SetShape(float radius, Vec2 offset = Vec2(0));
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size, Vec2 offset = Vec2(0));
  explicit BoxCollider(const Rect& rect) : BoxCollider(rect.Size(), rect.Centre()) {}

  void SetShape(Vec2 size, Vec2 offset = Vec2(0));
};

// A filled outline of any number of points, concave or not, in either winding.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> outline = {});

  const std::vector<Vec2>& Outline() const;
  void SetShape(std::vector<Vec2> outline);
};

// An open line with round ends, `thickness` wide. With two points it is a capsule.
class LineCollider : public Collider {
 public:
  explicit LineCollider(std::vector<Vec2> points = {}, float thickness = 0);

  void SetShape(std::vector<Vec2> points, float thickness);
};

// A touch between two solid colliders, as seen from `self`.
struct Contact {
  Collider& self;
  Collider& other;
  Vec2 point;
  Vec2 normal;            // from the other towards this one
  Vec2 relativeVelocity;  // the other's against this one's, before the impact
};
