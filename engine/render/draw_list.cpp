#include "engine/render/draw_list.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstring>

#include "engine/base/float4.h"

namespace Render {
namespace {

// Together these bound the work of finding a batch to join.
constexpr int kLookBack = 16;
constexpr size_t kMostAreas = 32;

[[gnu::always_inline]] inline float AreaOf(const Rect& rect) {
  const Vec2 size = glm::max(rect.Size(), Vec2(0));
  return size.x * size.y;
}

[[gnu::always_inline]] inline bool Contains(const Rect& outer, const Rect& inner) {
  return glm::all(glm::lessThanEqual(outer.min, inner.min)) &&
         glm::all(glm::lessThanEqual(inner.max, outer.max));
}

uint32_t Mix(uint32_t from, uint32_t to, float t) {
  if (from == to) return from;  // most often, as across a sprite of one tint
  uint32_t mixed = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const float a = from >> shift & 255, b = to >> shift & 255;
    mixed |= static_cast<uint32_t>(std::lround(a + (b - a) * t)) << shift;
  }
  return mixed;
}

const glm::vec4& PositionOf(const glm::vec4& point) { return point; }
const glm::vec4& PositionOf(const ClipVertex& vertex) { return vertex.position; }
glm::vec4& PositionOf(glm::vec4& point) { return point; }
glm::vec4& PositionOf(ClipVertex& vertex) { return vertex.position; }

// What lies a share `t` of the way from one to the other, in clip space, where the driver's interpolation
// finds it too.
glm::vec4 Between(const glm::vec4& from, const glm::vec4& to, float t) { return from + (to - from) * t; }
ClipVertex Between(const ClipVertex& from, const ClipVertex& to, float t) {
  return {Between(from.position, to.position, t), from.uv + (to.uv - from.uv) * t,
          Mix(from.color, to.color, t), from.edge + (to.edge - from.edge) * t};
}

// Cuts a polygon in clip space to what the view shows of it within `shown`, as the driver does: what is
// behind the eye, or off the edges, goes. Returns how many corners are left. The planes are taken in turn,
// the eye's first, from `firstPlane` to before `endPlane`.
template <class Point>
using PolygonOf = std::array<Point, 12>;  // a quad cut by five planes keeps at most nine corners
using Polygon = PolygonOf<glm::vec4>;
template <class Point>
int CutToView(PolygonOf<Point>& polygon, int count, const Rect& shown, int firstPlane = 0, int endPlane = 5) {
  // Each plane keeps the points at which `side` is not negative.
  const auto side = [&](int plane, const Point& point) {
    const glm::vec4& p = PositionOf(point);
    switch (plane) {
      case 0:
        return p.w - 1e-5f;
      case 1:
        return p.x - shown.min.x * p.w;
      case 2:
        return shown.max.x * p.w - p.x;
      case 3:
        return p.y - shown.min.y * p.w;
      default:
        return shown.max.y * p.w - p.y;
    }
  };
  PolygonOf<Point> kept;
  std::array<float, std::tuple_size_v<PolygonOf<Point>>> sides;
  for (int plane = firstPlane; plane < endPlane && count > 0; ++plane) {
    // Most planes cut nothing, as a sprite reaches past one edge of the view at most.
    bool isWhole = true;
    for (int i = 0; i < count; ++i) {
      sides[i] = side(plane, polygon[i]);
      isWhole &= sides[i] >= 0;
    }
    if (isWhole) continue;
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
      const int next = (i + 1) % count;
      const Point &p = polygon[i], &q = polygon[next];
      const float sp = sides[i], sq = sides[next];
      if (sp >= 0) kept[keptCount++] = p;
      if ((sp >= 0) != (sq >= 0)) {
        kept[keptCount] = Between(p, q, sp / (sp - sq));
        // On the plane exactly, so that parts cut apart along it meet without a seam of missed pixels.
        glm::vec4& at = PositionOf(kept[keptCount++]);
        const int axis = (plane - 1) / 2;
        if (plane > 0) at[axis] = (plane % 2 ? shown.min[axis] : shown.max[axis]) * at.w;
      }
    }
    std::copy_n(kept.begin(), keptCount, polygon.begin());
    count = keptCount;
  }
  return count;
}

// What a convex polygon in clip space, all in front of the eye, covers of the view.
template <class Point>
float AreaOf(const PolygonOf<Point>& polygon, int count) {
  float twice = 0;
  for (int i = 0; i < count; ++i) {
    const glm::vec4 &a = PositionOf(polygon[i]), &b = PositionOf(polygon[(i + 1) % count]);
    const Vec2 p = Vec2(a) / a.w, q = Vec2(b) / b.w;
    twice += p.x * q.y - p.y * q.x;
  }
  return std::abs(twice) / 2;
}

// The part of a triangle, in clip space, that the view shows within `shown`.
float ClippedArea(const glm::vec4& a, const glm::vec4& b, const glm::vec4& c, const Rect& shown) {
  Polygon polygon = {a, b, c};
  return AreaOf(polygon, CutToView(polygon, 3, shown));
}

