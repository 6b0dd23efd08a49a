#include "engine/render/painter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>
#include <vector>

#include "engine/base/float4.h"
#include "engine/render/texture.h"
#include "engine/render/typeface.h"

using Render::ClipVertex;
using Render::DrawState;

namespace {

// Corners go anticlockwise from the bottom left.
constexpr std::array<uint16_t, 6> kQuad = {0, 1, 2, 0, 2, 3};

// What the vertices cover of the view; an empty rectangle when they are all behind the camera.
Rect AreaOf(std::span<const ClipVertex> vertices) {
  Rect area{Vec2(INFINITY), Vec2(-INFINITY)};
  size_t behind = 0;
  for (const ClipVertex& vertex : vertices) {
    Vec2 point = vertex.position;
    if (vertex.position.w != 1) {
      behind += vertex.position.w <= 0;
      point /= vertex.position.w;
    }
    area = {glm::min(area.min, point), glm::max(area.max, point)};
  }
  if (behind == 0) return area;
  return behind < vertices.size() ? Render::kWholeView : Rect{Vec2(2), Vec2(2)};
}

// The same for a quad's four corners, four floats at a time where they are flat, as nearly all are.
Rect QuadAreaOf(const ClipVertex* corners) {
  if (corners[0].position.w != 1 || corners[1].position.w != 1 || corners[2].position.w != 1 ||
      corners[3].position.w != 1)
    return AreaOf({corners, 4});
  const auto min = [](Float4 p, Float4 q) { return q < p ? q : p; };
  const auto max = [](Float4 p, Float4 q) { return p < q ? q : p; };
  const Float4 p = ToFloat4(corners[0].position), q = ToFloat4(corners[1].position),
               r = ToFloat4(corners[2].position), t = ToFloat4(corners[3].position);
  const Float4 low = min(min(min(p, q), r), t), high = max(max(max(p, q), r), t);
  return {{low[0], low[1]}, {high[0], high[1]}};
}

float EdgeOf(const Sprite::Data& sprite) { return sprite.texture ? ClipVertex::kSprite : ClipVertex::kPlain; }

// Of geometry whose tint and scale are not looked into.
uint8_t NeedsOf(const Sprite::Data& sprite) {
  return sprite.texture ? Render::kSpriteFill | Render::kTint | Render::kMipmaps : Render::kPlainFill;
}

// Whether an upright or turned quad shows its texels at less than half size.
bool IsMinified(const ClipVertex* corners, Vec2 textureSize, Vec2 halfViewport) {
  if (corners[0].position.w != 1) return true;
  const Vec2 texels = (corners[2].uv - corners[0].uv) * textureSize;
  const Vec2 across = Vec2(corners[1].position - corners[0].position) * halfViewport;
  const Vec2 up = Vec2(corners[3].position - corners[0].position) * halfViewport;
  return texels.x * texels.x > 4.1f * glm::dot(across, across) ||
         texels.y * texels.y > 4.1f * glm::dot(up, up);
}

// The smallest level, the highest in number, that filtering reads of a quad's texture anywhere on it. Along
// each edge a quad is drawn smallest at the farther end, by the ratio of its ends' depths less than the
// edge's length in the view tells. Near a step between levels, and more so in perspective, where the driver
// reckons the level from a few pixels together, it takes the smaller.
int LevelRead(const ClipVertex* corners, const Render::Texture& texture, Vec2 halfViewport) {
  const int levels = texture.LevelsWhenSmall();
  if (levels <= 1) return 0;
  bool isFlat = true;
  for (int i = 0; i < 4; ++i) {
    if (corners[i].position.w <= 0) return levels - 1;
    isFlat &= corners[i].position.w == 1;
  }
  const auto least = [&](int a, int b) {
    const glm::vec4 &p = corners[a].position, &q = corners[b].position;
    const Vec2 length = (Vec2(p) / p.w - Vec2(q) / q.w) * halfViewport;
    return glm::length(length) * std::min(p.w, q.w) / std::max(p.w, q.w);
  };
  const Vec2 texels = glm::abs(corners[2].uv - corners[0].uv) * Vec2(texture.size);
  const float across = std::min(least(0, 1), least(3, 2)), up = std::min(least(0, 3), least(1, 2));
  const float perPixel = std::max(texels.x / across, texels.y / up);
  if (!(perPixel < INFINITY)) return levels - 1;
  if (!(perPixel > 0)) return 0;
  const float level = std::log2(perPixel) + Render::kSpriteLevelBias + (isFlat ? 0.05f : 0.25f);
  if (level <= 0) return 0;
  // Blending two levels, it reads the one above the level too.
  const int read = texture.Repeats() ? static_cast<int>(level) + 1 : static_cast<int>(level + 0.5f);
  return std::min(read, levels - 1);
}

// Of the texels [from, to) along an axis of a texture `size` texels long, where its filtering at `level`
// reads none but them: that level's texels are each the mean of a block of 2^level, and a lookup blends the
// two nearest, so it must lie between the middles of the first and the last block wholly within.
std::pair<float, float> ReadOnlyWithin(float from, float to, int size, int level) {
  int levelSize = size;
  for (int i = 0; i < level; ++i) levelSize = std::max(levelSize / 2, 1);
  const float block = static_cast<float>(1 << level);
  constexpr float kSlack = 1e-3f;  // of a block: the box's edges lie on texels, but for roundings
  const float first = std::ceil(from / block - kSlack), last = std::floor(to / block + kSlack) - 1;
  constexpr float kMargin = 1.0f / 64;  // of a texel of the level, for the roundings of the driver's lookup
  const float scale = static_cast<float>(size) / static_cast<float>(levelSize);
  return {(first + 0.5f + kMargin) * scale, (last + 0.5f - kMargin) * scale};
}

// The largest upright box of a few shapes, centred in a convex quad in the view: what an opaque quad turned
// or seen in perspective surely hides, a pixel short of its edges for the rounding in where the driver puts
// them. An empty box if the quad is not convex.
Rect BoxWithin(const std::array<Vec2, 4>& quad, Vec2 halfViewport) {
  const float turn = Cross(quad[1] - quad[0], quad[2] - quad[0]);
  Vec2 centre(0), low(INFINITY), high(-INFINITY);
  for (int i = 0; i < 4; ++i) {
    const Vec2 edge = quad[(i + 1) % 4] - quad[i], next = quad[(i + 2) % 4] - quad[(i + 1) % 4];
    if (Cross(edge, next) * turn <= 0) return {};
    centre += quad[i] / 4.0f;
    low = glm::min(low, quad[i]);
    high = glm::max(high, quad[i]);
  }
  // For each shape, as width over height, the box's half height is as far as the nearest side allows.
  const float shape = (high.x - low.x) / std::max(high.y - low.y, 1e-6f);
  Rect best;
  for (const float stretch : {1.0f, 0.75f, 1.33f, 0.5f, 2.0f, 0.25f, 4.0f}) {
    const float aspect = shape * stretch;
    float half = INFINITY;
    for (int i = 0; i < 4; ++i) {
      const Vec2 edge = quad[(i + 1) % 4] - quad[i];
      const Vec2 inward = turn > 0 ? Vec2(-edge.y, edge.x) : Vec2(edge.y, -edge.x);
      const float room = glm::dot(inward, centre - quad[i]);
      half = std::min(half, room / (std::abs(inward.x) * aspect + std::abs(inward.y)));
    }
    const Vec2 size(half * aspect, half);
    if (half > 0 && size.x * size.y > best.Size().x * best.Size().y) best = Rect::Around(centre, 2.0f * size);
  }
  const Vec2 margin = 1.5f / halfViewport;
  best = {best.min + margin, best.max - margin};
  return best.min.x < best.max.x && best.min.y < best.max.y ? best : Rect{};
}

// Whether a quad in clip space, all in front of the eye, covers so little of the view that its sprite's mesh
// would save less fill than its corners cost to lay out.
bool IsSmall(const std::array<ClipVertex, 4>& quad) {
  constexpr float kLeastArea = 4 * 0.005f;  // a two-hundredth of the view
  std::array<Vec2, 4> at;
  for (int i = 0; i < 4; ++i) {
    if (quad[i].position.w <= 0) return false;
    at[i] = Vec2(quad[i].position) / quad[i].position.w;
  }
  return std::abs(Cross(at[1] - at[0], at[2] - at[0])) + std::abs(Cross(at[2] - at[0], at[3] - at[0])) <
         2 * kLeastArea;
}

}  // namespace

