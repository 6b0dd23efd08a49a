#include "tools/bake/sprite_mesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <queue>
#include <utility>

namespace {

// Corners stay on the texel grid, so that every test below is exact.
using Point = glm::i64vec2;

// Twice the area of abc: above zero when it turns the way that the outlines go round.
int64_t Turn(Point a, Point b, Point c) {
  const Point u = b - a, v = c - a;
  return u.x * v.y - u.y * v.x;
}

// Whether p lies in the closed triangle abc, which turns the outlines' way.
bool InTriangle(Point p, Point a, Point b, Point c) {
  return Turn(a, b, p) >= 0 && Turn(b, c, p) >= 0 && Turn(c, a, p) >= 0;
}

// Texels that show, and those within `reach` of one on both axes: the square that bilinear filtering of
// coarser levels reads from about a texel.
class Needed {
 public:
  Needed(const Baked::Bitmap& bitmap, int reach) : size_(bitmap.size), before_((size_.x + 1) * size_.y) {
    std::vector<uint8_t> shows(bitmap.pixels.size()), across(bitmap.pixels.size());
    for (size_t i = 0; i < shows.size(); ++i) shows[i] = bitmap.pixels[i] != 0;
    const auto spread = [&](const std::vector<uint8_t>& from, std::vector<uint8_t>& to, Vec2i step, int lines,
                            int length) {
      const Vec2i sideways(step.y, step.x);
      std::vector<int> counts(length + 1);
      for (int line = 0; line < lines; ++line) {
        const auto index = [&](int at) {
          const Vec2i texel = sideways * line + step * at;
          return static_cast<size_t>(texel.y) * size_.x + texel.x;
        };
        for (int at = 0; at < length; ++at) counts[at + 1] = counts[at] + from[index(at)];
        for (int at = 0; at < length; ++at) {
          to[index(at)] = counts[std::min(at + reach + 1, length)] > counts[std::max(at - reach, 0)];
        }
      }
    };
    spread(shows, across, {1, 0}, size_.y, size_.x);
    spread(across, shows, {0, 1}, size_.x, size_.y);
    for (int y = 0; y < size_.y; ++y) {
      for (int x = 0; x < size_.x; ++x) {
        before_[Row(y) + x + 1] = before_[Row(y) + x] + shows[static_cast<size_t>(y) * size_.x + x];
      }
    }
  }

  Vec2i Size() const { return size_; }
  bool At(int x, int y) const { return Between(y, x, x + 1); }
  // Whether a texel from `from` up to but not including `to` in row `y` is needed.
  bool Between(int y, int from, int to) const {
    from = std::clamp(from, 0, size_.x), to = std::clamp(to, 0, size_.x);
    return from < to && before_[Row(y) + to] > before_[Row(y) + from];
  }

  // Whether a needed texel overlaps the inside of the triangle, or may; abc turns the outlines' way.
  bool Overlaps(Point a, Point b, Point c) const {
    const int64_t low = std::max<int64_t>(std::min({a.y, b.y, c.y}), 0);
    const int64_t high = std::min<int64_t>(std::max({a.y, b.y, c.y}), size_.y);
    const std::array<Point, 3> corners = {a, b, c};
    for (int64_t y = low; y < high; ++y) {
      // What the triangle spans of the band from y to y + 1.
      double left = INFINITY, right = -INFINITY;
      const auto take = [&](double x) { left = std::min(left, x), right = std::max(right, x); };
      for (int i = 0; i < 3; ++i) {
        const Point p = corners[i], q = corners[(i + 1) % 3];
        if (p.y >= y && p.y <= y + 1) take(static_cast<double>(p.x));
        for (const int64_t line : {y, y + 1}) {
          if ((p.y < line && q.y > line) || (p.y > line && q.y < line)) {
            take(p.x + static_cast<double>(q.x - p.x) * (line - p.y) / static_cast<double>(q.y - p.y));
          }
        }
      }
      if (left > right) continue;
      // The texels that the span reaches into, and for the rounding one that only touches it at either end.
      constexpr double kSpare = 1e-9;
      const int from = static_cast<int>(std::floor(left - kSpare)),
                to = static_cast<int>(std::ceil(right + kSpare));
      if (Between(static_cast<int>(y), from, to)) return true;
    }
    return false;
  }

