#pragma once

#include <array>
#include <vector>

#include "engine/physics/body.h"

class b2Fixture;

// A convex part of a collider: a circle (one point and a radius), a segment (two points) or a polygon.
struct ConvexPiece {
  static constexpr int kMostPoints = 8;

  std::array<Vec2, kMostPoints> points;
  int count = 0;
  float radius = 0;
};

// A shape for physics, in its object's own space. It belongs to the nearest Body here or above, and is static
// without one. It follows its object's place and scale at once. When it is disabled or destroyed, whatever it
// was touching gets the exit hook there and then.
class Collider : public Component {
 public:
  // A trigger stops nothing and reports overlaps, as long as either side has a Body of any type.
  bool IsTrigger() const { return trigger_; }
  Collider& SetTrigger(bool trigger = true);
  Collider& SetMaterial(float friction, float bounce);  // 0.4 and 0 at first

  // These go by the shape alone, so they also serve for a collider that is switched off.
  Body* GetBody() const;
  Rect WorldBounds() const;
  bool Contains(Vec2 worldPoint) const;
  Vec2 ClosestPoint(Vec2 worldPoint) const;  // the point itself if it is inside
  bool IsTouching(const Collider& other) const;

  const std::vector<ConvexPiece>& Pieces() const { return pieces_; }
  // Counts up in the order that colliders were switched on; 0 while this one is out of the world.
  uint32_t Serial() const { return serial_; }

  void OnEnable() override;
  void OnDisable() override;
  void OnMoved() override;

 protected:
  void SetPieces(std::vector<ConvexPiece> pieces);

 private:
  friend class Body;
  friend class Simulation;
  friend class Touches;

  void Rebuild();
  void Sync();
  void DestroyFixtures();
  void LeaveBody();
  void LeaveWorld();

  std::vector<ConvexPiece> pieces_;
  float friction_ = 0.4f;
  float bounce_ = 0;
  bool trigger_ = false;

  Body* body_ = nullptr;      // what the fixtures are on, or else
  b2Body* anchor_ = nullptr;  // a static body of this collider's own
  std::vector<b2Fixture*> fixtures_;
  glm::mat3x2 placement_{0};  // from the object's space to that body's, as the fixtures were built
  int layer_ = 0;
  uint32_t serial_ = 0;
  bool queued_ = false;
  bool outdated_ = true;
};

// Stays round when stretched: the larger scale counts.
class CircleCollider : public Collider {
 public:
  explicit CircleCollider(float radius, Vec2 offset = Vec2(0)) { SetShape(radius, offset); }

  float Radius() const { return Pieces().front().radius; }
  void SetShape(float radius, Vec2 offset = Vec2(0));
};

class BoxCollider : public Collider {
 public:
  explicit BoxCollider(Vec2 size, Vec2 offset = Vec2(0)) { SetShape(size, offset); }
  explicit BoxCollider(const Rect& rect) : BoxCollider(rect.Size(), rect.Centre()) {}

  const Rect& Shape() const { return rect_; }
  void SetShape(Vec2 size, Vec2 offset = Vec2(0));

 private:
  Rect rect_;
};

// A filled outline of any number of points, concave or not, in either winding.
class PolygonCollider : public Collider {
 public:
  explicit PolygonCollider(std::vector<Vec2> outline = {}) { SetShape(std::move(outline)); }

  const std::vector<Vec2>& Outline() const { return outline_; }
  void SetShape(std::vector<Vec2> outline);

 private:
  std::vector<Vec2> outline_;
};

// An open line with round ends, `thickness` wide. With two points it is a capsule.
class LineCollider : public Collider {
 public:
  explicit LineCollider(std::vector<Vec2> points = {}, float thickness = 0) {
    SetShape(std::move(points), thickness);
  }

  const std::vector<Vec2>& Points() const { return points_; }
  void SetShape(std::vector<Vec2> points, float thickness);

 private:
  std::vector<Vec2> points_;
};

// A touch between two solid colliders, as seen from `self`.
struct Contact {
  Collider& self;
  Collider& other;
  Vec2 point;
  Vec2 normal;            // from the other towards this one
  Vec2 relativeVelocity;  // the other's against this one's, before the impact
};
