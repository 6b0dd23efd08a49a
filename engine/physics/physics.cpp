/*
 * Answers overlap and cast queries against the Box2D world and runs the physics part of a step. A
 * query gathers candidate fixtures by bounding box, tests each against its exact shape, then
 * reports colliders rather than fixtures, without repeats and in a fixed order. FixturesNear syncs
 * the simulation before it searches, so queued changes to bodies and colliders already count.
 * Overlaps are sorted by InOrder, while CastCircle keeps the nearest hit of each collider and also
 * serves the point casts with a radius of 0.
 */
#include "engine/physics/physics.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include "engine/physics/shapes.h"
#include "engine/physics/simulation.h"
#include "engine/physics/smoothed.h"
#include "engine/physics/volume.h"

namespace Physics {
namespace {

// Query shapes are built in world coordinates, so their own transform has to be the identity.
const b2Transform kInPlace({0, 0}, b2Rot(0));

// Every fixture on those layers that may reach into the box.
std::vector<b2Fixture*> FixturesNear(const Rect& box, Layers layers) {
  struct Search : b2QueryCallback {
    bool ReportFixture(b2Fixture* fixture) override {
      found.push_back(fixture);
      // Returning true keeps the search going; false would end it at the first fixture.
      return true;
    }
    std::vector<b2Fixture*> found;
  } search;
  Simulation& simulation = Simulation::Get();
  simulation.Sync();
  // Box2D's tree stores boxes with a margin, so a fixture found here may still miss the box.
  // Callers must test the shape itself.
  simulation.Solver().QueryAABB(&search, {{box.min.x, box.min.y}, {box.max.x, box.max.y}});
  std::erase_if(search.found,
                [&](b2Fixture* f) { return !(layers & LayerBit(ColliderOf(*f).Owner().Layer())); });
  // A member of a local is not moved implicitly on return, so without the move the vector would be
  // copied.
  return std::move(search.found);
}

bool Overlaps(const b2Shape& shape, const b2Fixture& fixture) {
  // The zeros are child indexes: circles, edges and polygons each have a single child.
  return b2TestOverlap(&shape, 0, fixture.GetShape(), 0, kInPlace, fixture.GetBody()->GetTransform());
}

std::vector<Collider*> InOrder(std::vector<Collider*> colliders) {
  // Serials are unique among colliders in the world, so repeats of one collider end up side by
  // side, which the unique call below relies on.
  std::ranges::sort(colliders, {},
                    [](Collider* c) { return std::pair(c->Owner().WorldPosition().z, c->Serial()); });
  colliders.erase(std::ranges::unique(colliders).begin(), colliders.end());
  return colliders;
}

// A collider made of several pieces can be found once per piece and once per query shape; InOrder
// folds these into one.
std::vector<Collider*> OverlapShapes(const Shapes& shapes, Layers layers) {
  std::vector<Collider*> found;
  for (const auto& shape : shapes) {
    b2AABB box;
    shape->ComputeAABB(&box, kInPlace, 0);
    for (b2Fixture* fixture : FixturesNear({ToVec2(box.lowerBound), ToVec2(box.upperBound)}, layers)) {
      if (Overlaps(*shape, *fixture)) found.push_back(&ColliderOf(*fixture));
    }
  }
  return InOrder(std::move(found));
}

// Where a circle, or with no radius a point, first meets the fixture on its way.
std::optional<Hit> Sweep(Vec2 from, Vec2 to, float radius, b2Fixture& fixture) {
  Collider* collider = &ColliderOf(fixture);
  const Vec2 way = to - from;
  b2CircleShape circle;
  circle.m_p.Set(from.x, from.y);
  circle.m_radius = radius;
  // The start is tested first, because a hit from inside counts as distance 0. Its normal points
  // back along the way.
  if (radius > 0 ? Overlaps(circle, fixture) : fixture.TestPoint(circle.m_p)) {
    return Hit{collider, from, -Normalized(way), 0};
  }
  const float length = glm::length(way);
  // Too short a way has no usable direction, and the start has just been tested.
  if (length < 1e-6f) return std::nullopt;

  if (radius <= 0) {
    b2RayCastOutput ray;
    if (!fixture.RayCast(&ray, {circle.m_p, {to.x, to.y}, 1}, 0)) return std::nullopt;
    // The fraction is a share of the whole way: 0.25 of a way 8 long is a hit at distance 2.
    return Hit{collider, from + way * ray.fraction, ToVec2(ray.normal), length * ray.fraction};
  }
  b2ShapeCastInput input;
  // The fixture is A and the moving circle is B, so the cast's normal points from the fixture
  // towards the circle, as it does for a ray.
  input.proxyA.Set(fixture.GetShape(), 0);
  input.proxyB.Set(&circle, 0);
  input.transformA = fixture.GetBody()->GetTransform();
  input.transformB = kInPlace;
  input.translationB.Set(way.x, way.y);
  b2ShapeCastOutput cast;
  if (!b2ShapeCast(&cast, &input)) return std::nullopt;
  // The point lies on the fixture's surface, while the distance is how far the circle's centre has
  // travelled.
  return Hit{collider, ToVec2(cast.point), ToVec2(cast.normal), length * cast.lambda};
}

}  // namespace

Vec2 Gravity() { return ToVec2(Simulation::Get().Solver().GetGravity()); }

void SetGravity(Vec2 gravity) {
  b2World& solver = Simulation::Get().Solver();
  solver.SetGravity({gravity.x, gravity.y});
  // The solver skips sleeping bodies, so one at rest would ignore the new gravity until something
  // woke it.
  for (b2Body* body = solver.GetBodyList(); body; body = body->GetNext()) body->SetAwake(true);
}

void SetLayersCollide(int a, int b, bool collide) { Simulation::Get().SetLayersCollide(a, b, collide); }

Collider* OverlapPoint(Vec2 point, Layers layers) {
  const std::vector<Collider*> all = OverlapPointAll(point, layers);
  return all.empty() ? nullptr : all.front();
}

std::vector<Collider*> OverlapPointAll(Vec2 point, Layers layers) {
  std::vector<Collider*> found;
  for (b2Fixture* fixture : FixturesNear({point, point}, layers)) {
    if (fixture->TestPoint({point.x, point.y})) found.push_back(&ColliderOf(*fixture));
  }
  return InOrder(std::move(found));
}

std::vector<Collider*> OverlapCircle(Vec2 centre, float radius, Layers layers) {
  const Shapes circle = MakeShapes({{.points = {centre}, .count = 1, .radius = radius}}, Placement(1));
  // MakeShapes drops a circle with a radius under 0.001, and the query then falls back to a point
  // test.
  return circle.empty() ? OverlapPointAll(centre, layers) : OverlapShapes(circle, layers);
}

std::vector<Collider*> OverlapBox(const Rect& box, float degrees, Layers layers) {
  const ConvexPiece square{.points = {Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)}, .count = 4};
  const Vec2 half = box.Size() / 2.0f;
  // The square reaches from -1 to 1, so its axes carry half the size: a box of 4 by 2 gets axes of
  // length 2 and 1. A box with next to no area yields no shape and finds nothing.
  const Placement placement(Direction(degrees) * half.x, Direction(degrees + 90) * half.y, box.Centre());
  return OverlapShapes(MakeShapes({square}, placement), layers);
}