 private:
  size_t Row(int y) const { return static_cast<size_t>(y) * (size_.x + 1); }

  Vec2i size_;
  std::vector<int> before_;  // of each row: how many needed texels come before each column
};

// Cells of `side` texels that hold a needed texel, with the cells added that keep the outlines apart: no two
// cells touch only at a corner, and a hole of no more than `smallHole` square texels is filled.
class Cells {
 public:
  Cells(const Needed& needed, int side, double smallHole)
      : side_(side),
        texels_(needed.Size()),
        size_((needed.Size() + side - 1) / side),
        marked_(size_.x * size_.y) {
    for (int y = 0; y < texels_.y; ++y) {
      for (int x = 0; x < texels_.x; ++x) {
        if (needed.At(x, y)) Mark(x / side, y / side);
      }
    }
    for (bool changed = true; changed;) changed = JoinCorners() | FillHoles(smallHole / (side * side));
  }

  Vec2i Size() const { return size_; }
  bool At(int x, int y) const {
    return x >= 0 && y >= 0 && x < size_.x && y < size_.y && marked_[Index(x, y)];
  }
  // Where a line between cells lies in texels.
  Point Corner(int x, int y) const {
    return {std::min(x * side_, texels_.x), std::min(y * side_, texels_.y)};
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y) * size_.x + x; }
  void Mark(int x, int y) { marked_[Index(x, y)] = true; }

  bool JoinCorners() {
    bool changed = false;
    for (int y = 0; y + 1 < size_.y; ++y) {
      for (int x = 0; x + 1 < size_.x; ++x) {
        const bool a = At(x, y), b = At(x + 1, y), c = At(x, y + 1), d = At(x + 1, y + 1);
        if (a == d && b == c && a != b) {
          Mark(x + (a ? 1 : 0), y);
          changed = true;
        }
      }
    }
    return changed;
  }

  // Fills the holes of no more than `most` cells.
  bool FillHoles(double most) {
    std::vector<int> reached(marked_.size());  // 1 outside, 2 in a hole already looked at
    std::vector<Vec2i> waiting, found;
    const auto flood = [&](Vec2i from, int mark) {
      found.clear();
      const auto reach = [&](int x, int y) {
        if (x < 0 || y < 0 || x >= size_.x || y >= size_.y || At(x, y) || reached[Index(x, y)]) return;
        reached[Index(x, y)] = mark;
        waiting.emplace_back(x, y);
        found.emplace_back(x, y);
      };
      reach(from.x, from.y);
      while (!waiting.empty()) {
        const Vec2i at = waiting.back();
        waiting.pop_back();
        reach(at.x - 1, at.y), reach(at.x + 1, at.y), reach(at.x, at.y - 1), reach(at.x, at.y + 1);
      }
    };
    for (int x = 0; x < size_.x; ++x) flood({x, 0}, 1), flood({x, size_.y - 1}, 1);
    for (int y = 0; y < size_.y; ++y) flood({0, y}, 1), flood({size_.x - 1, y}, 1);
    bool changed = false;
    for (int y = 0; y < size_.y; ++y) {
      for (int x = 0; x < size_.x; ++x) {
        if (At(x, y) || reached[Index(x, y)]) continue;
        flood({x, y}, 2);
        if (Count(found) > most) continue;
        for (const Vec2i cell : found) Mark(cell.x, cell.y);
        changed = true;
      }
    }
    return changed;
  }

  int side_;
  Vec2i texels_, size_;
  std::vector<bool> marked_;
};