glm::vec4 Painter::Projected(const glm::vec4& v) const {
  // As glm multiplies, pairwise, but four floats at a time: this runs for every drawable of a frame.
  const Float4 a = ToFloat4(viewProjection_[0]), b = ToFloat4(viewProjection_[1]),
               c = ToFloat4(viewProjection_[2]), d = ToFloat4(viewProjection_[3]);
  return ToVec4((a * v.x + b * v.y) + (c * v.z + d * v.w));
}

void Painter::SetViewProjection(const Mat4& viewProjection) {
  viewProjection_ = viewProjection;
  const Mat4& m = viewProjection;
  isFlatView_ = m[0][1] == 0 && m[0][2] == 0 && m[0][3] == 0 && m[1][0] == 0 && m[1][2] == 0 &&
                m[1][3] == 0 && m[2][0] == 0 && m[2][1] == 0 && m[2][3] == 0 && m[3][3] == 1;
  flatScale_ = {m[0][0], m[1][1], m[2][2], 0};
}

// Runs for every drawable of a frame, hence the short way for a flat view.
void Painter::SetMatrix(const Mat4& matrix) {
  if (isFlatView_) [[likely]] {
    // The sums of Projected without its products by zero, which add nothing to them.
    const Float4 scale = ToFloat4(flatScale_), shift = ToFloat4(viewProjection_[3]);
    xAxis_ = ToVec4(ToFloat4(matrix[0]) * scale + shift * matrix[0].w);
    yAxis_ = ToVec4(ToFloat4(matrix[1]) * scale + shift * matrix[1].w);
    origin_ = ToVec4(ToFloat4(matrix[3]) * scale + shift * matrix[3].w);
  } else {
    xAxis_ = Projected(matrix[0]);
    yAxis_ = Projected(matrix[1]);
    origin_ = Projected(matrix[3]);
  }
  // Only solids have depth, so the third axis waits until one asks for it.
  zColumn_ = matrix[2];
  divisor_ = 1;
  // A plane that faces a perspective eye has the same w all over. Divided through by it, which leaves every
  // point where it was, its quads are upright boxes as under a flat camera, and its opaque parts hide.
  if (origin_.w != 1 && origin_.w > 0 && xAxis_.w == 0 && yAxis_.w == 0) [[unlikely]] {
    const float w = divisor_ = origin_.w;
    xAxis_ /= w;
    yAxis_ /= w;
    origin_ /= w;
    origin_.w = 1;
  }
}

std::optional<Vec2> Painter::InView(Vec2 point) const {
  const glm::vec4 projected = Project(point);
  if (projected.w != 1 || xAxis_.w != 0 || yAxis_.w != 0) return std::nullopt;
  return Vec2(projected);
}

uint32_t Painter::PackTinted(Color color) const {
  if (state_.writesStencil) return ~0u;  // a mask's shape counts however it is tinted
  const uint32_t opaque = blend_ == Blend::Add ? 0 : 0xffu << 24;
  if (color == kWhite && alpha_ == 1) return 0xffffffu | opaque;  // most sprites
  const float alpha = 255 * Clamp01(color.a * alpha_);
  const auto byte = [&](float channel) { return static_cast<uint32_t>(Clamp01(channel) * alpha + 0.5f); };
  return byte(color.r) | byte(color.g) << 8 | byte(color.b) << 16 | (opaque ? byte(1) << 24 : 0);
}

void Painter::PutQuad(ClipVertex* corners, const Rect& rect, const Rect& uv, uint32_t color,
                      float edge) const {
  const Float4 x = ToFloat4(xAxis_), y = ToFloat4(yAxis_), origin = ToFloat4(origin_);
  const Float4 left = x * rect.min.x + origin, right = x * rect.max.x + origin;
  const Float4 bottom = y * rect.min.y, top = y * rect.max.y;
  corners[0] = {ToVec4(left + bottom), uv.min, color, edge};
  corners[1] = {ToVec4(right + bottom), {uv.max.x, uv.min.y}, color, edge};
  corners[2] = {ToVec4(right + top), uv.max, color, edge};
  corners[3] = {ToVec4(left + top), {uv.min.x, uv.max.y}, color, edge};
}

namespace {

// Whether the vertices paint one plain, opaque colour or gradient, with or without a pattern on it.
bool IsOpaque(uint8_t needs, std::span<const ClipVertex> staged) {
  const uint8_t fill = needs & Render::kFills;
  if (fill != Render::kPlainFill && fill != Render::kPatternFill) return false;
  return std::ranges::all_of(staged, [](const ClipVertex& corner) { return corner.color >> 24 == 255; });
}

// The triangles of a grid of n by n corners, cell by cell and row by row.
template <int n>
constexpr auto GridIndices() {
  std::array<uint16_t, (n - 1) * (n - 1) * 6> indices{};
  size_t next = 0;
  for (int y = 0; y + 1 < n; ++y) {
    for (int x = 0; x + 1 < n; ++x) {
      const int corner = y * n + x;
      const std::array<int, 4> corners = {corner, corner + 1, corner + n + 1, corner + n};
      for (const uint16_t at : kQuad) indices[next++] = static_cast<uint16_t>(corners[at]);
    }
  }
  return indices;
}

}  // namespace