// What triangles cover of the view, bounded by `shown`, the part of their bounds within the scissor: a fan or
// a cut-out fills less than its bounds, and what lies beyond the scissor is not drawn at all. Overlaps count
// twice, as they are drawn twice.
float FillOf(std::span<const ClipVertex> vertices, std::span<const uint32_t> indices, const Rect& shown,
             bool isBox) {
  const float bounds = AreaOf(shown);
  if (bounds <= 0 || isBox) return bounds;
  float area = 0;
  for (size_t i = 0; i + 2 < indices.size(); i += 3) {
    const glm::vec4 &a = vertices[indices[i]].position, &b = vertices[indices[i + 1]].position,
                    &c = vertices[indices[i + 2]].position;
    if (a.w == 1 && b.w == 1 && c.w == 1) [[likely]] {
      // Flat, as nearly all is: the same sums without the divisions, the bounds four floats at a time.
      const auto min = [](Float4 p, Float4 q) { return q < p ? q : p; };
      const auto max = [](Float4 p, Float4 q) { return p < q ? q : p; };
      const Float4 p = ToFloat4(a), q = ToFloat4(b), r = ToFloat4(c);
      const Float4 low = min(p, min(q, r)), high = max(p, max(q, r));
      const Rect around{{low[0], low[1]}, {high[0], high[1]}};
      if (!around.Overlaps(shown)) {
        // Out of view.
      } else if (!Contains(shown, around)) {
        area += ClippedArea(a, b, c, shown);
      } else {
        const Vec2 u = Vec2(b) - Vec2(a), v = Vec2(c) - Vec2(a);
        area += std::abs(u.x * v.y - u.y * v.x) / 2;
      }
      if (area >= bounds) return bounds;
      continue;
    }
    const Vec2 pa = Vec2(a) / a.w, pb = Vec2(b) / b.w, pc = Vec2(c) / c.w;
    const Rect around{glm::min(pa, glm::min(pb, pc)), glm::max(pa, glm::max(pb, pc))};
    const bool inFront = a.w > 0 && b.w > 0 && c.w > 0;
    if (inFront && !around.Overlaps(shown)) {
      // Out of view, as much of a large sprite's mesh can be while the rest is seen.
    } else if (!inFront || !Contains(shown, around)) {
      // Ground that reaches behind the eye, which has no bounds on the screen of its own, or a triangle
      // that the edges of the view cut.
      area += ClippedArea(a, b, c, shown);
    } else {
      const Vec2 u = pb - pa, v = pc - pa;
      area += std::abs(u.x * v.y - u.y * v.x) / 2;
    }
    if (area >= bounds) return bounds;
  }
  return area;
}

// The part of an area that the scissor lets through.
Rect ShownOf(const DrawState& state, const Rect& area) {
  return {glm::max(area.min, state.scissor.min), glm::min(area.max, state.scissor.max)};
}

// Takes `other` into `joined` where the two are side by side, or overlap, with the same sides across: so the
// parts of a sliced sprite hide together what none of them hides alone.
bool JoinInto(Rect& joined, const Rect& other) {
  for (int axis = 0; axis < 2; ++axis) {
    const int across = 1 - axis;
    if (joined.min[across] != other.min[across] || joined.max[across] != other.max[across]) continue;
    if (joined.max[axis] < other.min[axis] || other.max[axis] < joined.min[axis]) continue;
    joined.min[axis] = std::min(joined.min[axis], other.min[axis]);
    joined.max[axis] = std::max(joined.max[axis], other.max[axis]);
    return true;
  }
  return false;
}

// A batch that mixes sprites, text and plain fills pays for all three at every pixel. That is worth a draw
// call for a button, but not for a backdrop.
bool IsLarge(const Rect& area) { return area.Size().x * area.Size().y > 1; }  // a quarter of the view

// Bit for bit first, which is how the state of most geometry matches the batch before it.
bool IsSame(const DrawState& a, const DrawState& b) {
  static_assert(sizeof(DrawState) == sizeof(Rect) + 4, "no padding to compare");
  return std::memcmp(&a, &b, sizeof a) == 0 || a == b;
}

bool Accepts(const Batch& batch, const DrawState& state, const Texture* texture, uint8_t needs,
             const Rect& area) {
  if (!IsSame(batch.state, state) || (texture && batch.texture && texture != batch.texture.get()))
    return false;
  // As std::has_single_bit, without the library call that it costs where the processor may lack popcount.
  const unsigned fills = (batch.needs | needs) & kFills;
  const bool mixes = fills == 0 || (fills & (fills - 1)) != 0;
  if (mixes && fills & kPatternFill) return false;  // the shader for a mix knows no patterns
  return !mixes || !(batch.isLarge || IsLarge(area) || state.writesStencil);
}

}  // namespace

Rect BandCoveredBy(std::span<const ClipVertex, 4> corners, const Rect& within) {
  Polygon polygon;
  for (int i = 0; i < 4; ++i) polygon[i] = corners[i].position;
  const int count = CutToView(polygon, 4, within);
  // What is left is convex, and lies on each side of `within` along a stretch of it.
  constexpr float kOnSide = 1e-4f;
  Vec2 left{INFINITY, -INFINITY}, right = left;
  for (int i = 0; i < count; ++i) {
    const Vec2 point = Vec2(polygon[i]) / polygon[i].w;
    if (std::abs(point.x - within.min.x) < kOnSide)
      left = {std::min(left.x, point.y), std::max(left.y, point.y)};
    if (std::abs(point.x - within.max.x) < kOnSide)
      right = {std::min(right.x, point.y), std::max(right.y, point.y)};
  }
  // A pixel short of its own edges, for the rounding in where the driver puts them; the view's own are exact.
  constexpr float kMargin = 2e-3f;
  float bottom = std::max(left.x, right.x), top = std::min(left.y, right.y);
  bottom = bottom > within.min.y + kOnSide ? bottom + kMargin : within.min.y;
  top = top < within.max.y - kOnSide ? top - kMargin : within.max.y;
  if (bottom >= top) return {};
  return {{within.min.x, bottom}, {within.max.x, top}};
}

