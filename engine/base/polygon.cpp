/*
 * Measures, simplifies, triangulates and cuts polygons given as lists of vertices. Splitting and
 * cutting go through Clipper, which works on a whole-number grid: the shape is clipped there, its
 * holes are opened, and it comes back as counter-clockwise outlines. Splitting then breaks these
 * into triangles and joins them into convex pieces, using vertex indices so that neighbours are
 * found by their shared edge.
 */
#include "engine/base/polygon.h"

#include <map>
#include <numeric>
#include <polyclipping/clipper.hpp>

namespace Polygon {
namespace {

using ClipperLib::Path;
using ClipperLib::Paths;

// Clipper counts in whole numbers: this many to a unit.
constexpr double kGrid = 1 << 14;

// Rounds to the nearest 1/16384 of a unit: 0.5 becomes 8192.
Path ToPath(View outline) {
  Path path;
  for (const Vec2 p : outline) path.emplace_back(std::llround(p.x * kGrid), std::llround(p.y * kGrid));
  return path;
}

Points FromPath(const Path& path) {
  Points points;
  for (const auto& p : path) points.emplace_back(p.X / kGrid, p.Y / kGrid);
  return points;
}

// The part of `shape` within `reach` of `from` that lies to the left of the unit vector `along`.
Paths LeftOf(const Paths& shape, Vec2 from, Vec2 along, float reach) {
  // The clip is a rectangle 2 * reach long and reach wide, with one long side on the line. `reach`
  // must cover the shape as seen from `from`, or its far parts are lost.
  const Vec2 ahead = along * reach;
  const Vec2 left(-ahead.y, ahead.x);
  const Points side{from - ahead, from + ahead, from + ahead + left, from - ahead + left};
  ClipperLib::Clipper clipper(ClipperLib::ioStrictlySimple);
  clipper.AddPaths(shape, ClipperLib::ptSubject, true);
  clipper.AddPath(ToPath(side), ClipperLib::ptClip, true);
  Paths kept;
  clipper.Execute(ClipperLib::ctIntersection, kept, ClipperLib::pftNonZero, ClipperLib::pftNonZero);
  return kept;
}

// Collects the outlines of a shape, first opening each hole by cutting the shape in two through it.
void CollectSolid(const Paths& shape, float reach, std::vector<Points>& outlines) {
  // Only the width counts, as the cut is upright. A hole narrower than 1/1024 of a unit is filled
  // in, because the last loop collects outer outlines alone.
  constexpr float kNarrowestHole = 16 / kGrid;
  for (const Path& path : shape) {
    // Clipper gives holes the opposite winding to outer outlines; Orientation is true for the
    // outer ones.
    if (ClipperLib::Orientation(path)) continue;
    const Rect hole = Bounds(FromPath(path));
    if (hole.Size().x < kNarrowestHole) continue;
    for (const float up : {1, -1})
      CollectSolid(LeftOf(shape, hole.Centre(), {0, up}, reach), reach, outlines);
    // The two halves have already collected the whole shape, further holes included.
    return;
  }
  for (const Path& path : shape) {
    if (ClipperLib::Orientation(path)) outlines.push_back(FromPath(path));
  }
}

// Twice the signed area of the triangle, positive for a left turn: (0, 0), (1, 0), (1, 1) gives 1.
float Turn(Vec2 a, Vec2 b, Vec2 c) { return Cross(b - a, c - b); }

// Joins neighbouring triangles for as long as the result is convex and has few enough vertices.
void CollectConvex(View outline, int mostVertices, std::vector<Points>& pieces) {
  std::vector<std::vector<int>> rings;
  std::map<std::pair<int, int>, int> ringWithEdge;
  const auto file = [&](int index) {
    const auto& ring = rings[index];
    for (int i = 0; i < Count(ring); ++i) ringWithEdge[{ring[i], ring[(i + 1) % Count(ring)]}] = index;
  };
  const auto isConvex = [&](const std::vector<int>& ring) {
    for (int i = 0, n = Count(ring); i < n; ++i) {
      if (Turn(outline[ring[i]], outline[ring[(i + 1) % n]], outline[ring[(i + 2) % n]]) < 0) return false;
    }
    return true;
  };
  const auto join = [&](const std::array<int, 3>& triangle) {
    for (int i = 0; i < 3; ++i) {
      // Rings and triangles all run counter-clockwise, so a neighbour holds the shared edge
      // reversed. Triangle 0, 2, 3 finds ring 0, 1, 2 by its edge from 2 to 0; putting 3 before 0
      // gives 3, 0, 1, 2.
      const auto neighbour = ringWithEdge.find({triangle[(i + 1) % 3], triangle[i]});
      if (neighbour == ringWithEdge.end()) continue;
      // Works on a copy, so a refused join leaves the ring as it was.
      std::vector<int> ring = rings[neighbour->second];
      ring.insert(std::ranges::find(ring, triangle[i]), triangle[(i + 2) % 3]);
      if (Count(ring) > mostVertices || !isConvex(ring)) continue;
      rings[neighbour->second] = std::move(ring);
      file(neighbour->second);
      return true;
    }
    return false;
  };
  for (const auto& triangle : Triangulate(outline)) {
    if (join(triangle)) continue;
    rings.emplace_back(triangle.begin(), triangle.end());
    file(Count(rings) - 1);
  }
  for (const auto& ring : rings) {
    Points& piece = pieces.emplace_back();
    for (const int index : ring) piece.push_back(outline[index]);
  }
}

}  // namespace

// Adds up a fan of triangles from the first vertex; in a concave outline the surplus ones count
// negative and cancel. Counter-clockwise is positive.
float SignedArea(View outline) {
  float twice = 0;
  for (int i = 2; i < Count(outline); ++i) twice += Turn(outline[0], outline[i - 1], outline[i]);
  return twice / 2;
}

Vec2 Centroid(View outline) {
  Vec2 moment(0);
  for (int i = 2; i < Count(outline); ++i) {
    // The corners add up to 3 times the triangle's centre and Turn is twice its area, hence the 6
    // below. The unit square gives (3, 3) / 6.
    moment += (outline[0] + outline[i - 1] + outline[i]) * Turn(outline[0], outline[i - 1], outline[i]);
  }
  const float area = SignedArea(outline);
  return area == 0 ? Bounds(outline).Centre() : moment / (6 * area);
}

Rect Bounds(View points) {
  if (points.empty()) return {};
  Rect bounds{points[0], points[0]};
  for (const Vec2 p : points) bounds = {glm::min(bounds.min, p), glm::max(bounds.max, p)};
  return bounds;
}

// Counts the edges to the right of the point; an odd count means inside. An end level with the
// point counts as below it, so a vertex passed by the outline counts once, and level edges are
// skipped before the division by their height.
bool Contains(View outline, Vec2 point) {
  bool inside = false;
  for (int i = 0, previous = Count(outline) - 1; i < Count(outline); previous = i++) {
    const Vec2 a = outline[previous], b = outline[i];
    if ((a.y > point.y) == (b.y > point.y)) continue;
    if (point.x < Lerp(a.x, b.x, (point.y - a.y) / (b.y - a.y))) inside = !inside;
  }
  return inside;
}

Vec2 ClosestOnSegment(Vec2 a, Vec2 b, Vec2 point) {
  const float lengthSquared = glm::dot(b - a, b - a);
  return lengthSquared == 0 ? a : Lerp(a, b, Clamp01(glm::dot(point - a, b - a) / lengthSquared));
}

// Splits a stretch at its farthest stray point until none strays beyond the tolerance. With five
// points and the worst at 2, `ends` grows from {4} to {4, 2}; once 0 to 2 passes, 2 is kept and 2
// to 4 follows. Both ends of the line are kept.
Points Simplify(View line, float tolerance) {
  if (line.empty()) return {};
  Points kept{line.front()};
  // The ends of the stretches still to be looked at, the nearest last.
  std::vector<int> ends{Count(line) - 1};
  for (int start = 0; start < Count(line) - 1;) {
    const int end = ends.back();
    int farthest = end;
    float worst = tolerance;
    for (int i = start + 1; i < end; ++i) {
      const float stray = glm::distance(line[i], ClosestOnSegment(line[start], line[end], line[i]));
      if (stray > worst) worst = stray, farthest = i;
    }
    if (farthest == end) {
      kept.push_back(line[end]);
      ends.pop_back();
      start = end;
    } else {
      ends.push_back(farthest);
    }
  }
  return kept;
}

std::vector<std::array<int, 3>> Triangulate(View outline) {
  std::vector<int> ring(outline.size());
  std::iota(ring.begin(), ring.end(), 0);
  // The ear test needs counter-clockwise order; the indices still refer to the outline as given.
  if (SignedArea(outline) < 0) std::ranges::reverse(ring);

  const auto isEmpty = [&](Vec2 a, Vec2 b, Vec2 c) {
    return std::ranges::none_of(ring, [&](int index) {
      const Vec2 p = outline[index];
      return Turn(c, a, p) >= 0 && Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && p != a && p != b && p != c;
    });
  };

  // Clips ears. A whole lap without one means a faulty outline: the next corner goes anyway, so that this
  // ends.
  std::vector<std::array<int, 3>> triangles;
  for (int at = 0, misses = 0; Count(ring) >= 3; at %= Count(ring)) {
    const int n = Count(ring);
    const std::array corner{ring[(at + n - 1) % n], ring[at], ring[(at + 1) % n]};
    const Vec2 a = outline[corner[0]], b = outline[corner[1]], c = outline[corner[2]];
    const float turn = Turn(a, b, c);
    // A straight corner, or an inward one removed by force, goes without a triangle. `at` stays
    // put after an erase, as the next corner has moved into its place.
    if (turn == 0 || (turn > 0 && isEmpty(a, b, c)) || misses > n) {
      if (turn > 0) triangles.push_back(corner);
      ring.erase(ring.begin() + at);
      misses = 0;
    } else {
      ++misses;
      ++at;
    }
  }
  return triangles;
}

std::vector<Points> SplitConvex(View outline, int mostVertices) {
  Paths shape;
  // Resolves self-crossings and accepts either winding; the result may be several outlines.
  ClipperLib::SimplifyPolygon(ToPath(outline), shape, ClipperLib::pftNonZero);
  std::vector<Points> solids, pieces;
  CollectSolid(shape, glm::length(Bounds(outline).Size()), solids);
  for (const Points& solid : solids) CollectConvex(solid, mostVertices, pieces);
  return pieces;
}

Halves Cut(View outline, Vec2 from, Vec2 to) {
  const Rect bounds = Bounds(outline);
  // Covers the outline wherever `from` lies. The cut follows the endless line through both points,
  // not just the stretch between them.
  const float reach = glm::distance(from, bounds.Centre()) + glm::length(bounds.Size());
  const Vec2 along = Normalized(to - from);
  const Paths shape{ToPath(outline)};
  Halves halves;
  CollectSolid(LeftOf(shape, from, along, reach), reach, halves.left);
  // Reversing the direction puts the right side on the left.
  CollectSolid(LeftOf(shape, from, -along, reach), reach, halves.right);
  return halves;
}

}  // namespace Polygon