void Painter::Commit(const std::shared_ptr<Render::Texture>& texture, uint8_t needs,
                     std::span<const ClipVertex> staged, std::span<const uint16_t> indices,
                     const Rect& cover) {
  const Rect area = indices.data() == kQuad.data() ? QuadAreaOf(staged.data()) : AreaOf(staged);
  // Geometry of no width or height, such as a shape scaled to nothing, covers no pixel.
  const bool isFlat = area.Size().x <= 0 || area.Size().y <= 0;
  if (indices.empty() || isFlat || !area.Overlaps(state_.scissor)) return;
  Rect hides = IsOpaque(needs, staged) ? area : cover;
  // The drawable that covers the screen hides all that was drawn before it, as in a frame that draws that
  // too.
  if (std::exchange(hidesAllBehind_, false)) hides = Render::kWholeView;
  if (indices.data() == kQuad.data() && indices.size() == kQuad.size())
    return list_.CommitQuad(state_, texture, needs, area, hides);
  list_.Commit(state_, texture, needs, area, indices, hides);
}

void Painter::CommitQuad(const std::shared_ptr<Render::Texture>& texture, uint8_t needs, ClipVertex* corners,
                         const Rect& own, const Rect& cover) {
  if (cut_) [[unlikely]] {
    // Staging again overwrites them.
    std::array<ClipVertex, 4> copy;
    std::copy_n(corners, 4, copy.begin());
    if (cut_->shape == Hole::Shape::Box) return CommitAroundBox(texture, needs, copy, own, cover);
    return CommitAroundOval(texture, needs, copy, cover);
  }
  Commit(texture, needs, {corners, 4}, kQuad, cover);
}

void Painter::LeaveOut(const Hole& hole) {
  cut_.reset();
  if (!hole) return;
  if (hole.shape == Hole::Shape::Box) {
    cut_ = Cut{hole.shape, hole.rect, {}, {}};
  } else if (IsUpright()) {
    const Vec2 a = Project(hole.rect.min), b = Project(hole.rect.max);
    cut_ = Cut{hole.shape, {}, (a + b) / 2.0f, glm::abs(b - a) / 2.0f};
  }
}

namespace {

// The corners' attributes at a point of their upright box, (0, 0) being the first corner and (1, 1) the
// third.
ClipVertex Between(const std::array<ClipVertex, 4>& corners, Vec2 at) {
  const auto mix = [&]<class T>(T ClipVertex::*field) {
    const auto bottom = corners[0].*field + (corners[1].*field - corners[0].*field) * at.x;
    const auto top = corners[3].*field + (corners[2].*field - corners[3].*field) * at.x;
    return bottom + (top - bottom) * at.y;
  };
  uint32_t color = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    const auto channel = [&](int corner) { return static_cast<float>(corners[corner].color >> shift & 255); };
    const float bottom = channel(0) + (channel(1) - channel(0)) * at.x;
    const float top = channel(3) + (channel(2) - channel(3)) * at.x;
    color |= static_cast<uint32_t>(std::lround(bottom + (top - bottom) * at.y)) << shift;
  }
  return {mix(&ClipVertex::position), mix(&ClipVertex::uv), color, mix(&ClipVertex::edge)};
}

}  // namespace

// What the box leaves of the quad, cut where the box lies between the quad's corners: below it and above it,
// then either side. Only the first part says that it hides what the quad hides, as a later one would take
// the parts before it for hidden.
void Painter::CommitAroundBox(const std::shared_ptr<Render::Texture>& texture, uint8_t needs,
                              const std::array<ClipVertex, 4>& corners, const Rect& own, Rect cover) {
  // Between the corners, (0, 0) being the first and (1, 1) the third.
  Rect box;
  if (const Vec2 size = own.Size(); size.x != 0 && size.y != 0) {
    const Vec2 a = (cut_->box.min - own.min) / size, b = (cut_->box.max - own.min) / size;
    box = {glm::clamp(glm::min(a, b), 0.0f, 1.0f), glm::clamp(glm::max(a, b), 0.0f, 1.0f)};
  }
  if (box.min.x >= box.max.x || box.min.y >= box.max.y) {
    ClipVertex* staged = list_.Stage(4);
    std::copy(corners.begin(), corners.end(), staged);
    return Commit(texture, needs, {staged, 4}, kQuad, cover);
  }
  const std::array<Rect, 4> parts = {Rect{{0, 0}, {1, box.min.y}}, Rect{{0, box.max.y}, {1, 1}},
                                     Rect{{0, box.min.y}, {box.min.x, box.max.y}},
                                     Rect{{box.max.x, box.min.y}, {1, box.max.y}}};
  for (const Rect& part : parts) {
    if (part.min.x >= part.max.x || part.min.y >= part.max.y) continue;
    ClipVertex* staged = list_.Stage(4);
    staged[0] = Between(corners, part.min);
    staged[1] = Between(corners, {part.max.x, part.min.y});
    staged[2] = Between(corners, part.max);
    staged[3] = Between(corners, {part.min.x, part.max.y});
    Commit(texture, needs, {staged, 4}, kQuad, std::exchange(cover, Rect{}));
  }
}

