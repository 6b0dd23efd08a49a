/*
 * Keeps an object's collision shapes in the Box2D world and answers geometric questions about
 * them. Subclasses turn their outline into convex pieces; SetPieces marks the fixtures as outdated
 * and queues the collider, and Sync later builds them on the body above, or on an anchor body of
 * the collider's own if there is none. The queries work on shapes made afresh by WorldShapes, so
 * they do not depend on the fixtures being up to date.
 */
#include "engine/physics/collider.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/base/polygon.h"
#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"

using Physics::Placement;
using Physics::ToVec2;
using Physics::WorldShapes;

namespace {

// World shapes already have world coordinates, so tests on them need no further transform.
const b2Transform kInPlace({0, 0}, b2Rot(0));

// `points` must fit the piece's fixed array, so callers pass at most ConvexPiece::kMostPoints.
ConvexPiece PieceOf(Polygon::View points, float radius = 0) {
  ConvexPiece piece{.points = {}, .count = Count(points), .radius = radius};
  std::ranges::copy(points, piece.points.begin());
  return piece;
}

b2DistanceOutput Gap(const b2Shape& a, const b2Shape& b) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = input.transformB = kInPlace;
  // Measures between the surfaces, radii included; shapes that overlap have a distance of 0.
  input.useRadii = true;
  // Box2D reads the cache's count as a starting guess, so it has to begin at zero.
  b2SimplexCache cache{};
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  return output;
}

// From an object's space to that of the body it rides on.
Placement RelativeTo(const b2Body& body, const Object& object) {
  const Placement world = Physics::InWorld(object);
  const b2Rot turn = body.GetTransform().q;
  // glm takes columns, so this is the inverse of the body's rotation. For a body at (5, 0) turned
  // by 90 degrees, an object at (5, 2) comes out at (2, 0).
  const glm::mat2 back(turn.c, -turn.s, turn.s, turn.c);
  return {back * world[0], back * world[1], back * (world[2] - ToVec2(body.GetPosition()))};
}

// Allows the axes a thousandth of their length and the origin Box2D's slop, so that rounding while
// a body moves does not rebuild its fixtures.
bool IsSamePlacement(const Placement& a, const Placement& b) {
  const auto near = [&](int column, float tolerance) {
    return glm::distance(a[column], b[column]) <= tolerance;
  };
  return near(0, 1e-3f * glm::length(a[0])) && near(1, 1e-3f * glm::length(a[1])) && near(2, b2_linearSlop);
}

}  // namespace

Collider& Collider::SetTrigger(bool trigger) {
  if (std::exchange(trigger_, trigger) != trigger) Rebuild();
  return *this;
}

Collider& Collider::SetMaterial(float friction, float bounce) {
  friction_ = friction;
  bounce_ = bounce;
  Rebuild();
  return *this;
}

void Collider::SetPieces(std::vector<ConvexPiece> pieces) {
  pieces_ = std::move(pieces);
  Rebuild();
}

Body* Collider::GetBody() const { return Owner().GetAbove<Body>(); }

Rect Collider::WorldBounds() const {
  Polygon::Points corners;
  for (const auto& shape : WorldShapes(*this)) {
    b2AABB box;
    shape->ComputeAABB(&box, kInPlace, 0);
    // Box2D pads polygons and edges with a thin skin, which is taken off again; a circle's radius
    // is its real size.
    const float skin = shape->GetType() == b2Shape::e_circle ? 0 : shape->m_radius;
    corners.insert(corners.end(), {ToVec2(box.lowerBound) + skin, ToVec2(box.upperBound) - skin});
  }
  return corners.empty() ? Rect::Around(Owner().WorldPosition(), Vec2(0)) : Polygon::Bounds(corners);
}

bool Collider::Contains(Vec2 worldPoint) const {
  return std::ranges::any_of(WorldShapes(*this), [&](const auto& shape) {
    return shape->TestPoint(kInPlace, {worldPoint.x, worldPoint.y});
  });
}

Vec2 Collider::ClosestPoint(Vec2 worldPoint) const {
  b2CircleShape dot;
  dot.m_p.Set(worldPoint.x, worldPoint.y);
  Vec2 closest = Owner().WorldPosition();
  float least = b2_maxFloat;
  for (const auto& shape : WorldShapes(*this)) {
    if (shape->GetType() != b2Shape::e_circle) shape->m_radius = 0;  // without its skin
    const b2DistanceOutput gap = Gap(*shape, dot);
    // The point lies inside or on the shape, so it is its own closest point.
    if (gap.distance == 0) return worldPoint;
    if (gap.distance < least) least = gap.distance, closest = ToVec2(gap.pointA);
  }
  return closest;
}

bool Collider::IsTouching(const Collider& other) const {
  // Made once, outside the loop, as each call builds the shapes anew.
  const Physics::Shapes theirs = WorldShapes(other);
  for (const auto& a : WorldShapes(*this)) {
    if (std::ranges::any_of(theirs, [&](const auto& b) { return Gap(*a, *b).distance < b2_linearSlop; }))
      return true;
  }
  return false;
}