// The outlines of the pieces and of their holes, without corners that do not turn. Each keeps the cells on
// its left, so that a piece's outline has a positive area and a hole's a negative one.
std::vector<std::vector<Point>> Outlines(const Cells& cells) {
  const Vec2i size = cells.Size();
  const auto index = [&](int x, int y) { return static_cast<size_t>(y) * (size.x + 1) + x; };
  // Each corner of the grid starts at most one edge, since no two cells touch only at a corner.
  std::vector<int64_t> next((size.x + 1) * (size.y + 1), -1);
  const auto edge = [&](int x0, int y0, int x1, int y1) { next[index(x0, y0)] = index(x1, y1); };
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (!cells.At(x, y)) continue;
      if (!cells.At(x, y - 1)) edge(x, y, x + 1, y);
      if (!cells.At(x + 1, y)) edge(x + 1, y, x + 1, y + 1);
      if (!cells.At(x, y + 1)) edge(x + 1, y + 1, x, y + 1);
      if (!cells.At(x - 1, y)) edge(x, y + 1, x, y);
    }
  }
  std::vector<std::vector<Point>> outlines;
  for (size_t start = 0; start < next.size(); ++start) {
    if (next[start] < 0) continue;
    std::vector<Point> outline;
    for (int64_t at = static_cast<int64_t>(start); next[at] >= 0;) {
      outline.push_back(
          cells.Corner(static_cast<int>(at % (size.x + 1)), static_cast<int>(at / (size.x + 1))));
      at = std::exchange(next[at], -1);
    }
    std::vector<Point> turning;
    for (size_t i = 0; i < outline.size(); ++i) {
      const Point before = outline[(i + outline.size() - 1) % outline.size()];
      if (Turn(before, outline[i], outline[(i + 1) % outline.size()]) != 0) turning.push_back(outline[i]);
    }
    outlines.push_back(std::move(turning));
  }
  return outlines;
}

// The corners of all the outlines, each linked to its neighbours on its own.
struct Ring {
  std::vector<Point> points;
  std::vector<int> before, after, outline;
  std::vector<int> left;  // of each outline, how many corners are left
  std::vector<bool> alive;
  std::vector<int> original;  // the corner that each copies, or itself
  int count = 0;

  explicit Ring(const std::vector<std::vector<Point>>& outlines) {
    for (const std::vector<Point>& corners : outlines) {
      const int first = Count(points);
      for (int i = 0; i < Count(corners); ++i) {
        points.push_back(corners[i]);
        before.push_back(first + (i + Count(corners) - 1) % Count(corners));
        after.push_back(first + (i + 1) % Count(corners));
        outline.push_back(Count(left));
      }
      left.push_back(Count(corners));
    }
    alive.assign(points.size(), true);
    for (int i = 0; i < Count(points); ++i) original.push_back(i);
    count = Count(points);
  }

  int64_t TurnAt(int i) const { return Turn(points[before[i]], points[i], points[after[i]]); }

  // A corner that lies in i's triangle, other than those at its own corners, or -1. The triangle must not be
  // flat.
  int InTriangleAt(int i) const {
    Point a = points[before[i]], b = points[i], c = points[after[i]];
    if (Turn(a, b, c) < 0) std::swap(a, c);
    const auto [low, high] = std::pair(glm::min(a, glm::min(b, c)), glm::max(a, glm::max(b, c)));
    for (int j = 0; j < Count(points); ++j) {
      const Point p = points[j];
      if (!alive[j] || p == a || p == b || p == c) continue;
      if (p.x < low.x || p.y < low.y || p.x > high.x || p.y > high.y) continue;
      if (InTriangle(p, a, b, c)) return j;
    }
    return -1;
  }

  // Another corner at the same point, as where a hole is joined to its piece, outside any outline yet.
  int CopyOf(int i) {
    points.push_back(points[i]);
    before.push_back(-1), after.push_back(-1), outline.push_back(outline[i]);
    alive.push_back(true);
    original.push_back(original[i]);
    return Count(points) - 1;
  }