// The quad is cut into bands across the oval, between the heights of the oval's corners and those at which
// its sides cross the quad's: within a band each side of the oval is straight, and what is kept of the band
// is one or two trapezoids.
void Painter::CommitAroundOval(const std::shared_ptr<Render::Texture>& texture, uint8_t needs,
                               const std::array<ClipVertex, 4>& corners, const Rect& cover) {
  const Cut& oval = *cut_;
  const bool inside = oval.shape == Hole::Shape::OutsideOval;
  const auto isUpright = [&] {
    for (const ClipVertex& corner : corners) {
      if (corner.position.w != 1) return false;
    }
    return corners[0].position.y == corners[1].position.y && corners[2].position.y == corners[3].position.y &&
           corners[0].position.x == corners[3].position.x && corners[1].position.x == corners[2].position.x;
  };
  const Vec2 from = corners[0].position, to = corners[2].position;
  const Rect box{glm::min(from, to), glm::max(from, to)};
  const Rect ovalBox = Rect::Around(oval.centre, oval.radii * 2.0f);
  const bool isFlat = oval.radii.x <= 0 || oval.radii.y <= 0 || box.Size().x <= 0 || box.Size().y <= 0;
  if (!isUpright() || isFlat || !box.Overlaps(ovalBox)) {
    if (inside) return;
    ClipVertex* staged = list_.Stage(4);
    std::copy(corners.begin(), corners.end(), staged);
    return Commit(texture, needs, {staged, 4}, kQuad, cover);
  }

  // The oval as a polygon: its right side at these heights, the left mirrored.
  constexpr int kSteps =
      48;  // per side; a hole the height of the screen is then true to a fraction of a pixel
  std::array<float, kSteps + 1> heights, halfWidths;
  for (int i = 0; i <= kSteps; ++i) {
    const float angle = std::numbers::pi_v<float> * (static_cast<float>(i) / kSteps - 0.5f);
    heights[i] = oval.centre.y + oval.radii.y * std::sin(angle);
    halfWidths[i] = oval.radii.x * std::cos(angle);
  }
  heights[0] = oval.centre.y - oval.radii.y;
  heights[kSteps] = oval.centre.y + oval.radii.y;
  const auto halfWidthAt = [&](float y) {
    if (y <= heights[0] || y >= heights[kSteps]) return 0.0f;
    const int i = std::clamp(
        static_cast<int>(std::upper_bound(heights.begin(), heights.end(), y) - heights.begin()) - 1, 0,
        kSteps - 1);
    const float t = (y - heights[i]) / (heights[i + 1] - heights[i]);
    return halfWidths[i] + (halfWidths[i + 1] - halfWidths[i]) * t;
  };

  std::vector<float> cuts = {box.min.y, box.max.y};
  for (const float y : heights) cuts.push_back(y);
  // Where a side of the oval crosses a side of the box.
  for (int i = 0; i < kSteps; ++i) {
    for (const float side : {box.min.x, box.max.x}) {
      const float reach = std::abs(side - oval.centre.x);
      const float a = halfWidths[i] - reach, b = halfWidths[i + 1] - reach;
      if ((a < 0) != (b < 0)) cuts.push_back(heights[i] + (heights[i + 1] - heights[i]) * a / (a - b));
    }
  }
  std::ranges::sort(cuts);
  std::erase_if(cuts, [&](float y) { return y < box.min.y || y > box.max.y; });

  ClipVertex* staged = list_.Stage(8 * cuts.size());
  size_t count = 0;
  cutIndices_.clear();
  const Vec2 size = to - from;
  const auto put = [&](float x, float y) {
    staged[count] = Between(corners, (Vec2(x, y) - from) / size);
    return static_cast<uint16_t>(count++);
  };
  const auto trapezoid = [&](float y0, float left0, float right0, float y1, float left1, float right1) {
    if (right0 <= left0 && right1 <= left1) return;
    const uint16_t a = put(left0, y0), b = put(std::max(left0, right0), y0);
    const uint16_t c = put(std::max(left1, right1), y1), d = put(left1, y1);
    cutIndices_.insert(cutIndices_.end(), {a, b, c, a, c, d});
  };
  for (size_t i = 0; i + 1 < cuts.size(); ++i) {
    const float y0 = cuts[i], y1 = cuts[i + 1];
    if (y1 <= y0) continue;
    const float half0 = halfWidthAt(y0), half1 = halfWidthAt(y1);
    const auto clampX = [&](float x) { return std::clamp(x, box.min.x, box.max.x); };
    const float left0 = clampX(oval.centre.x - half0), right0 = clampX(oval.centre.x + half0);
    const float left1 = clampX(oval.centre.x - half1), right1 = clampX(oval.centre.x + half1);
    if (inside) {
      trapezoid(y0, left0, right0, y1, left1, right1);
    } else {
      trapezoid(y0, box.min.x, left0, y1, box.min.x, left1);
      trapezoid(y0, right0, box.max.x, y1, right1, box.max.x);
    }
  }
  const std::span<const ClipVertex> kept{staged, count};
  if (cutIndices_.empty()) return;
  const Rect area = AreaOf(kept);
  if (area.Size().x <= 0 || area.Size().y <= 0 || !area.Overlaps(state_.scissor)) return;
  // What is left is no box, so it hides nothing behind it.
  list_.Commit(state_, texture, needs, area, cutIndices_);
}

// Nearly every sprite of a frame comes through here, hence the inlining.
[[gnu::flatten]] void Painter::Patch(const Sprite::Data& sprite, const Rect& rect, const Rect& uv,
                                     uint32_t color, const Rect& cover, bool isWhollyOpaque) {
  if (color == 0) return;
  const bool hidesNothing = cover.max.x <= cover.min.x || cover.max.y <= cover.min.y;
  if (sprite.texture && hidesNothing && IsFlat() && !cut_ && !hidesAllBehind_) [[likely]]
    return PlainPatch(sprite, rect, uv, color);
  ClipVertex* corners = list_.Stage(4);
  PutQuad(corners, rect, uv, color, EdgeOf(sprite));
  uint8_t needs = NeedsOf(sprite);
  if (color == ~0u) needs &= ~Render::kTint;
  if (sprite.texture && !IsMinified(corners, sprite.texture->size, halfViewport_)) needs &= ~Render::kMipmaps;
  // Drawn small, a sprite's edge blurs further in than its opaque part allows for.
  const bool blurs = needs & Render::kMipmaps && !isWhollyOpaque && cover.max.x > cover.min.x;
  CommitQuad(sprite.texture, needs, corners, rect,
             blurs ? CoverWhenSmall(sprite, rect, uv, corners, cover) : cover);
}

// Most sprites of a frame: as Patch would draw them, with what it need not look into left out. The corners
// are flat, so their box is had four floats at a time.
[[gnu::flatten]] void Painter::PlainPatch(const Sprite::Data& sprite, const Rect& rect, const Rect& uv,
                                          uint32_t color) {
  ClipVertex* corners = list_.Stage(4);
  PutQuad(corners, rect, uv, color, ClipVertex::kSprite);
  uint8_t needs = Render::kSpriteFill;
  if (color != ~0u) needs |= Render::kTint;
  if (IsMinified(corners, sprite.texture->size, halfViewport_)) needs |= Render::kMipmaps;
  const auto min = [](Float4 p, Float4 q) { return q < p ? q : p; };
  const auto max = [](Float4 p, Float4 q) { return p < q ? q : p; };
  const Float4 p = ToFloat4(corners[0].position), q = ToFloat4(corners[1].position),
               r = ToFloat4(corners[2].position), t = ToFloat4(corners[3].position);
  const Float4 low = min(min(p, q), min(r, t)), high = max(max(p, q), max(r, t));
  const Rect area{{low[0], low[1]}, {high[0], high[1]}};
  // Of no width or height, or out of the scissor, it covers no pixel.
  if (!(area.Size().x > 0 && area.Size().y > 0) || !area.Overlaps(state_.scissor)) return;
  list_.CommitFlatQuad(state_, sprite.texture, needs, area);
}

