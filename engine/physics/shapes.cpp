/*
 * Turns collider pieces into Box2D shapes and keeps bodies in line with their objects. MakeShapes
 * carries each piece through a placement and drops those that come out too small for Box2D, so the
 * result may have fewer shapes than there were pieces, or none. Follow and WakeNeighbours deal
 * with bodies that are moved from outside the solver.
 */
#include "engine/physics/shapes.h"

#include <box2d/box2d.h>

#include "engine/base/polygon.h"

namespace Physics {
namespace {

static_assert(ConvexPiece::kMostPoints <= b2_maxPolygonVertices);

// Box2D divides by these, and aborts on a shape that is too small.
constexpr float kShortest = 1e-3f;
constexpr float kLeastArea = 1e-5f;

// Filled in by hand: b2PolygonShape::Set welds near points, and aborts if that leaves a sliver.
std::unique_ptr<b2Shape> MakePolygon(std::span<Vec2> points) {
  const float area = Polygon::SignedArea(points);
  // Written as a negation so that an area that is not a number is turned down too.
  if (!(std::abs(area) > kLeastArea)) return nullptr;
  // Box2D expects counter-clockwise points, and the normals below face outwards in that winding
  // alone: a bottom edge running along (1, 0) gets (0, -1).
  if (area < 0) std::ranges::reverse(points);
  auto shape = std::make_unique<b2PolygonShape>();
  for (int i = 0; i < Count(points); ++i) {
    const Vec2 edge = points[(i + 1) % Count(points)] - points[i];
    // A point too close to its successor is left out, as its edge would have no reliable
    // direction.
    if (glm::length(edge) < kShortest) continue;
    const Vec2 along = glm::normalize(edge);
    shape->m_vertices[shape->m_count].Set(points[i].x, points[i].y);
    shape->m_normals[shape->m_count++].Set(along.y, -along.x);
  }
  const Vec2 centroid = Polygon::Centroid(points);
  shape->m_centroid.Set(centroid.x, centroid.y);
  return shape->m_count >= 3 ? std::move(shape) : nullptr;
}

// The piece is taken by value because its points are transformed in place.
std::unique_ptr<b2Shape> MakeShape(ConvexPiece piece, const Placement& placement) {
  const std::span points(piece.points.data(), piece.count);
  for (Vec2& point : points) point = placement * Vec3(point, 1);
  if (piece.count > 2) return MakePolygon(points);
  if (piece.count == 2) {
    if (glm::distance(points[0], points[1]) < kShortest) return nullptr;
    auto edge = std::make_unique<b2EdgeShape>();
    // A one-sided edge would let things through from behind.
    edge->SetTwoSided({points[0].x, points[0].y}, {points[1].x, points[1].y});
    return edge;
  }
  auto circle = std::make_unique<b2CircleShape>();
  circle->m_p.Set(points[0].x, points[0].y);
  // The lengths of the axes are the scales: a radius of 0.5 under scales of 2 and 3 becomes 1.5.
  circle->m_radius = piece.radius * std::max(glm::length(placement[0]), glm::length(placement[1]));
  return circle->m_radius >= kShortest ? std::move(circle) : nullptr;
}

// Whether two numbers differ by more than a trip through an object's matrix can explain.
bool Differ(float a, float b) { return std::abs(a - b) > 1e-4f + 2e-6f * std::abs(a); }

}  // namespace

Shapes MakeShapes(const std::vector<ConvexPiece>& pieces, const Placement& placement) {
  Shapes shapes;
  for (const ConvexPiece& piece : pieces) {
    if (auto shape = MakeShape(piece, placement)) shapes.push_back(std::move(shape));
  }
  return shapes;
}

Placement InWorld(const Object& object) {
  const Mat4& matrix = object.Matrix();
  // Column 2 is the z axis, which has no part in a flat placement.
  return {Vec2(matrix[0]), Vec2(matrix[1]), Vec2(matrix[3])};
}

bool Follow(b2Body& body, const Object& object) {
  const Vec2 position = object.WorldPosition();
  const float angle = Radians(object.WorldAngle());
  const b2Vec2 was = body.GetPosition();
  // The tolerance grows with the coordinate, about 0.0021 at 1000, so rounding is not mistaken for
  // a move.
  if (!Differ(position.x, was.x) && !Differ(position.y, was.y) && !Differ(angle, body.GetAngle()))
    return false;
  body.SetTransform({position.x, position.y}, angle);
  return true;
}

void WakeNeighbours(b2Body& body) {
  struct Waker : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      fixture->GetBody()->SetAwake(true);
      return true;
    }
  } waker;
  body.SetAwake(true);
  // A disabled body has no proxies in the tree, so there would be no box to ask for below.
  if (!body.IsEnabled()) return;
  // Contacts cover what the body was already near; the box search below finds what it has newly
  // come upon.
  for (b2ContactEdge* edge = body.GetContactList(); edge; edge = edge->next) edge->other->SetAwake(true);
  for (b2Fixture* fixture = body.GetFixtureList(); fixture; fixture = fixture->GetNext()) {
    if (!fixture->IsSensor()) body.GetWorld()->QueryAABB(&waker, fixture->GetAABB(0));
  }
}

Collider& ColliderOf(b2Fixture& fixture) {
  return *reinterpret_cast<Collider*>(fixture.GetUserData().pointer);
}

}  // namespace Physics