void DrawList::Clear() {
  for (Batch& batch : batches_) {
    batch.texture.reset();
    batch.needs = 0;
    batch.isLarge = false;
    batch.indices.clear();
    batch.areas.clear();
  }
  batchCount_ = 0;
  vertexCount_ = 0;
  passes_.clear();
  pieces_.clear();
  hidden_.clear();
  hiddenTextures_.clear();
  hasHoles_ = false;
  swappedIndices_ = false;
  partIndices_.clear();
  fill_ = 0;
  source_ = nullptr;
}

void DrawList::BeginPass(std::shared_ptr<Texture> target, Color background) {
  passes_.push_back({std::move(target), background, batchCount_});
}

namespace {

bool IsFlat(const ClipVertex* corners) {
  return corners[0].position.w == 1 && corners[1].position.w == 1 && corners[2].position.w == 1 &&
         corners[3].position.w == 1;
}

// Whether the four corners, if flat, make an upright box.
bool IsUpright(const ClipVertex* corners) {
  const auto& [a, b, c, d] =
      std::tie(corners[0].position, corners[1].position, corners[2].position, corners[3].position);
  return (a.y == b.y && c.y == d.y && a.x == d.x && b.x == c.x) ||
         (a.x == b.x && c.x == d.x && a.y == d.y && b.y == c.y);
}

constexpr std::array<uint16_t, 6> kQuad = {0, 1, 2, 0, 2, 3};

// What the view shows within `shown` of four flat corners, which as a sprite's lie on a parallelogram: the
// same as its two triangles cut apart, without the eye's plane, which nothing flat reaches. A sprite that
// moves past an edge of the view comes here every frame.
float FlatAreaWithin(const ClipVertex* corners, const Rect& shown) {
  // Four sides cut a parallelogram to eight corners at most.
  std::array<Vec2, 8> polygon, kept;
  int count = 4;
  for (int i = 0; i < 4; ++i) polygon[i] = Vec2(corners[i].position);
  for (int side = 0; side < 4; ++side) {
    const int axis = side / 2;
    const float sign = side % 2 == 0 ? 1 : -1, edge = side % 2 == 0 ? shown.min[axis] : shown.max[axis];
    std::array<float, 8> inside;
    bool isWhole = true;
    for (int i = 0; i < count; ++i) {
      inside[i] = sign * (polygon[i][axis] - edge);
      isWhole &= inside[i] >= 0;
    }
    if (isWhole) continue;
    int keptCount = 0;
    for (int i = 0; i < count; ++i) {
      const int next = i + 1 == count ? 0 : i + 1;
      const float sp = inside[i], sq = inside[next];
      if (sp >= 0) kept[keptCount++] = polygon[i];
      if ((sp >= 0) != (sq >= 0))
        kept[keptCount++] = polygon[i] + (polygon[next] - polygon[i]) * (sp / (sp - sq));
    }
    if (keptCount == 0) return 0;
    std::copy_n(kept.begin(), keptCount, polygon.begin());
    count = keptCount;
  }
  float twice = 0;
  for (int i = 0; i < count; ++i) twice += Cross(polygon[i], polygon[i + 1 == count ? 0 : i + 1]);
  return std::abs(twice) / 2;
}

// What a turned quad of flat corners fills of what the view shows of it, `shown`, which is all of it or not.
float FlatQuadFill(const ClipVertex* corners, bool isAllShown, const Rect& shown) {
  if (!isAllShown) return std::min(AreaOf(shown), FlatAreaWithin(corners, shown));
  // Wholly in view: its two triangles, as FillOf would find them.
  const Vec2 a = corners[0].position, b = corners[1].position, c = corners[2].position,
             d = corners[3].position;
  return std::min(AreaOf(shown), std::abs(Cross(b - a, c - a)) / 2 + std::abs(Cross(c - a, d - a)) / 2);
}

// The same for a quad over `area`.
float FlatQuadFill(const ClipVertex* corners, const Rect& area, const Rect& shown) {
  return FlatQuadFill(corners, Contains(shown, area), shown);
}

// How many holes a piece may have cut, and so how many parts around them it may be drawn as.
constexpr int kMostHoles = 8;
constexpr int kMostParts = 1 + 3 * kMostHoles;

// What of `a` lies within `b`, and its area, or none.
float OverlapOf(const Rect& a, const Rect& b) {
  const float width = std::min(a.max.x, b.max.x) - std::max(a.min.x, b.min.x);
  const float height = std::min(a.max.y, b.max.y) - std::max(a.min.y, b.min.y);
  return width > 0 && height > 0 ? width * height : 0;
}

// Whether the parts of a box, each made of its corners as below, look as the box does. Its two triangles
// blend uv and colour evenly across it only where opposite corners add up alike, and a part takes its depth
// and edge value from one corner. `at`: bottom left, bottom right, top left, top right.
bool BlendsEvenly(const std::array<ClipVertex, 4>& at) {
  constexpr float kUvSlack = 1e-5f;  // roundings, far below a texel of the largest page
  for (const ClipVertex& corner : at) {
    if (corner.position.z != at[0].position.z || corner.position.w != at[0].position.w ||
        corner.edge != at[0].edge)
      return false;
  }
  const Vec2 uvOff = at[0].uv + at[3].uv - at[1].uv - at[2].uv;
  if (std::abs(uvOff.x) > kUvSlack || std::abs(uvOff.y) > kUvSlack) return false;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto channel = [shift](const ClipVertex& corner) {
      return static_cast<int>(corner.color >> shift & 255);
    };
    if (std::abs(channel(at[0]) + channel(at[3]) - channel(at[1]) - channel(at[2])) > 1) return false;
  }
  return true;
}

}  // namespace

