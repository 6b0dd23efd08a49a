/*
 * Cuts an item along a line and replaces it with new objects, one for each resulting outline.
 * Slice works in the item's own space, splits the collider's outline and has each side built,
 * sorted and measured; the item is destroyed last, since the pieces copy their look, body and mass
 * from it. Areas are reported in world units, while the mass is shared out by local area.
 */
#include "shell_ui/kit/slicer.h"

#include <algorithm>

#include "engine/base/polygon.h"

namespace Pelquin {
namespace {

// How near the cut line an outline's point must lie to be on the new edge, as a share of the item's size.
constexpr float kOnLine = 1e-3f;

// The absolute value keeps a mirrored object's area positive: scales of 2 and -3 give 6.
float AreaScale(const Object& object) {
  const Vec3 scale = object.WorldScale();
  return std::abs(scale.x * scale.y);
}

// The stretches of `outline` that lie along the line through `from` and `to`, in the outline's space.
std::vector<std::pair<Vec2, Vec2>> EdgesOnLine(const Polygon::Points& outline, Vec2 from, Vec2 to,
                                               float near) {
  const Vec2 along = Normalized(to - from);
  const auto distance = [&](Vec2 point) {
    const Vec2 off = point - from;
    // The cross product with a unit direction is the distance from the line, so `from` and `to`
    // must differ.
    return std::abs(off.x * along.y - off.y * along.x);
  };
  std::vector<std::pair<Vec2, Vec2>> edges;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i];
    const Vec2 b = outline[(i + 1) % outline.size()];
    // The last test drops edges too short to tell from a single point, whose ends could both be
    // near the line by chance.
    if (distance(a) < near && distance(b) < near && glm::distance(a, b) > near) edges.emplace_back(a, b);
  }
  return edges;
}

void AddFlesh(Object& piece, const Sliceable& item, const Shape& shape, const Polygon::Points& outline,
              Vec2 from, Vec2 to, float near) {
  if (item.fleshWidth <= 0) return;
  const Vec2 middle = Polygon::Centroid(outline);
  for (auto [a, b] : EdgesOnLine(outline, from, to, near)) {
    Vec2 inward = Normalized(Vec2(-(b - a).y, (b - a).x));
    // Which perpendicular points inward depends on the outline's winding, so it is turned towards
    // the centroid if need be.
    if (glm::dot(inward, middle - a) < 0) inward = -inward;
    // A line is centred on its path. With flesh 10 wide and an outline of 4, the shift is 7, and
    // the band covers 2 to 12 units in from the cut.
    const Vec2 inset = inward * (item.fleshWidth + shape.outline) / 2.0f;
    auto& band = piece.Add("flesh").With<Line>(item.fleshWidth, std::vector<Vec2>{a + inset, b + inset});
    band.roundCaps = false;
    band.Tint(item.flesh).Order(shape.order);
    band.layer = shape.layer;
  }
}

// The item needs a Shape, a PolygonCollider and a parent; a Body is optional and is copied only if
// there is one.
Sliceable& MakePiece(Sliceable& item, const Polygon::Points& outline, Vec2 from, Vec2 to, float near) {
  Object& source = item.Owner();
  const Shape& shape = *source.Get<Shape>();
  const Vec2 middle = Polygon::Centroid(outline);

  Object& object = source.Parent()->Add(source.name + "Piece");
  object.At(source.Position()).SetRotation(source.Rotation()).SetScale(source.Scale());
  // The piece's origin goes to its centroid, so that it turns about its own middle. Taking
  // `middle` off the points, the sprite's offset and the cut line makes up for this, and nothing
  // shifts on screen.
  object.SetWorldPosition(Vec3(source.ToWorld(middle), source.WorldPosition().z));
  Polygon::Points points;
  points.reserve(outline.size());
  for (const Vec2 point : outline) points.push_back(point - middle);

  auto& look = object.With<Shape>(points, shape.sprite);
  look.spriteOffset = shape.spriteOffset - middle;
  look.Outline(shape.outline, shape.outlineColor).Tint(shape.color).Order(shape.order);
  look.layer = shape.layer;
  AddFlesh(object, item, look, points, from - middle, to - middle, near);
  object.With<PolygonCollider>(points);

  auto& piece = object.With<Sliceable>();
  piece.flesh = item.flesh;
  piece.fleshWidth = item.fleshWidth;
  // Both areas are in the source's space, so its scale cancels out: mass 12 with 3 of 8 units of
  // area gives 4.5.
  piece.mass = item.mass * Polygon::Area(outline) / Polygon::Area(source.Get<PolygonCollider>()->Outline());
  if (const Body* body = source.Get<Body>()) {
    object.With<Body>(body->GetType()).SetGravityScale(body->GravityScale()).SetMass(piece.mass);
  }
  return piece;
}