Rect Painter::OpaquePart(const Sprite::Data& sprite, const Rect& rect) const {
  const bool upright = xAxis_.y == 0 && yAxis_.x == 0 && xAxis_.w == 0 && yAxis_.w == 0 && origin_.w == 1;
  if (!upright) return {};
  const Baked::Sprite& frame = sprite.frame;
  const Vec2 size = frame.bounds.Size();
  const Vec2 a = Project(rect.At((frame.opaque.min - frame.bounds.min) / size));
  const Vec2 b = Project(rect.At((frame.opaque.max - frame.bounds.min) / size));
  return {glm::min(a, b), glm::max(a, b)};
}

Rect Painter::CoverOf(const Sprite::Data& sprite, const Rect& rect) const {
  if (IsUpright()) return OpaquePart(sprite, rect);
  const Baked::Sprite& frame = sprite.frame;
  const Vec2 size = frame.bounds.Size();
  return CoverWithin({rect.At((frame.opaque.min - frame.bounds.min) / size),
                      rect.At((frame.opaque.max - frame.bounds.min) / size)});
}

Rect Painter::CoverWithin(const Rect& own) const {
  if (IsUpright()) {
    const Vec2 a = Project(own.min), b = Project(own.max);
    return {glm::min(a, b), glm::max(a, b)};
  }
  std::array<Vec2, 4> quad;
  const std::array<Vec2, 4> corners = {own.min, {own.max.x, own.min.y}, own.max, {own.min.x, own.max.y}};
  for (int i = 0; i < 4; ++i) {
    const glm::vec4 at = Project(corners[i]);
    if (at.w <= 0) return {};
    quad[i] = Vec2(at) / at.w;
  }
  // Upright in all but perspective, as a wall before a camera that looks down at it, its sides give the box:
  // so the parts of a wall side by side, whose tops and bottoms line up, join into one.
  const auto& [bottomLeft, bottomRight, topRight, topLeft] = quad;
  const Vec2 margin = 1.5f / halfViewport_;
  const Rect within{glm::max(bottomLeft, Vec2(topLeft.x, bottomRight.y)) + margin,
                    glm::min(topRight, Vec2(bottomRight.x, topLeft.y)) - margin};
  const bool isLevel = bottomLeft.x < bottomRight.x && topLeft.x < topRight.x && bottomLeft.y < topLeft.y &&
                       bottomRight.y < topRight.y &&
                       Cross(bottomRight - bottomLeft, topLeft - bottomLeft) > 0;
  if (isLevel && within.min.x < within.max.x && within.min.y < within.max.y) return within;
  return BoxWithin(quad, halfViewport_);
}

Rect Painter::CoverWhenSmall(const Sprite::Data& sprite, const Rect& rect, const Rect& uv,
                             const ClipVertex* corners, const Rect& cover) const {
  const int level = LevelRead(corners, *sprite.texture, halfViewport_);
  if (level == 0) return cover;
  // The opaque part in the page's texels; the sprite's uv spans its bounds.
  const Baked::Sprite& frame = sprite.frame;
  const Vec2 textureSize(sprite.texture->size), size = frame.bounds.Size();
  const Vec2 a = sprite.uv.At((frame.opaque.min - frame.bounds.min) / size) * textureSize;
  const Vec2 b = sprite.uv.At((frame.opaque.max - frame.bounds.min) / size) * textureSize;
  // Where it reaches the sprite's own edge, a page repeats that edge's texels out to the end of its cell.
  const bool isInCell =
      std::holds_alternative<Baked::Page>(sprite.texture->source) && !sprite.texture->Repeats();
  const Vec2i cellSize = Baked::CellSizeOf(frame.texelSize);
  Rect own;  // what of it the quad draws that filtering reads alone, in the drawable's space
  for (int axis = 0; axis < 2; ++axis) {
    float low = std::min(a[axis], b[axis]), high = std::max(a[axis], b[axis]);
    const int start = frame.texelOrigin[axis], end = start + frame.texelSize[axis];
    constexpr float kOnEdge = 1e-2f;  // texels
    if (isInCell && std::abs(low - start) < kOnEdge) low = start - Baked::kEdgeRepeats;
    if (isInCell && std::abs(high - end) < kOnEdge) high = start - Baked::kEdgeRepeats + cellSize[axis];
    const auto [from, to] = ReadOnlyWithin(low, high, sprite.texture->size[axis], level);
    const float span = uv.max[axis] - uv.min[axis];
    if (!(from < to) || span == 0) return {};
    const auto place = [&](float texel) {
      return rect.min[axis] +
             (texel / textureSize[axis] - uv.min[axis]) / span * (rect.max[axis] - rect.min[axis]);
    };
    const float p = place(from), q = place(to);
    own.min[axis] = std::max(std::min(p, q), std::min(rect.min[axis], rect.max[axis]));
    own.max[axis] = std::min(std::max(p, q), std::max(rect.min[axis], rect.max[axis]));
    if (!(own.min[axis] < own.max[axis])) return {};
    // The way round that the quad runs, as CoverOf has it, which a mirrored wall's side relies on.
    if (rect.min[axis] > rect.max[axis]) std::swap(own.min[axis], own.max[axis]);
  }
  const Rect within = CoverWithin(own);
  const Rect kept{glm::max(within.min, cover.min), glm::min(within.max, cover.max)};
  return kept.min.x < kept.max.x && kept.min.y < kept.max.y ? kept : Rect{};
}