void DrawList::Commit(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
                      const Rect& area, std::span<const uint16_t> indices, const Rect& cover) {
  const bool isQuad = stagedCount_ == 4 && std::ranges::equal(indices, kQuad);
  const bool isBox = isQuad && IsFlat(&vertices_[vertexCount_]) && IsUpright(&vertices_[vertexCount_]);
  const auto first = static_cast<uint32_t>(vertexCount_);
  std::vector<uint32_t>& joined = Join(state, texture, needs, area, indices.size(), cover, isBox, isQuad,
                                       isBox ? FillWay::Known : FillWay::Triangles)
                                      .indices;
  for (const uint16_t index : indices) joined.push_back(first + index);
}

// Nearly every sprite of a frame comes through here, hence the inlining.
[[gnu::flatten]] void DrawList::CommitQuad(const DrawState& state, const std::shared_ptr<Texture>& texture,
                                           uint8_t needs, const Rect& area, const Rect& cover) {
  const ClipVertex* corners = &vertices_[vertexCount_];
  const bool isFlat = IsFlat(corners);
  const bool isBox = isFlat && IsUpright(corners);
  const auto first = static_cast<uint32_t>(vertexCount_);
  Batch& batch = Join(state, texture, needs, area, kQuad.size(), cover, isBox, true,
                      isBox    ? FillWay::Known
                      : isFlat ? FillWay::FlatQuad
                               : FillWay::Quad);
  // At once, since a push for each index checks the room each time.
  const std::array<uint32_t, 6> quad = {first, first + 1, first + 2, first, first + 2, first + 3};
  batch.indices.insert(batch.indices.end(), quad.begin(), quad.end());
  Piece& piece = pieces_.back();
  if (isFlat && !isBox && !Contains(piece.area, area)) piece.fillWay = FillWay::FlatQuadPastScissor;
}

// As CommitQuad and Join file them, with what a quad that hides nothing needs of them, and its fill found
// before its piece is written rather than after.
[[gnu::flatten]] void DrawList::CommitFlatQuad(const DrawState& state,
                                               const std::shared_ptr<Texture>& texture, uint8_t needs,
                                               const Rect& area) {
  const ClipVertex* corners = &vertices_[vertexCount_];
  const bool isBox = IsUpright(corners);
  const auto first = static_cast<uint32_t>(vertexCount_);
  // Most often the last batch takes it, which is where BatchFor looks first.
  Batch* const last = batchCount_ > passes_.back().firstBatch ? &batches_[batchCount_ - 1] : nullptr;
  Batch& batch = last && Accepts(*last, state, texture.get(), needs, area)
                     ? *last
                     : BatchFor(state, texture.get(), needs, area);
  const Rect shown = ShownOf(state, area);
  const float fill = isBox ? AreaOf(shown) : FlatQuadFill(corners, area, shown);
  fill_ += fill;
  std::vector<uint32_t>& indices = batch.indices;
  pieces_.push_back({static_cast<int>(&batch - batches_.data()), static_cast<uint32_t>(indices.size()),
                     static_cast<uint32_t>(kQuad.size()), first, shown, Rect{}, source_, fill,
                     state.depth != DrawState::Depth::Write && !state.writesStencil, isBox, true});
  TakeIn(batch, texture, needs, area);
  const std::array<uint32_t, 6> quad = {first, first + 1, first + 2, first, first + 2, first + 3};
  indices.insert(indices.end(), quad.begin(), quad.end());
}

Batch& DrawList::Join(const DrawState& state, const std::shared_ptr<Texture>& texture, uint8_t needs,
                      const Rect& area, size_t indexCount, const Rect& cover, bool isBox, bool isQuad,
                      FillWay fillWay) {
  Batch& batch = BatchFor(state, texture.get(), needs, area);
  const Rect shown = ShownOf(state, area);
  const bool hasCover = cover.max.x > cover.min.x && cover.max.y > cover.min.y;
  if (isBox) fill_ += AreaOf(shown);  // else once its indices are in, by its own area
  // The stencil and the depth that geometry leaves shape what comes after it, so it must stay; and a test of
  // either can keep geometry from covering its area.
  const bool isPlain = state.depth == DrawState::Depth::Ignore && !state.stencilBits && !state.writesStencil;
  // Only a box is sure to cover all of its own area.
  const bool covers = hasCover && isPlain && (isBox || cover != area);
  const Rect hides =
      covers ? Rect{glm::max(cover.min, state.scissor.min), glm::min(cover.max, state.scissor.max)} : Rect{};
  pieces_.push_back({static_cast<int>(&batch - batches_.data()), static_cast<uint32_t>(batch.indices.size()),
                     static_cast<uint32_t>(indexCount), static_cast<uint32_t>(vertexCount_), shown, hides,
                     source_, isBox ? AreaOf(shown) : 0,
                     state.depth != DrawState::Depth::Write && !state.writesStencil, isBox, isQuad, fillWay});
  TakeIn(batch, texture, needs, area);
  return batch;
}

// Inline, since nearly every sprite of a frame comes through here.
[[gnu::always_inline]] inline void DrawList::TakeIn(Batch& batch, const std::shared_ptr<Texture>& texture,
                                                    uint8_t needs, const Rect& area) {
  if (!batch.texture) [[unlikely]]
    batch.texture = texture;
  batch.needs |= needs;
  batch.isLarge |= IsLarge(area);
  if (batch.areas.size() < kMostAreas) {
    batch.areas.push_back(area);
  } else {
    Rect& last = batch.areas.back();
    last = {glm::min(last.min, area.min), glm::max(last.max, area.max)};
  }
  vertexCount_ += stagedCount_;
}

