#include "tools/bake/outline.h"

#include <algorithm>
#include <span>

namespace {

class Tracer {
 public:
  explicit Tracer(const Baked::Bitmap& bitmap) : bitmap_(bitmap), leftSideWalked_(bitmap.pixels.size()) {}

  std::vector<Vec2> LargestLoop() {
    std::vector<Vec2> largest;
    float largestArea = 0;
    for (int y = 0; y < bitmap_.size.y; ++y) {
      for (int x = 0; x < bitmap_.size.x; ++x) {
        if (!IsSolid({x, y}) || IsSolid({x - 1, y}) || leftSideWalked_[IndexOf({x, y})]) continue;
        std::vector<Vec2> loop = Walk({x, y});
        float area = 0;  // below zero round a hole
        for (size_t i = 0; i < loop.size(); ++i) area += Cross(loop[(i + 1) % loop.size()], loop[i]);
        if (area > largestArea) {
          largestArea = area;
          largest = std::move(loop);
        }
      }
    }
    return largest;
  }

 private:
  size_t IndexOf(Vec2i texel) const { return static_cast<size_t>(texel.y) * bitmap_.size.x + texel.x; }

  bool IsSolid(Vec2i t) const {
    return t.x >= 0 && t.y >= 0 && t.x < bitmap_.size.x && t.y < bitmap_.size.y &&
           bitmap_.AlphaAt(t.x, t.y) >= 128;
  }

  // From corner to corner of texels, with the shape on the left hand, starting down a texel's left side.
  std::vector<Vec2> Walk(Vec2i start) {
    constexpr Vec2i kDown(0, 1);
    std::vector<Vec2> loop;
    Vec2i at = start, heading = kDown;
    do {
      loop.emplace_back(at);
      if (heading == kDown) leftSideWalked_[IndexOf(at)] = true;
      at += heading;
      const Vec2i left(heading.y, -heading.x);
      if (!IsSolid(at + (heading + left - 1) / 2)) {
        heading = left;
      } else if (IsSolid(at + (heading - left - 1) / 2)) {
        heading = -left;
      }
    } while (at != start || heading != kDown);
    return loop;
  }

  const Baked::Bitmap& bitmap_;
  std::vector<bool> leftSideWalked_;
};

float DistanceToSegment(Vec2 point, Vec2 a, Vec2 b) {
  const float along = a == b ? 0 : Clamp01(glm::dot(point - a, b - a) / glm::dot(b - a, b - a));
  return glm::distance(point, Lerp(a, b, along));
}

// Douglas-Peucker. Leaves out the last point, which starts the next stretch.
void Simplify(std::span<const Vec2> path, float tolerance, std::vector<Vec2>& kept) {
  const auto stray = [&](Vec2 point) { return DistanceToSegment(point, path.front(), path.back()); };
  const size_t farthest = std::ranges::max_element(path, {}, stray) - path.begin();
  if (path.size() < 3 || stray(path[farthest]) <= tolerance) return kept.push_back(path.front());
  Simplify(path.first(farthest + 1), tolerance, kept);
  Simplify(path.subspan(farthest), tolerance, kept);
}

}  // namespace

std::vector<Vec2> TraceOutline(const Baked::Bitmap& bitmap, float tolerance) {
  std::vector<Vec2> loop = Tracer(bitmap).LargestLoop();
  if (loop.empty()) return {};
  // The first point is always kept, so make it a true corner.
  const Vec2 middle = Vec2(bitmap.size) / 2.0f;
  std::ranges::rotate(loop,
                      std::ranges::max_element(loop, {}, [&](Vec2 p) { return glm::distance(p, middle); }));
  loop.push_back(loop.front());
  std::vector<Vec2> polygon;
  Simplify(loop, std::max(tolerance, 0.75f), polygon);  // any finer would follow the texels' steps
  return polygon;
}

bool IsClear(const Baked::Bitmap& bitmap, OpaqueBox box, int margin) {
  const Vec2i from = glm::max(box.min - margin, 0), to = glm::min(box.max + margin, bitmap.size);
  for (int y = from.y; y < to.y; ++y) {
    for (int x = from.x; x < to.x; ++x) {
      if (bitmap.AlphaAt(x, y) != 0) return false;
    }
  }
  return true;
}

// Row by row, the height of opaque texels above each column makes a histogram; the largest box standing on
// that row is found with a stack, as the largest rectangle under a histogram.
OpaqueBox LargestOpaqueBox(const Baked::Bitmap& bitmap, int inset) {
  const int width = bitmap.size.x;
  std::vector<int> heights(width + 1, 0);  // the last stays 0, to empty the stack
  std::vector<int> stack;
  OpaqueBox best;
  long bestArea = 0;
  for (int y = 0; y < bitmap.size.y; ++y) {
    for (int x = 0; x < width; ++x) heights[x] = bitmap.AlphaAt(x, y) == 255 ? heights[x] + 1 : 0;
    stack.clear();
    for (int x = 0; x <= width; ++x) {
      while (!stack.empty() && heights[stack.back()] >= heights[x]) {
        const int height = heights[stack.back()];
        stack.pop_back();
        const int from = stack.empty() ? 0 : stack.back() + 1;
        // The page repeats the texels of the bitmap's own edge beyond it, so a box that reaches it needs no
        // inset on that side.
        const Vec2i min(from, y + 1 - height), max(x, y + 1);
        const Vec2i low(min.x > 0 ? inset : 0, min.y > 0 ? inset : 0);
        const Vec2i high(max.x < width ? inset : 0, max.y < bitmap.size.y ? inset : 0);
        const Vec2i size = max - high - min - low;
        if (size.x > 0 && size.y > 0 && static_cast<long>(size.x) * size.y > bestArea) {
          bestArea = static_cast<long>(size.x) * size.y;
          best = {min + low, max - high};
        }
      }
      stack.push_back(x);
    }
  }
  return best;
}

OpaqueBox WidestOpaqueBox(const Baked::Bitmap& bitmap, int inset) {
  const Vec2i size = bitmap.size;
  int from = size.x, to = 0;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      if (bitmap.AlphaAt(x, y) == 255) {
        from = std::min(from, x);
        to = std::max(to, x + 1);
      }
    }
  }
  OpaqueBox best;
  for (int y = 0, run = 0; y < size.y; ++y) {
    bool opaque = from < to;
    for (int x = from; x < to && opaque; ++x) opaque = bitmap.AlphaAt(x, y) == 255;
    run = opaque ? run + 1 : 0;
    if (run == 0) continue;
    const Vec2i min(from, y + 1 - run), max(to, y + 1);
    const Vec2i low(min.x > 0 ? inset : 0, min.y > 0 ? inset : 0);
    const Vec2i high(max.x < size.x ? inset : 0, max.y < size.y ? inset : 0);
    const Vec2i box = max - high - min - low;
    if (box.x > 0 && box.y > best.max.y - best.min.y) best = {min + low, max - high};
  }
  return best;
}