  void Remove(int i) {
    alive[i] = false;
    after[before[i]] = after[i];
    before[after[i]] = before[i];
    --left[outline[i]];
    --count;
  }
};

// Takes out corners one at a time, the one that adds least area first: a corner that turns inwards fills the
// notch it makes, and one that turns outwards cuts off its tip where that holds nothing needed. Neither may
// take in another corner, so the outlines stay apart and never cross themselves.
void Simplify(Ring& ring, const Needed& needed, double cornerWorth, int mostCorners) {
  struct Candidate {
    double cost;  // the area added, in square texels
    int corner;
    int version;
    bool operator<(const Candidate& other) const { return cost > other.cost; }  // the least on top
  };
  std::vector<int> version(ring.points.size());
  std::vector<std::vector<std::pair<int, int>>> waitingFor(ring.points.size());
  std::priority_queue<Candidate> queue;
  const auto offer = [&](int i) { queue.push({-0.5 * static_cast<double>(ring.TurnAt(i)), i, version[i]}); };
  for (int i = 0; i < Count(ring.points); ++i) offer(i);

  while (!queue.empty()) {
    const Candidate next = queue.top();
    queue.pop();
    const int i = next.corner;
    if (!ring.alive[i] || next.version != version[i] || ring.left[ring.outline[i]] <= 3) continue;
    if (next.cost > cornerWorth && ring.count <= mostCorners) break;
    // A corner that does not turn goes freely: its neighbours' edges already hold the line between them.
    if (const int64_t turn = ring.TurnAt(i); turn != 0) {
      if (const int blocker = ring.InTriangleAt(i); blocker >= 0) {
        waitingFor[blocker].emplace_back(i, version[i]);
        continue;
      }
      const Point a = ring.points[ring.before[i]], b = ring.points[i], c = ring.points[ring.after[i]];
      if (turn > 0 && needed.Overlaps(a, b, c)) continue;
    }
    const int a = ring.before[i], b = ring.after[i];
    ring.Remove(i);
    for (const int neighbour : {a, b}) {
      ++version[neighbour];
      offer(neighbour);
    }
    for (const auto& [waiting, at] : std::exchange(waitingFor[i], {})) {
      if (ring.alive[waiting] && version[waiting] == at) offer(waiting);
    }
  }
}

// Whether the segments ab and cd share a point other than one at which both end.
bool Meet(Point a, Point b, Point c, Point d) {
  const auto sign = [](int64_t value) { return (value > 0) - (value < 0); };
  const int c1 = sign(Turn(a, b, c)), d1 = sign(Turn(a, b, d)), a2 = sign(Turn(c, d, a)),
            b2 = sign(Turn(c, d, b));
  if (c1 * d1 < 0 && a2 * b2 < 0) return true;
  if (c1 != 0 || d1 != 0) {
    // Not on one line: besides a crossing, only a corner of one lying on the other.
    const auto within = [](Point p, Point q, Point r) {  // r on the line pq
      return r != p && r != q && glm::all(glm::lessThanEqual(glm::min(p, q), r)) &&
             glm::all(glm::lessThanEqual(r, glm::max(p, q)));
    };
    return (c1 == 0 && within(a, b, c)) || (d1 == 0 && within(a, b, d)) || (a2 == 0 && within(c, d, a)) ||
           (b2 == 0 && within(c, d, b));
  }
  // On one line: they overlap unless they only touch.
  const Point along = b - a;
  const auto at = [&](Point p) { return glm::dot(glm::dvec2(p - a), glm::dvec2(along)); };
  const double length = at(b), low = std::min(at(c), at(d)), high = std::max(at(c), at(d));
  return high > 0 && low < length;
}

// Whether the way from corner i towards `to` leaves it into the shape, between its two edges.
bool Inward(const Ring& ring, int i, Point to) {
  const Point at = ring.points[i], out = to - at;
  const Point behind = ring.points[ring.before[i]] - at, ahead = ring.points[ring.after[i]] - at;
  const auto turn = [](Point u, Point v) { return u.x * v.y - u.y * v.x; };
  if (turn(ahead, behind) > 0) return turn(ahead, out) > 0 && turn(out, behind) > 0;
  return !(turn(behind, out) >= 0 && turn(out, ahead) >= 0);
}