namespace {

// How Painter::Sliced lays a nine-sliced sprite over a box.
struct Slices {
  std::array<Vec2, 4> stops;  // the box's first corner, the middle's two and the box's other
  Vec2 scale;                 // of the borders
};

Slices SlicesOf(const Baked::Sprite& frame, const Rect& rect, float borderScale) {
  const Vec2 before(frame.borders.left, frame.borders.bottom), after(frame.borders.right, frame.borders.top);
  // In a rectangle too small for them the borders shrink alike on both axes, so corners stay round.
  const Vec2 room = glm::abs(rect.Size()) / glm::max(before + after, 1e-6f);
  const Vec2 scale = std::min({borderScale, room.x, room.y}) * glm::sign(rect.Size());
  return {{rect.min, rect.min + before * scale, rect.max - after * scale, rect.max}, scale};
}

// Where the sprite's opaque part lands in the slices' space, or an empty box.
Rect OpaquePartOf(const Baked::Sprite& frame, const Slices& slices) {
  if (frame.opaque.max.x <= frame.opaque.min.x) return {};
  const Vec2 size = frame.bounds.Size();
  const Vec2 before(frame.borders.left, frame.borders.bottom), after(frame.borders.right, frame.borders.top);
  const auto& [stops, scale] = slices;
  const auto place = [&](Vec2 at) {
    Vec2 placed;
    for (int axis = 0; axis < 2; ++axis) {
      const float t = at[axis] - frame.bounds.min[axis], middle = size[axis] - before[axis] - after[axis];
      if (t <= before[axis]) {
        placed[axis] = stops[0][axis] + t * scale[axis];
      } else if (t >= size[axis] - after[axis]) {
        placed[axis] = stops[3][axis] - (size[axis] - t) * scale[axis];
      } else {
        placed[axis] = glm::mix(stops[1][axis], stops[2][axis], (t - before[axis]) / middle);
      }
    }
    return placed;
  };
  const Vec2 a = place(frame.opaque.min), b = place(frame.opaque.max);
  return {glm::min(a, b), glm::max(a, b)};
}

}  // namespace

Rect Painter::SlicedOpaquePart(const Sprite& sprite, const Rect& rect, float borderScale) {
  if (!sprite) return {};
  const Baked::Sprite& frame = sprite.Internals().frame;
  return OpaquePartOf(frame, SlicesOf(frame, rect, borderScale));
}

void Painter::Quad(const Sprite& sprite, const Rect& rect, Color color) {
  if (sprite) Quad(sprite.Internals(), rect, color);
}

void Painter::Quad(const Sprite& sprite, Color color) {
  if (!sprite) return;
  const Sprite::Data& data = sprite.Internals();
  Quad(data, IsOnCanvas() ? data.frame.bounds : data.worldBounds, color);
}

// Inlined into the two above, since most sprites of a frame come this way.
[[gnu::always_inline]] inline void Painter::Quad(const Sprite::Data& data, const Rect& rect, Color color) {
  const uint32_t packed = Pack(color);
  const bool hides = data.frame.opaque.max.x > data.frame.opaque.min.x && packed >> 24 == 255;
  if (!data.frame.meshIndices.empty() && !cut_) [[unlikely]] {
    return Meshed(data, rect, packed, hides ? CoverOf(data, rect) : Rect{});
  }
  if (hides) [[unlikely]]
    return Patch(data, rect, data.uv, packed, CoverOf(data, rect));
  // As Patch would take it, without its way in, which readies for all that the rest of it may do.
  if (packed != 0 && data.texture && IsFlat() && !cut_ && !hidesAllBehind_) [[likely]]
    return PlainPatch(data, rect, data.uv, packed);
  Patch(data, rect, data.uv, packed);
}

// As Patch, by the sprite's mesh: each corner goes where it would lie on the quad, and reads the texture
// there.
void Painter::Meshed(const Sprite::Data& sprite, const Rect& rect, uint32_t color, const Rect& cover) {
  if (color == 0) return;
  std::array<ClipVertex, 4> quad;
  PutQuad(quad.data(), rect, sprite.uv, color, EdgeOf(sprite));
  if (IsSmall(quad)) return Patch(sprite, rect, sprite.uv, color, cover);
  uint8_t needs = NeedsOf(sprite);
  if (color == ~0u) needs &= ~Render::kTint;
  if (!IsMinified(quad.data(), sprite.texture->size, halfViewport_)) needs &= ~Render::kMipmaps;
  const std::vector<Vec2>& shares = sprite.frame.meshCorners;
  ClipVertex* const staged = list_.Stage(shares.size());
  for (size_t i = 0; i < shares.size(); ++i) {
    // As Lerp, so that a corner on the box's edge lies exactly where the quad's edge would.
    const Vec2 at = rect.min * (1.0f - shares[i]) + rect.max * shares[i];
    const Vec2 uv = sprite.uv.min * (1.0f - shares[i]) + sprite.uv.max * shares[i];
    staged[i] = {xAxis_ * at.x + origin_ + yAxis_ * at.y, uv, color, EdgeOf(sprite)};
  }
  const bool blurs = needs & Render::kMipmaps && cover.max.x > cover.min.x;
  Commit(sprite.texture, needs, {staged, shares.size()}, sprite.frame.meshIndices,
         blurs ? CoverWhenSmall(sprite, rect, sprite.uv, quad.data(), cover) : cover);
}

void Painter::Sliced(const Sprite& sprite, const Rect& rect, float borderScale, Color color) {
  const uint32_t packed = Pack(color);
  if (!sprite || packed == 0) return;
  const Sprite::Data& data = sprite.Internals();
  const Baked::Borders& borders = data.frame.borders;
  const Vec2 before(borders.left, borders.bottom), after(borders.right, borders.top);
  const Slices slices = SlicesOf(data.frame, rect, borderScale);
  const std::array<Vec2, 4>& stops = slices.stops;
  const Vec2 size = data.frame.bounds.Size();
  const std::array<Vec2, 4> uvs = {data.uv.min, data.uv.At(before / size), data.uv.At(1.0f - after / size),
                                   data.uv.max};

  // Upright and opaque, the nine parts go as boxes, so that the opaque part of each hides what is behind it;
  // with a hole in the middle, so that the middle one can be cut. Then nothing says that it hides anything,
  // since what is drawn in the hole may not be opaque throughout.
  const Rect middle{glm::min(stops[1], stops[2]), glm::max(stops[1], stops[2])};
  const bool holed = cut_ && (cut_->shape != Hole::Shape::Box || cut_->box.Overlaps(middle));
  Rect opaque;  // in the view
  if (!holed && IsUpright()) {
    const Rect own = OpaquePartOf(data.frame, slices);
    const Vec2 a(Project(own.min)), b(Project(own.max));
    opaque = {glm::min(a, b), glm::max(a, b)};
  }
  if (holed || (opaque.max.x > opaque.min.x && packed >> 24 == 255)) {
    const std::optional<Cut> cut = std::exchange(cut_, std::nullopt);
    for (int y = 0; y < 3; ++y) {
      for (int x = 0; x < 3; ++x) {
        const Rect part{{stops[x].x, stops[y].y}, {stops[x + 1].x, stops[y + 1].y}};
        const bool clear = data.frame.clearSlices >> (y * 3 + x) & 1;
        if (clear || part.min.x == part.max.x || part.min.y == part.max.y) continue;
        const Vec2 a(Project(part.min)), b(Project(part.max));
        const Rect hides{glm::max(glm::min(a, b), opaque.min), glm::min(glm::max(a, b), opaque.max)};
        const bool hidesAny = hides.max.x > hides.min.x && hides.max.y > hides.min.y;
        if (x == 1 && y == 1 && holed) cut_ = cut;
        Patch(data, part, {{uvs[x].x, uvs[y].y}, {uvs[x + 1].x, uvs[y + 1].y}}, packed,
              hidesAny ? hides : Rect{});
        cut_.reset();
      }
    }
    cut_ = cut;
    return;
  }
  static constexpr auto kWhole = GridIndices<4>();
  ClipVertex* corners = list_.Stage(16);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x)
      corners[y * 4 + x] = {Project({stops[x].x, stops[y].y}), {uvs[x].x, uvs[y].y}, packed, EdgeOf(data)};
  }
  if (const uint16_t clear = data.frame.clearSlices; clear != 0) [[unlikely]] {
    // A frame's hollow middle would cost as much to fill as all that it frames.
    std::array<uint16_t, 9 * 6> drawn{};
    size_t count = 0;
    for (int slice = 0; slice < 9; ++slice) {
      if (clear >> slice & 1) continue;
      std::copy_n(kWhole.begin() + slice * 6, 6, drawn.begin() + count);
      count += 6;
    }
    return Commit(data.texture, NeedsOf(data), {corners, 16}, std::span(drawn).first(count));
  }
  Commit(data.texture, NeedsOf(data), {corners, 16}, kWhole);
}