// Geometry may join an earlier batch if it overlaps nothing drawn since. That is how a list of cards, each a
// panel from one sheet under a picture from another, comes to two draw calls.
Batch& DrawList::BatchFor(const DrawState& state, const Texture* texture, uint8_t needs, const Rect& area) {
  Pass& pass = passes_.back();
  for (int i = batchCount_ - 1; i >= std::max(pass.firstBatch, batchCount_ - kLookBack); --i) {
    Batch& batch = batches_[i];
    if (Accepts(batch, state, texture, needs, area)) return batch;
    if (std::ranges::any_of(batch.areas, [&](const Rect& other) { return other.Overlaps(area); })) break;
  }
  if (batchCount_ == Count(batches_)) batches_.emplace_back();
  ++pass.batchCount;
  Batch& batch = batches_[batchCount_++];
  batch.state = state;

  return batch;
}

void DrawList::DropHidden() {
  const bool anyHidden = MarkHidden();
  if (!anyHidden && !hasHoles_) return;

  // Each batch keeps the indices of the pieces that show, or of the parts around their holes.
  if (keptIndices_.size() < static_cast<size_t>(batchCount_)) keptIndices_.resize(batchCount_);
  for (int i = 0; i < batchCount_; ++i) keptIndices_[i].clear();
  for (size_t i = 0; i < pieces_.size(); ++i) {
    const Piece& piece = pieces_[i];
    const auto indices = std::span(batches_[piece.batch].indices).subspan(piece.firstIndex, piece.indexCount);
    if (hidden_[i]) {
      if (piece.fillWay == FillWay::Known) fill_ -= piece.fill;
      continue;
    }
    std::vector<uint32_t>& kept = keptIndices_[piece.batch];
    if (piece.partCount == 0) {
      kept.insert(kept.end(), indices.begin(), indices.end());
      continue;
    }
    const auto parts = std::span(partIndices_).subspan(piece.firstPart, piece.partCount);
    kept.insert(kept.end(), parts.begin(), parts.end());
  }
  for (int i = 0; i < batchCount_; ++i) std::swap(batches_[i].indices, keptIndices_[i]);
  swappedIndices_ = true;
  RemoveEmptyBatches();
}

namespace {

using Int4 = int __attribute__((vector_size(16)));

// Bit i for lane i of a comparison.
uint32_t LanesOf(Int4 holds) {
#if defined(__SSE__)
  return static_cast<uint32_t>(__builtin_ia32_movmskps(std::bit_cast<Float4>(holds)));
#else
  return (holds[0] & 1) | (holds[1] & 2) | (holds[2] & 4) | (holds[3] & 8);
#endif
}

Float4 Splat(float value) { return Float4{value, value, value, value}; }

// Four values of a row, from this one on.
Float4 FourOf(const float* row) {
  Float4 four;
  std::memcpy(&four, row, sizeof four);
  return four;
}

// Of a target's covers, those for which each of two tests, given the sides of four at a time, holds.
template <class Covers, class Test>
std::pair<uint32_t, uint32_t> Those(const Covers& covers, Test test) {
  uint32_t first = 0, second = 0;
  for (int from = 0; from < covers.count; from += 4) {
    const auto [holds, alsoHolds] = test(FourOf(&covers.minX[from]), FourOf(&covers.minY[from]),
                                         FourOf(&covers.maxX[from]), FourOf(&covers.maxY[from]));
    first |= LanesOf(holds) << from;
    second |= LanesOf(alsoHolds) << from;
  }
  const uint32_t all = (1u << covers.count) - 1;
  return {first & all, second & all};
}

// The sides of a rectangle, each four times over.
struct Sides {
  Float4 left, bottom, right, top;

  explicit Sides(const Rect& rect)
      : left(Splat(rect.min.x)),
        bottom(Splat(rect.min.y)),
        right(Splat(rect.max.x)),
        top(Splat(rect.max.y)) {}
};

}  // namespace

void DrawList::Covers::Push(const Rect& rect) {
  minX[count] = rect.min.x;
  minY[count] = rect.min.y;
  maxX[count] = rect.max.x;
  maxY[count] = rect.max.y;
  areas[count] = AreaOf(rect);
  ++count;
}

// The rest keep their order.
void DrawList::Covers::Erase(uint32_t which) {
  if (which == 0) return;
  int kept = std::countr_zero(which);
  for (int i = kept + 1; i < count; ++i) {
    if (which >> i & 1) continue;
    minX[kept] = minX[i];
    minY[kept] = minY[i];
    maxX[kept] = maxX[i];
    maxY[kept] = maxY[i];
    areas[kept] = areas[i];
    ++kept;
  }
  count = kept;
}

std::pair<uint32_t, uint32_t> DrawList::Covers::HoldingAndReaching(const Rect& rect) const {
  const Sides it(rect);
  return Those(*this, [&](Float4 x0, Float4 y0, Float4 x1, Float4 y1) {
    return std::pair((x0 <= it.left) & (y0 <= it.bottom) & (it.right <= x1) & (it.top <= y1),
                     ~((x0 > it.right) | (it.left > x1) | (y0 > it.top) | (it.bottom > y1)));
  });
}

uint32_t DrawList::Covers::Reaching(const Rect& rect) const { return HoldingAndReaching(rect).second; }