// Joins each hole to the outline around it by a cut to a corner that it can see, so that each piece is one
// outline, which runs through the cut both ways. False if a hole sees none.
bool JoinHoles(Ring& ring) {
  std::vector<double> area(ring.left.size());
  std::vector<int64_t> leftmost(ring.left.size(), INT64_MAX);
  for (int i = 0; i < Count(ring.points); ++i) {
    if (!ring.alive[i]) continue;
    area[ring.outline[i]] += static_cast<double>(Turn(Point(0), ring.points[i], ring.points[ring.after[i]]));
    leftmost[ring.outline[i]] = std::min(leftmost[ring.outline[i]], ring.points[i].x);
  }
  std::vector<int> holes;
  for (int outline = 0; outline < Count(area); ++outline) {
    if (area[outline] < 0) holes.push_back(outline);
  }
  // From the left, so that whatever lies to the left of a hole is already joined to the outline round it,
  // which it then sees.
  std::ranges::sort(holes, {}, [&](int hole) { return leftmost[hole]; });
  for (const int hole : holes) {
    int from = -1, to = -1;
    double shortest = INFINITY;
    for (int h = 0; h < Count(ring.points); ++h) {
      if (!ring.alive[h] || ring.outline[h] != hole) continue;
      for (int o = 0; o < Count(ring.points); ++o) {
        if (!ring.alive[o] || area[ring.outline[o]] <= 0) continue;
        const Point a = ring.points[h], b = ring.points[o];
        const double length = glm::length(glm::dvec2(b - a));
        if (length >= shortest || !Inward(ring, h, b) || !Inward(ring, o, a)) continue;
        bool clear = true;
        for (int e = 0; e < Count(ring.points) && clear; ++e) {
          clear = !ring.alive[e] || !Meet(a, b, ring.points[e], ring.points[ring.after[e]]);
        }
        if (clear) from = h, to = o, shortest = length;
      }
    }
    if (from < 0) return false;
    // to, from, round the hole back to from, to again, and on.
    const int fromAgain = ring.CopyOf(from), toAgain = ring.CopyOf(to);
    const int beforeFrom = ring.before[from], afterTo = ring.after[to];
    const int outline = ring.outline[to];
    ring.after[to] = from, ring.before[from] = to;
    ring.after[beforeFrom] = fromAgain, ring.before[fromAgain] = beforeFrom;
    ring.after[fromAgain] = toAgain, ring.before[toAgain] = fromAgain;
    ring.after[toAgain] = afterTo, ring.before[afterTo] = toAgain;
    for (int i = from;; i = ring.after[i]) {
      ring.outline[i] = outline;
      if (i == toAgain) break;
    }
    ring.left[outline] += ring.left[hole] + 2;
    ring.left[hole] = 0;
    ring.count += 2;
  }
  return true;
}

// Ear by ear; false if an outline has none, which only a crossed outline could lack.
bool Triangulate(Ring& ring, std::vector<uint16_t>& indices, const std::vector<int>& newIndex) {
  const auto cut = [&](int ear) {
    for (const int corner : {ring.before[ear], ear, ring.after[ear]})
      indices.push_back(newIndex[ring.original[corner]]);
    ring.Remove(ear);
  };
  for (int start = 0; start < Count(ring.points); ++start) {
    if (!ring.alive[start]) continue;
    int at = start;
    while (ring.left[ring.outline[at]] > 3) {
      // Of the ears, the one that cuts the shortest way across, so that few triangles are long slivers.
      int ear = -1;
      int64_t shortest = INT64_MAX;
      for (int i = at;;) {
        const Point across = ring.points[ring.after[i]] - ring.points[ring.before[i]];
        const int64_t length = across.x * across.x + across.y * across.y;
        if (length < shortest && ring.TurnAt(i) > 0 && ring.InTriangleAt(i) < 0) ear = i, shortest = length;
        i = ring.after[i];
        if (i == at) break;
      }
      // A flat ear adds no area, and its neighbours' edges already hold the line between them.
      for (int i = at; ear < 0;) {
        if (ring.TurnAt(i) == 0) ear = i;
        i = ring.after[i];
        if (i == at) break;
      }
      if (ear < 0) return false;
      at = ring.after[ear];
      cut(ear);
    }
    const int last = ring.after[at];
    cut(at);
    ring.Remove(last);
    ring.Remove(ring.after[last]);
  }
  return true;
}