void Painter::Tiled(const Sprite& sprite, const Rect& rect, Vec2 tileSize, Vec2 offset, Color color) {
  if (!sprite || rect.Size().x <= 0 || rect.Size().y <= 0 || tileSize.x <= 0 || tileSize.y <= 0) return;
  const Sprite::Data& data = sprite.Internals();
  const uint32_t packed = Pack(color);
  // In tiles.
  const Vec2 from = glm::fract(offset), to = from + rect.Size() / tileSize;
  const Rect uv = {data.uv.At(from), data.uv.At(to)};
  if (!data.texture || data.texture->Repeats()) {
    // A tile that is opaque throughout, as ground, hides what it lies over: upright, all of its box; laid
    // flat in perspective, the band of the view that it spans from side to side.
    const bool isOpaque = data.texture && data.frame.opaque == data.frame.bounds && packed >> 24 == 255;
    Rect cover;
    if (isOpaque) {
      cover = OpaquePart(data, rect);
      if (cover.Size().x <= 0) {
        std::array<Render::ClipVertex, 4> corners;
        PutQuad(corners.data(), rect, uv, packed, EdgeOf(data));
        cover = Render::BandCoveredBy(corners, state_.scissor);
      }
    }
    return Patch(data, rect, uv, packed, cover, isOpaque);
  }

  for (Vec2 tile(0); tile.y < to.y; ++tile.y) {
    for (tile.x = 0; tile.x < to.x; ++tile.x) {
      const Vec2 low = glm::max(tile, from), high = glm::min(tile + 1.0f, to);
      Patch(data, {rect.min + (low - from) * tileSize, rect.min + (high - from) * tileSize},
            {data.uv.At(low - tile), data.uv.At(high - tile)}, packed);
    }
  }
}

void Painter::Triangles(const Sprite& sprite, std::span<const Vertex> vertices,
                        std::span<const uint16_t> indices) {
  if (!sprite || vertices.empty()) return;
  const Sprite::Data& data = sprite.Internals();
  ClipVertex* const staged = list_.Stage(vertices.size());
  ClipVertex* next = staged;
  Color color = vertices[0].color;
  uint32_t packed = Pack(color);
  for (const Vertex& vertex : vertices) {
    if (vertex.color != color) packed = Pack(color = vertex.color);
    *next++ = {Project(vertex.position), vertex.uv, packed, EdgeOf(data)};
  }
  Commit(data.texture, NeedsOf(data), {staged, next}, indices);
}

void Painter::Solid(const Sprite& sprite, std::span<const SolidVertex> vertices,
                    std::span<const uint16_t> indices) {
  if (!sprite || vertices.empty()) return;
  const Sprite::Data& data = sprite.Internals();
  ClipVertex* const staged = list_.Stage(vertices.size());
  ClipVertex* next = staged;
  const glm::vec4 zAxis = Projected(zColumn_) / divisor_;
  for (const SolidVertex& vertex : vertices) {
    *next++ = {Project(vertex.position) + zAxis * vertex.position.z, vertex.uv, Pack(vertex.color),
               EdgeOf(data)};
  }
  state_.depth = DrawState::Depth::Write;
  Commit(data.texture, NeedsOf(data), {staged, next}, indices);
  state_.depth = DrawState::Depth::Test;  // for the rest of the pass
}

void Painter::FillView(Color top, Color bottom) {
  constexpr float kFarthest = 0.999999f;
  ClipVertex* corners = list_.Stage(4);
  corners[0] = {{-1, -1, kFarthest, 1}, {}, Pack(bottom), ClipVertex::kPlain};
  corners[1] = {{1, -1, kFarthest, 1}, {}, Pack(bottom), ClipVertex::kPlain};
  corners[2] = {{1, 1, kFarthest, 1}, {}, Pack(top), ClipVertex::kPlain};
  corners[3] = {{-1, 1, kFarthest, 1}, {}, Pack(top), ClipVertex::kPlain};
  // Where the view lies in the drawable's space, for a box to cut: nowhere, unless it is upright.
  Rect own;
  if (cut_ && IsUpright() && xAxis_.x != 0 && yAxis_.y != 0) {
    const Vec2 scale(xAxis_.x, yAxis_.y), origin(origin_);
    own = {(Vec2(-1) - origin) / scale, (Vec2(1) - origin) / scale};
  }
  CommitQuad(nullptr, Render::kPlainFill, corners, own);
}