std::pair<uint32_t, uint32_t> DrawList::Covers::WithinAndSameAcross(const Rect& rect) const {
  const Sides it(rect);
  return Those(*this, [&](Float4 x0, Float4 y0, Float4 x1, Float4 y1) {
    return std::pair((it.left <= x0) & (it.bottom <= y0) & (x1 <= it.right) & (y1 <= it.top),
                     ((x0 == it.left) & (x1 == it.right)) | ((y0 == it.bottom) & (y1 == it.top)));
  });
}

int DrawList::Covers::Smallest() const {
  int smallest = 0;
  for (int i = 1; i < count; ++i) {
    if (areas[i] < areas[smallest]) smallest = i;
  }
  return smallest;
}

// From the front backwards, keeping the largest few opaque rectangles of each target in front of what comes.
bool DrawList::MarkHidden() {
  size_t targetCount = 0;
  const auto coversOf = [&](const Texture* target) -> Covers& {
    for (size_t i = 0; i < targetCount; ++i) {
      if (covers_[i].target == target) return covers_[i];
    }
    if (targetCount == covers_.size()) covers_.emplace_back();
    Covers& made = covers_[targetCount++];
    made.target = target;
    made.count = 0;
    return made;
  };

  hidden_.assign(pieces_.size(), false);
  bool anyHidden = false;
  int piece = Count(pieces_) - 1;
  for (auto pass = passes_.rbegin(); pass != passes_.rend(); ++pass) {
    Covers& covers = coversOf(pass->target.get());
    for (; piece >= 0 && pieces_[piece].batch >= pass->firstBatch; --piece) {
      const Piece& it = pieces_[piece];
      // Before the frontmost cover, most of a frame.
      if (covers.count == 0 && !(it.cover.max.x > it.cover.min.x && it.cover.max.y > it.cover.min.y))
        continue;
      // What lies clear of all the covers together can be neither hidden nor cut by any of them.
      const Rect& bounds = covers.bounds;
      const bool isUnder = it.canHide && covers.count > 0 && it.area.min.x <= bounds.max.x &&
                           bounds.min.x <= it.area.max.x && it.area.min.y <= bounds.max.y &&
                           bounds.min.y <= it.area.max.y;
      if (isUnder && HideBehind(pieces_[piece], covers)) {
        hidden_[piece] = true;
        anyHidden = true;
        continue;
      }
      if (AreaOf(it.cover) <= 0) continue;
      // A rectangle within another adds nothing; when there are too many, the smallest goes.
      Rect joined = it.cover;
      auto [within, others] = covers.WithinAndSameAcross(joined);
      if (within != 0) {
        covers.Erase(within);
        others = covers.WithinAndSameAcross(joined).second;
      }
      // Each time one joins it, the rest are looked at again from the first.
      while (others != 0) {
        const int other = std::countr_zero(others);
        if (JoinInto(joined, covers.At(other))) {
          covers.Erase(1u << other);
          others = covers.WithinAndSameAcross(joined).second;
        } else {
          others &= others - 1;
        }
      }
      // The newest stays even when it is the smallest, since what comes next, as the other slices of its
      // sprite, may join it into one that hides more than any other.
      if (covers.count == kMostCovers) covers.Erase(1u << covers.Smallest());
      covers.bounds = covers.count == 0 ? joined
                                        : Rect{glm::min(covers.bounds.min, joined.min),
                                               glm::max(covers.bounds.max, joined.max)};
      covers.Push(joined);
    }
    // A background is cleared to first, over all that was drawn to the target before.
    if (pass->background.a > 0) {
      covers.count = 0;
      covers.Push(kWholeView);
      covers.bounds = kWholeView;
    }
  }
  return anyHidden;
}

bool DrawList::HideBehind(Piece& piece, const Covers& covers) {
  const Rect& area = piece.area;
  const auto [holding, reaching] = covers.HoldingAndReaching(area);
  if (holding != 0) return true;
  // Cut by one cover, a box may lie wholly behind another, or be cut again by one it once reached past. A
  // cover can cut only what it lies over, and cutting makes a box only smaller.
  for (bool cut = piece.isBox && reaching != 0; cut;) {
    cut = false;
    for (uint32_t left = reaching; left != 0; left &= left - 1) {
      const Rect cover = covers.At(std::countr_zero(left));
      if (cover.min.x > area.max.x || area.min.x > cover.max.x || cover.min.y > area.max.y ||
          area.min.y > cover.max.y)
        continue;
      const Cut result = CutShort(piece, cover);
      if (result == Cut::Hidden) return true;
      cut |= result == Cut::Shorter;
    }
  }
  return piece.isQuad && CutHole(piece, covers);
}

// Moves the side of the box that `cover` hides to the cover's edge, when it hides all of that side.
DrawList::Cut DrawList::CutShort(Piece& piece, const Rect& cover) {
  Cut result = Cut::None;
  const Rect& area = piece.area;
  for (int axis = 0; axis < 2; ++axis) {
    const int across = 1 - axis;
    if (cover.min[across] > area.min[across] || cover.max[across] < area.max[across]) continue;
    float from = area.min[axis], to = area.max[axis];
    if (cover.min[axis] <= from && cover.max[axis] > from) from = cover.max[axis];
    if (cover.max[axis] >= to && cover.min[axis] < to) to = cover.min[axis];
    if (from == area.min[axis] && to == area.max[axis]) continue;
    if (from >= to) return Cut::Hidden;

    // Each corner slides along the edge that joins it to the corner on the far side.
    ClipVertex* corners = &vertices_[piece.firstVertex];
    const float low =
        std::min({corners[0].position[axis], corners[1].position[axis], corners[2].position[axis]});
    const float high =
        std::max({corners[0].position[axis], corners[1].position[axis], corners[2].position[axis]});
    std::array<ClipVertex, 4> moved;
    for (int i = 0; i < 4; ++i) {
      const ClipVertex& corner = corners[i];
      const bool isLow = corner.position[axis] == low;
      const float goal = isLow ? std::max(from, low) : std::min(to, high);
      const ClipVertex& far = *std::ranges::find_if(std::span(corners, 4), [&](const ClipVertex& other) {
        return other.position[across] == corner.position[across] &&
               other.position[axis] != corner.position[axis];
      });
      const float t = (goal - corner.position[axis]) / (far.position[axis] - corner.position[axis]);
      moved[i] = corner;
      moved[i].position[axis] = goal;
      moved[i].uv = glm::mix(corner.uv, far.uv, t);
      moved[i].color = Mix(corner.color, far.color, t);
    }
    std::ranges::copy(moved, corners);
    const float before = AreaOf(area);
    piece.area.min[axis] = std::max(from, area.min[axis]);
    piece.area.max[axis] = std::min(to, area.max[axis]);
    fill_ -= before - AreaOf(piece.area);
    piece.fill -= before - AreaOf(piece.area);
    result = Cut::Shorter;
  }
  return result;
}