// Whether the triangles take in the middle of every needed texel, and none twice. A middle on an edge counts
// for one of the two triangles that share it, as a rasteriser would have it.
bool IsSound(const SpriteMesh& mesh, const Needed& needed) {
  const Vec2i size = needed.Size();
  std::vector<uint8_t> covered(static_cast<size_t>(size.x) * size.y);
  const auto holds = [](Point p, Point q, Point sample) {
    const int64_t side = Turn(p, q, sample);
    const Point along = q - p;
    return side > 0 || (side == 0 && (along.y > 0 || (along.y == 0 && along.x < 0)));
  };
  for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
    std::array<Point, 3> corners;
    for (int k = 0; k < 3; ++k) corners[k] = Point(mesh.corners[mesh.indices[t + k]]) * int64_t{2};
    if (Turn(corners[0], corners[1], corners[2]) < 0) std::swap(corners[0], corners[2]);
    if (Turn(corners[0], corners[1], corners[2]) == 0) continue;
    const Point low = glm::min(corners[0], glm::min(corners[1], corners[2])) / int64_t{2};
    const Point high = glm::max(corners[0], glm::max(corners[1], corners[2])) / int64_t{2};
    for (int64_t y = low.y; y < std::min<int64_t>(high.y, size.y); ++y) {
      for (int64_t x = low.x; x < std::min<int64_t>(high.x, size.x); ++x) {
        const Point middle(2 * x + 1, 2 * y + 1);
        if (!holds(corners[0], corners[1], middle) || !holds(corners[1], corners[2], middle) ||
            !holds(corners[2], corners[0], middle)) {
          continue;
        }
        if (++covered[static_cast<size_t>(y) * size.x + x] > 1) return false;
      }
    }
  }
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (needed.At(x, y) && !covered[static_cast<size_t>(y) * size.x + x]) return false;
    }
  }
  return true;
}

}  // namespace

SpriteMesh MeshCovering(const Baked::Bitmap& bitmap, int reach, double cornerWorth, int mostCorners) {
  // Cells small enough to follow the shape and few enough that the outlines are quick to simplify.
  constexpr int kMostCellsAcross = 128;
  const int side =
      std::max(2, (std::max(bitmap.size.x, bitmap.size.y) + kMostCellsAcross - 1) / kMostCellsAcross);
  const Needed needed(bitmap, reach);
  // A hole that would cost its corners more than it keeps out is filled.
  Ring ring(Outlines(Cells(needed, side, 4 * cornerWorth)));
  Simplify(ring, needed, cornerWorth, mostCorners);

  SpriteMesh mesh;
  std::vector<int> newIndex(ring.points.size(), -1);
  for (int i = 0; i < Count(ring.points); ++i) {
    if (!ring.alive[i]) continue;
    newIndex[i] = Count(mesh.corners);
    mesh.corners.emplace_back(ring.points[i]);
    mesh.area += 0.5 * static_cast<double>(Turn(Point(0), ring.points[i], ring.points[ring.after[i]]));
  }
  // The last test stands guard over all the rest: no mesh is better than a wrong one.
  if (mesh.corners.size() > 0xffff || !JoinHoles(ring) || !Triangulate(ring, mesh.indices, newIndex) ||
      !IsSound(mesh, needed)) {
    return {};
  }
  return mesh;
}