void Painter::FillView(Color top, Color bottom, const Rect& rect, const Sprite& pattern, Vec2 tileSize,
                       Vec2 offset, float strength) {
  const bool upright = IsUpright() && xAxis_.x != 0 && yAxis_.y != 0;
  const bool repeats = pattern && pattern.Internals().texture && pattern.Internals().texture->Repeats();
  const Vec2 a(Project(rect.min)), b(Project(rect.max));
  const Rect shown{glm::max(glm::min(a, b), Vec2(-1)), glm::min(glm::max(a, b), Vec2(1))};
  if (!upright || !repeats || shown.min.x >= shown.max.x || shown.min.y >= shown.max.y) {
    FillView(top, bottom);
    return Tiled(pattern, rect, tileSize, offset, kWhite.WithAlpha(strength));
  }
  // The blend leaves out the part of the view that the pattern takes, which takes the blend's colours there.
  // The drawable's own hole is then cut from that part alone.
  const Vec2 scale(xAxis_.x, yAxis_.y), origin(origin_);
  const Vec2 from = (shown.min - origin) / scale, to = (shown.max - origin) / scale;
  const Rect part{glm::min(from, to), glm::max(from, to)};
  const std::optional<Cut> cut = std::exchange(cut_, Cut{Hole::Shape::Box, part, {}, {}});
  FillView(top, bottom);
  cut_ = cut;
  const auto colourAt = [&](float y) { return bottom + (top - bottom) * ((y + 1) / 2); };
  Patterned(part, colourAt(Project(part.max).y), colourAt(Project(part.min).y), pattern, tileSize,
            offset + (part.min - rect.min) / tileSize, strength);
}

void Painter::Patterned(const Rect& rect, Color top, Color bottom, const Sprite& pattern, Vec2 tileSize,
                        Vec2 offset, float strength) {
  const bool repeats = pattern && pattern.Internals().texture && pattern.Internals().texture->Repeats();
  if (!repeats || rect.Size().x <= 0 || rect.Size().y <= 0 || tileSize.x <= 0 || tileSize.y <= 0) {
    ClipVertex* corners = list_.Stage(4);
    PutQuad(corners, rect, {}, Pack(bottom), ClipVertex::kPlain);
    corners[2].color = corners[3].color = Pack(top);
    CommitQuad(nullptr, Render::kPlainFill, corners, rect);
    return Tiled(pattern, rect, tileSize, offset, kWhite.WithAlpha(strength));
  }
  const Sprite::Data& data = pattern.Internals();
  const Vec2 from = glm::fract(offset), to = from + rect.Size() / tileSize;
  ClipVertex* corners = list_.Stage(4);
  PutQuad(corners, rect, {data.uv.At(from), data.uv.At(to)}, Pack(bottom), Clamp01(strength));
  corners[2].color = corners[3].color = Pack(top);
  uint8_t needs = Render::kPatternFill | Render::kMipmaps;
  if (!IsMinified(corners, data.texture->size, halfViewport_)) needs &= ~Render::kMipmaps;
  CommitQuad(data.texture, needs, corners, rect);
}

void Painter::Patterned(const Sprite& pattern, std::span<const Vertex> vertices,
                        std::span<const float> strengths, std::span<const uint16_t> indices) {
  const Sprite::Data& data = pattern.Internals();
  if (!data.texture || vertices.size() < 2 || strengths.size() != vertices.size()) return;
  ClipVertex* const staged = list_.Stage(vertices.size());
  for (size_t i = 0; i < vertices.size(); ++i) {
    staged[i] = {Project(vertices[i].position), vertices[i].uv, Pack(vertices[i].color),
                 Clamp01(strengths[i])};
  }
  // Mipmaps only for a pattern drawn at less than half its size, as told by the first two corners.
  const Vec2 texels = (staged[1].uv - staged[0].uv) * Vec2(data.texture->size);
  const Vec2 pixels = Vec2(staged[1].position - staged[0].position) * halfViewport_;
  uint8_t needs = Render::kPatternFill;
  if (staged[0].position.w != 1 || glm::dot(texels, texels) > 4.1f * glm::dot(pixels, pixels))
    needs |= Render::kMipmaps;
  Commit(data.texture, needs, {staged, vertices.size()}, indices);
}

void Painter::Text(const TextLayout& text, Color color) {
  constexpr size_t kMostQuads = 0x10000 / 4;
  const float opacity = Clamp01(color.a * alpha_);
  if (text.glyphs_.empty() || opacity == 0) return;
  const Render::Typeface& typeface = Render::Typeface::Get();
  const bool outlined = text.outline_ > 0;
  const auto glyphs = std::span(text.glyphs_).first(std::min(text.glyphs_.size(), kMostQuads / 2));
  const size_t quads = glyphs.size() * (outlined ? 2 : 1);
  while (quadIndices_.size() < quads * 6) {
    const size_t first = quadIndices_.size() / 6 * 4;
    for (const uint16_t corner : kQuad) quadIndices_.push_back(first + corner);
  }

  // A glyph's box holds the field's whole spread about the letter, of which a pass shows only as far out as
  // its edge lies: the outline's a little way, the letter's none. Each is drawn over no more than can show,
  // unless a perspective makes its size on screen vary.
  const bool isFlat = xAxis_.w == 0 && yAxis_.w == 0 && origin_.w == 1;
  const float pixelsPerEm = isFlat ? text.em_ * std::min(glm::length(Vec2(xAxis_) * halfViewport_),
                                                         glm::length(Vec2(yAxis_) * halfViewport_))
                                   : 0;
  // All the outlines go first, so that none covers the letter before it.
  ClipVertex* const staged = list_.Stage(quads * 4);
  ClipVertex* next = staged;
  // Its box, less `inset` all round, where that leaves any.
  const auto put = [&](const TextLayout::Glyph& glyph, uint32_t fill, float edge, float inset) {
    Rect rect = glyph.rect, uv = glyph.uv;
    if (inset > 0 && rect.Size().x > 2 * inset && rect.Size().y > 2 * inset) {
      const Vec2 share = Vec2(inset) / rect.Size();
      uv = {uv.At(share), uv.At(1.0f - share)};
      rect = rect.Grown(-inset);
    }
    PutQuad(std::exchange(next, next + 4), rect, uv, fill, edge);
  };
  const auto insetAt = [&](float ems) {
    return pixelsPerEm > 0 ? (typeface.font.spread - typeface.ReachAt(ems, pixelsPerEm)) * text.em_ : 0;
  };
  if (outlined) {
    // It fades ahead of the letters, or it would show through them.
    const uint32_t ink = Pack(text.outlineColor_.WithAlpha(text.outlineColor_.a * color.a * opacity));
    const float edge = typeface.EdgeAt(text.outline_), inset = insetAt(text.outline_);
    for (const auto& glyph : glyphs) put(glyph, ink, edge, inset);
  }
  const uint32_t plain = Pack(color);
  const float edge = typeface.EdgeAt(0), inset = insetAt(0);
  for (const auto& glyph : glyphs) {
    put(glyph, glyph.color ? Pack(glyph.color->WithAlpha(glyph.color->a * color.a)) : plain, edge, inset);
  }
  Commit(nullptr, Render::kTextFill, {staged, next}, std::span(quadIndices_).first(quads * 6));
}