std::vector<Collider*> OverlapCollider(const Collider& collider, Layers layers) {
  std::vector<Collider*> found = OverlapShapes(WorldShapes(collider), layers);
  std::erase(found, &collider);
  return found;
}

std::optional<Hit> Cast(Vec2 from, Vec2 to, Layers layers) {
  const std::vector<Hit> all = CastAll(from, to, layers);
  return all.empty() ? std::nullopt : std::optional(all.front());
}

std::vector<Hit> CastAll(Vec2 from, Vec2 to, Layers layers) { return CastCircle(from, to, 0, layers); }

std::vector<Hit> CastCircle(Vec2 from, Vec2 to, float radius, Layers layers) {
  std::vector<Hit> hits;
  // The way may run in any direction, so the corners are sorted first: from (5, 0) to (1, 2) with
  // radius 1 searches (0, -1) to (6, 3).
  for (b2Fixture* fixture :
       FixturesNear(Rect{glm::min(from, to), glm::max(from, to)}.Grown(radius), layers)) {
    const std::optional<Hit> hit = Sweep(from, to, radius, *fixture);
    if (!hit) continue;
    // Pieces of one collider are hit separately; the nearest hit stands for them all.
    const auto earlier = std::ranges::find(hits, hit->collider, &Hit::collider);
    if (earlier == hits.end()) {
      hits.push_back(*hit);
    } else if (hit->distance < earlier->distance) {
      *earlier = *hit;
    }
  }
  std::ranges::sort(hits, {}, [](const Hit& hit) {
    return std::tuple(hit.distance, hit.collider->Owner().WorldPosition().z, hit.collider->Serial());
  });
  return hits;
}

void BeginStep() { Smoothing::BeginStep(); }

void Step() {
  // This must come before the solver runs, so that the travel it records is just what the step
  // hooks did.
  Smoothing::EndStepHooks();
  Simulation::Get().Step();
  Volume::Dispatch();
}

}  // namespace Physics
