#pragma once

#include <array>
#include <span>
#include <vector>

#include "engine/base/math.h"

// Outlines: closed, with the last point joined to the first, and in either winding unless said.
namespace Polygon {

using Points = std::vector<Vec2>;
using View = std::span<const Vec2>;

float SignedArea(View outline);  // positive when counter-clockwise
inline float Area(View outline) { return std::abs(SignedArea(outline)); }
Vec2 Centroid(View outline);
Rect Bounds(View points);
bool Contains(View outline, Vec2 point);
Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 point);

// An open line with fewer points, which strays at most `tolerance` from it and keeps both its ends.
Points Simplify(View line, float tolerance);

// Counter-clockwise triangles, as indices into an outline that does not cross itself.
std::vector<std::array<int, 3>> Triangulate(View outline);

// Counter-clockwise convex pieces that cover all that the outline winds around. It may cross itself.
std::vector<Points> SplitConvex(View outline, int mostVertices);

// What lies on each side of the endless line from `from` through `to`. A concave outline can fall into
// several pieces a side; a line that misses leaves one side empty.
struct Halves {
  std::vector<Points> left;
  std::vector<Points> right;
};
Halves Cut(View outline, Vec2 from, Vec2 to);

}  // namespace Polygon