// A sky behind panels in the middle of the view: the sky is drawn as the boxes around them.
bool DrawList::CutHole(Piece& piece, const Covers& covers) {
  // Smaller holes save less than the parts around them cost to record and to draw.
  constexpr float kLeastHole = 0.04f;  // of the view's four units: a hundredth of it
  // A quad, as ground, is most often large and behind many smaller things, and its parts cost little more.
  const float least = piece.isBox ? kLeastHole : kLeastHole / 2;
  if (AreaOf(piece.area) < 2 * least) return false;
  // A hole lies within the piece, so only a cover that lies over enough of it can make one. Most pieces have
  // none, and the rest are looked at with these alone.
  std::array<Rect, kMostCovers> over;
  int overCount = 0;
  for (uint32_t reaching = covers.Reaching(piece.area); reaching != 0; reaching &= reaching - 1) {
    const Rect cover = covers.At(std::countr_zero(reaching));
    if (OverlapOf(cover, piece.area) >= least) over[overCount++] = cover;
  }
  if (overCount == 0) return false;

  // A box's corners by where they lie, so that what they carry can be had anywhere in between. Copies, since
  // staging the parts may move the vertices. A quad is cut as a polygon, within the view.
  const ClipVertex* corners = &vertices_[piece.firstVertex];
  Vec2 low = piece.area.min, high = piece.area.max;
  std::array<ClipVertex, 4> at;  // at the bottom left, the bottom right, the top left, the top right
  if (piece.isBox) {
    low = Vec2(INFINITY);
    high = Vec2(-INFINITY);
    for (int i = 0; i < 4; ++i) {
      low = glm::min(low, Vec2(corners[i].position));
      high = glm::max(high, Vec2(corners[i].position));
    }
    int found = 0;
    for (int i = 0; i < 4; ++i) {
      const Vec2 p(corners[i].position);
      const int slot = (p.x == high.x ? 1 : 0) + (p.y == high.y ? 2 : 0);
      at[slot] = corners[i];
      found |= 1 << slot;
    }
    if (found != 15 || !BlendsEvenly(at)) return false;
  }

  // Each time the largest hole that a cover makes in one of the parts, which gives way to the parts around
  // it: below it and above it, right across, then either side of it. Each part's largest hole is found once,
  // as the part is made; of equals, the first part's and the first cover's.
  struct Hole {
    Rect box;
    float area = 0;
  };
  std::array<Rect, kMostParts> parts = {Rect{low, high}};
  std::array<Hole, kMostParts> largest;
  const auto findLargest = [&](int i) {
    const Rect shown{glm::max(parts[i].min, piece.area.min), glm::min(parts[i].max, piece.area.max)};
    Hole hole;
    for (const Rect& cover : std::span(over).first(overCount)) {
      const Rect within{glm::max(cover.min, shown.min), glm::min(cover.max, shown.max)};
      const float area = AreaOf(within);
      if (area > hole.area) hole = {within, area};
    }
    largest[i] = hole;
  };
  findLargest(0);
  int count = 1;
  float saved = 0;
  for (int holes = 0; holes < kMostHoles; ++holes) {
    int in = 0;
    for (int i = 1; i < count; ++i) {
      if (largest[i].area > largest[in].area) in = i;
    }
    if (count == 0 || largest[in].area < least) break;
    const Rect hole = largest[in].box;
    const Rect part = parts[in];
    parts[in] = parts[--count];
    largest[in] = largest[count];
    for (const Rect& around :
         {Rect{part.min, {part.max.x, hole.min.y}}, Rect{{part.min.x, hole.max.y}, part.max},
          Rect{{part.min.x, hole.min.y}, {hole.min.x, hole.max.y}},
          Rect{{hole.max.x, hole.min.y}, {part.max.x, hole.max.y}}}) {
      if (around.min.x < around.max.x && around.min.y < around.max.y) {
        parts[count] = around;
        findLargest(count++);
      }
    }
    saved += AreaOf(hole);
  }
  if (saved <= 0) return false;
  // Hidden in all, if by more than one cover.
  if (count == 0) return true;
  if (!piece.isBox) return StageQuadParts(piece, std::span(parts).first(count));

  const auto corner = [&](float x, float y) {
    const float u = (x - low.x) / (high.x - low.x), v = (y - low.y) / (high.y - low.y);
    ClipVertex made = at[0];
    made.position.x = x;
    made.position.y = y;
    made.uv = glm::mix(glm::mix(at[0].uv, at[1].uv, u), glm::mix(at[2].uv, at[3].uv, u), v);
    made.color = Mix(Mix(at[0].color, at[1].color, u), Mix(at[2].color, at[3].color, u), v);
    return made;
  };
  const auto first = static_cast<uint32_t>(vertexCount_);
  ClipVertex* made = Stage(4 * count);
  piece.firstPart = static_cast<uint32_t>(partIndices_.size());
  piece.partCount = 6 * count;
  for (int i = 0; i < count; ++i, made += 4) {
    const Rect& part = parts[i];
    made[0] = corner(part.min.x, part.min.y);
    made[1] = corner(part.max.x, part.min.y);
    made[2] = corner(part.max.x, part.max.y);
    made[3] = corner(part.min.x, part.max.y);
    for (const uint16_t index : kQuad) partIndices_.push_back(first + 4 * i + index);
  }
  vertexCount_ += 4 * count;
  stagedCount_ = 0;
  fill_ -= saved;
  piece.fill -= saved;
  hasHoles_ = true;
  return false;
}