std::vector<SlicePiece> MakeSide(Sliceable& item, std::vector<Polygon::Points> outlines, Vec2 from, Vec2 to,
                                 float near) {
  // Largest first; equal ones from left to right, then from the bottom up, so the order never depends on
  // how the cutting library happened to list them.
  std::ranges::sort(outlines, [](const Polygon::Points& a, const Polygon::Points& b) {
    const float areaA = Polygon::Area(a);
    const float areaB = Polygon::Area(b);
    if (areaA != areaB) return areaA > areaB;
    const Vec2 ca = Polygon::Centroid(a);
    const Vec2 cb = Polygon::Centroid(b);
    return ca.x != cb.x ? ca.x < cb.x : ca.y < cb.y;
  });
  const float scale = AreaScale(item.Owner());
  std::vector<SlicePiece> side;
  for (const auto& outline : outlines) {
    Sliceable& piece = MakePiece(item, outline, from, to, near);
    side.push_back({piece, Polygon::Area(outline) * scale, piece.mass});
  }
  return side;
}

}  // namespace

float Sliceable::Area() const {
  return Polygon::Area(Owner().Get<PolygonCollider>()->Outline()) * AreaScale(Owner());
}

float Slices::Mass(const std::vector<SlicePiece>& side) {
  float mass = 0;
  for (const SlicePiece& piece : side) mass += piece.mass;
  return mass;
}

float Slices::Area(const std::vector<SlicePiece>& side) {
  float area = 0;
  for (const SlicePiece& piece : side) area += piece.area;
  return area;
}

Vec2 Slices::Centre(const std::vector<SlicePiece>& side) {
  Vec2 sum(0);
  float area = 0;
  for (const SlicePiece& piece : side) {
    // A piece destroyed since the cut has no position and is skipped here, though Mass and Area
    // still count its recorded values.
    if (!piece.piece) continue;
    sum += Vec2(piece.piece->Owner().WorldPosition()) * piece.area;
    area += piece.area;
  }
  // With no piece left, the result is the zero vector instead of a division by zero.
  return area > 0 ? sum / area : sum;
}

Slices Slice(Sliceable& item, Vec2 from, Vec2 to) {
  Object& source = item.Owner();
  const Polygon::Points& outline = source.Get<PolygonCollider>()->Outline();
  const Vec2 localFrom = source.ToLocal(from);
  const Vec2 localTo = source.ToLocal(to);
  Polygon::Halves halves = Polygon::Cut(outline, localFrom, localTo);
  const Rect bounds = Polygon::Bounds(outline);
  // The tolerance grows with the item: bounds of 300 by 400 have a diagonal of 500, which gives
  // 0.5.
  const float near = kOnLine * glm::length(bounds.Size());

  Slices slices;
  // The line missed the item, so it is returned whole on the side where it lies and is not
  // destroyed.
  if (halves.left.empty() || halves.right.empty()) {
    const SlicePiece whole{item, item.Area(), item.mass};
    (halves.left.empty() ? slices.right : slices.left).push_back(whole);
    return slices;
  }
  slices.left = MakeSide(item, std::move(halves.left), localFrom, localTo, near);
  slices.right = MakeSide(item, std::move(halves.right), localFrom, localTo, near);
  // `item` and `outline` refer into this object, so neither may be used from here on, by the
  // caller either.
  source.DestroyNow();
  return slices;
}

}  // namespace Pelquin