void Collider::OnEnable() {
  Owner().WatchMoves();
  OnMoved();
}

void Collider::OnDisable() { LeaveWorld(); }

void Collider::OnMoved() {
  if (IsRunning()) Simulation::Get().Queue(*this);
}

void Collider::Rebuild() {
  outdated_ = true;
  OnMoved();
}

void Collider::Sync() {
  if (!IsRunning()) return;
  Simulation& simulation = Simulation::Get();
  Body* body = simulation.BodyAbove(Owner());
  // Must come before `body_` changes, since DestroyFixtures reweighs the body that loses the
  // fixtures.
  if (body != body_) LeaveBody();
  if (body && !body->simulated_) {
    Owner().Matrix();  // so that the next move is reported
    return;
  }
  // A serial of 0 marks a collider that is not in the simulation; LeaveWorld goes by the same
  // sign.
  if (serial_ == 0) simulation.Enter(*this);

  body_ = body;
  if (!body && !anchor_) {
    // A default definition makes a static body.
    const b2BodyDef definition;
    anchor_ = simulation.Solver().CreateBody(&definition);
  }
  b2Body& host = body ? *body->body_ : *anchor_;
  // Only an anchor is moved to the object here. It has to happen before the placement is taken,
  // which is relative to the host.
  if (anchor_ && Physics::Follow(host, Owner())) Physics::WakeNeighbours(host);

  const Placement placement = RelativeTo(host, Owner());
  // The usual way out for a collider that merely rides along with its body: its relative placement
  // has not changed.
  if (!outdated_ && layer_ == Owner().Layer() && IsSamePlacement(placement, placement_)) return;
  DestroyFixtures();
  // DestroyFixtures has just set this flag, so it can be cleared only now.
  outdated_ = false;
  layer_ = Owner().Layer();
  placement_ = placement;

  b2FixtureDef definition;
  definition.friction = friction_;
  definition.restitution = bounce_;
  definition.isSensor = trigger_;
  // Leads from a fixture back to its collider.
  definition.userData.pointer = reinterpret_cast<uintptr_t>(this);
  for (const auto& shape : Physics::MakeShapes(pieces_, placement)) {
    definition.shape = shape.get();
    fixtures_.push_back(host.CreateFixture(&definition));
  }
  if (!trigger_) Physics::WakeNeighbours(host);
}

void Collider::DestroyFixtures() {
  // Newest first, which is how Box2D's list holds them.
  for (; !fixtures_.empty(); fixtures_.pop_back())
    fixtures_.back()->GetBody()->DestroyFixture(fixtures_.back());
  // Makes the next Sync build fixtures even if the placement is the same as before.
  outdated_ = true;
  // Box2D resets the body's mass data when a fixture goes, so the body's own mass must be set
  // again.
  if (body_) body_->Reweigh();
}

void Collider::LeaveBody() {
  DestroyFixtures();
  if (anchor_) Simulation::Get().Solver().DestroyBody(std::exchange(anchor_, nullptr));
  body_ = nullptr;
}

void Collider::LeaveWorld() {
  LeaveBody();
  if (serial_ != 0) Simulation::Get().Leave(*this);
}

// A circle is a piece with a single point and a radius.
void CircleCollider::SetShape(float radius, Vec2 offset) { SetPieces({PieceOf({&offset, 1}, radius)}); }

void BoxCollider::SetShape(Vec2 size, Vec2 offset) {
  rect_ = Rect::Around(offset, size);
  // Counter-clockwise from the bottom left.
  SetPieces({PieceOf(std::array{rect_.min, rect_.At(kBottomRight), rect_.max, rect_.At(kTopLeft)})});
}

void PolygonCollider::SetShape(std::vector<Vec2> outline) {
  outline_ = std::move(outline);
  std::vector<ConvexPiece> pieces;
  // The outline may be concave; each convex part becomes a piece of its own.
  for (const auto& convex : Polygon::SplitConvex(outline_, ConvexPiece::kMostPoints)) {
    pieces.push_back(PieceOf(convex));
  }
  SetPieces(std::move(pieces));
}

// With a thickness, each point gets a disc, which rounds ends and joints, and each segment a box.
// From (0, 0) to (4, 0) at thickness 1 that is two discs of radius 0.5 and a box from (0, -0.5) to
// (4, 0.5). At thickness 0 only bare segments remain, so a single point makes no piece.
void LineCollider::SetShape(std::vector<Vec2> points, float thickness) {
  points_ = std::move(points);
  std::vector<ConvexPiece> pieces;
  for (int i = 0; i < Count(points_); ++i) {
    if (thickness > 0) pieces.push_back(PieceOf({&points_[i], 1}, thickness / 2));
    if (i == 0) continue;
    const Vec2 a = points_[i - 1], b = points_[i];
    const Vec2 along = Normalized(b - a) * thickness / 2.0f;
    const Vec2 side(-along.y, along.x);
    pieces.push_back(thickness > 0 ? PieceOf(std::array{a - side, b - side, b + side, a + side})
                                   : PieceOf(std::array{a, b}));
  }
  SetPieces(std::move(pieces));
}