// Each part is the quad cut to a box of the view, as the driver would cut it to the view, so that it is drawn
// as it was there.
bool DrawList::StageQuadParts(Piece& piece, std::span<const Rect> parts) {
  // What lies behind the eye goes from all the parts alike, so once. It is the eye's plane alone.
  PolygonOf<ClipVertex> inFront;
  std::copy_n(&vertices_[piece.firstVertex], 4, inFront.begin());
  const int inFrontCount = CutToView(inFront, 4, kWholeView, 0, 1);
  std::array<PolygonOf<ClipVertex>, kMostParts> cut;
  std::array<int, kMostParts> sizes{};
  float fill = 0;
  int total = 0;
  for (size_t i = 0; i < parts.size(); ++i) {
    std::copy_n(inFront.begin(), inFrontCount, cut[i].begin());
    sizes[i] = CutToView(cut[i], inFrontCount, parts[i], 1);
    if (sizes[i] < 3) sizes[i] = 0;
    fill += AreaOf(cut[i], sizes[i]);
    total += sizes[i];
  }
  if (total == 0) return true;
  // Cutting a hole that lies only where the quad does not reach saves nothing.
  KnowFill(piece);
  if (fill >= piece.fill) return false;
  const auto first = static_cast<uint32_t>(vertexCount_);
  ClipVertex* made = Stage(total);
  piece.firstPart = static_cast<uint32_t>(partIndices_.size());
  uint32_t next = first;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Convex, so a fan.
    for (int corner = 0; corner < sizes[i]; ++corner) made[next - first + corner] = cut[i][corner];
    for (int corner = 1; corner + 1 < sizes[i]; ++corner) {
      partIndices_.insert(partIndices_.end(), {next, next + corner, next + corner + 1});
    }
    next += sizes[i];
  }
  piece.partCount = static_cast<uint32_t>(partIndices_.size()) - piece.firstPart;
  vertexCount_ += total;
  stagedCount_ = 0;
  fill_ -= piece.fill - fill;
  piece.fill = fill;
  hasHoles_ = true;
  return false;
}

void DrawList::KnowFill(Piece& piece) {
  const uint32_t first = piece.firstVertex;
  const ClipVertex* corners = &vertices_[first];
  const std::array<uint32_t, 6> quad = {first, first + 1, first + 2, first, first + 2, first + 3};
  switch (piece.fillWay) {
    case FillWay::Known:
      return;
    case FillWay::FlatQuad:
    case FillWay::FlatQuadPastScissor:
      piece.fill = FlatQuadFill(corners, piece.fillWay == FillWay::FlatQuad, piece.area);
      break;
    case FillWay::Quad:
      piece.fill = FillOf(vertices_, quad, piece.area, false);
      break;
    case FillWay::Triangles: {
      const std::vector<uint32_t>& indices =
          swappedIndices_ ? keptIndices_[piece.batch] : batches_[piece.batch].indices;
      piece.fill = FillOf(vertices_, std::span(indices).subspan(piece.firstIndex, piece.indexCount),
                          piece.area, false);
      break;
    }
  }
  fill_ += piece.fill;
  piece.fillWay = FillWay::Known;
}

void DrawList::KnowFills() {
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (i >= hidden_.size() || !hidden_[i]) KnowFill(pieces_[i]);
  }
}

float DrawList::Fill() {
  KnowFills();
  return fill_ / 4;
}

std::vector<std::pair<const void*, float>> DrawList::FillBy() {
  KnowFills();
  std::vector<std::pair<const void*, float>> fills;
  for (size_t i = 0; i < pieces_.size(); ++i) {
    if (i < hidden_.size() && hidden_[i]) continue;
    const auto known = std::ranges::find(fills, pieces_[i].source, &std::pair<const void*, float>::first);
    if (known == fills.end()) {
      fills.emplace_back(pieces_[i].source, pieces_[i].fill / 4);
    } else {
      known->second += pieces_[i].fill / 4;
    }
  }
  return fills;
}

void DrawList::RemoveEmptyBatches() {
  int next = 0;
  for (Pass& pass : passes_) {
    const int first = next;
    for (int i = pass.firstBatch; i < pass.firstBatch + pass.batchCount; ++i) {
      if (batches_[i].indices.empty()) {
        if (batches_[i].texture) hiddenTextures_.push_back({batches_[i].texture, batches_[i].needs});
        continue;
      }
      if (i != next) std::swap(batches_[i], batches_[next]);
      ++next;
    }
    pass.firstBatch = first;
    pass.batchCount = next - first;
  }
  batchCount_ = next;
}

}  // namespace Render
