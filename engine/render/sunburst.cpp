#include "engine/render/sunburst.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>

#include "engine/render/texture.h"
#include "engine/scene/object.h"

namespace {

// Each beam is cut a little wider than it is, for its soft edge, and its sides meet a little behind the
// middle, where the beams run together; in the sheet's pixels, and as a share of the reach.
constexpr float kMargin = 2;
constexpr float kBehind = 15.0f / 198;

// Where a beam's side, through `a` and `b`, crosses the line through `from` and `to`. The same in either
// order, so that two outlines that share a side are cut at the same points.
Vec2 Crossing(Vec2 a, Vec2 b, Vec2 from, Vec2 to) {
  if (b.x < a.x || (b.x == a.x && b.y < a.y)) std::swap(a, b);
  const Vec2 along = b - a, edge = to - from;
  const float across = along.x * edge.y - along.y * edge.x;
  if (across == 0) return a;
  // Between the two, however nearly the lines run together.
  const Vec2 start = from - a;
  return a + along * Clamp01((start.x * edge.y - start.y * edge.x) / across);
}

// Which side of the line from `from` to `to` the point lies on: positive to the left.
float SideOf(Vec2 point, Vec2 from, Vec2 to) {
  const Vec2 edge = to - from, offset = point - from;
  return edge.x * offset.y - edge.y * offset.x;
}

// Keeps of a convex outline what lies to the left of the line from `from` to `to`, or on it. `at` gives a
// point's place, and `cut` the point where the line crosses from one point towards the next.
template <class Point>
void KeepLeftOf(std::vector<Point>& outline, Vec2 from, Vec2 to, auto at, auto cut) {
  // Each point's side once; an outline wholly on the kept side, as most are, stays as it is.
  thread_local std::vector<char> isIn;
  isIn.clear();
  bool isAllIn = true;
  for (const Point& point : outline) {
    isIn.push_back(SideOf(at(point), from, to) >= 0);
    isAllIn &= isIn.back() != 0;
  }
  if (isAllIn) return;
  thread_local std::vector<Point> kept;
  kept.clear();
  for (size_t i = 0; i < outline.size(); ++i) {
    const size_t next = i + 1 == outline.size() ? 0 : i + 1;
    const Point& a = outline[i];
    const Point& b = outline[next];
    if (isIn[i]) kept.push_back(a);
    if (isIn[i] != isIn[next]) kept.push_back(cut(a, Crossing(at(a), at(b), from, to)));
  }
  outline.swap(kept);
}

void KeepLeftOf(std::vector<Vec2>& outline, Vec2 from, Vec2 to) {
  KeepLeftOf(outline, from, to, std::identity{}, [](Vec2, Vec2 crossing) { return crossing; });
}

float Area(const std::vector<Vec2>& outline) {
  float twice = 0;
  for (size_t i = 0; i < outline.size(); ++i) twice += Cross(outline[i], outline[(i + 1) % outline.size()]);
  return std::abs(twice) / 2;
}

// Bilinear filtering of a page's smallest level reads colour this many texels about a texel, as the bake's
// meshes allow for.
constexpr float kFilterReach = 5;

// Of a plain sprite, the box in its object's space that is opaque however small it is drawn; empty if it
// has none, or may let something show through.
Rect OpaqueAtAnySize(const SpriteView& view) {
  const Sprite& sprite = view.sprite;
  if (!sprite || view.tiled || view.additive || view.color.a < 1 || view.hole ||
      view.masking != Drawable::Masking::None || sprite.IsSliced())
    return {};
  for (const Object* above = &view.Owner(); above; above = above->Parent()) {
    if (const Group* group = above->Get<Group>(); group && group->alpha < 1) return {};
  }
  const Sprite::Data& data = sprite.Internals();
  const Baked::Sprite& frame = data.frame;
  const Vec2 size = frame.bounds.Size();
  Rect opaque = frame.bounds;  // a plain colour is opaque throughout
  if (data.texture) {
    const Vec2 reach = kFilterReach * size / Vec2(glm::max(frame.texelSize, 1));
    opaque = {frame.opaque.min + reach, frame.opaque.max - reach};
  }
  if (opaque.max.x <= opaque.min.x || opaque.max.y <= opaque.min.y) return {};
  const Object& object = view.Owner();
  const Rect rect = object.Size() != Vec2(0) ? object.Box() : sprite.Bounds();
  return {rect.At((opaque.min - frame.bounds.min) / size), rect.At((opaque.max - frame.bounds.min) / size)};
}

// Cuts from `within`, a convex outline, what `cover` hides of it, where that is all of it beyond one of the
// cover's sides, so that what is left is still convex; whether it cut any. Both go anticlockwise.
bool LeaveOutHidden(const std::array<Vec2, 4>& cover, std::vector<Vec2>& within) {
  constexpr float kNear = 1e-3f;  // in the sheet's pixels
  const auto isCovered = [&](Vec2 point) {
    for (size_t side = 0; side < cover.size(); ++side) {
      const Vec2 from = cover[side], to = cover[(side + 1) % cover.size()];
      if (SideOf(point, from, to) < -kNear * glm::distance(from, to)) return false;
    }
    return true;
  };
  std::vector<Vec2> beyond;
  for (size_t side = 0; side < cover.size(); ++side) {
    const Vec2 from = cover[side], to = cover[(side + 1) % cover.size()];
    beyond = within;
    KeepLeftOf(beyond, from, to);
    if (Area(beyond) < 1) return false;  // it lies outside the cover, or too little of it to matter
    if (std::ranges::all_of(beyond, isCovered)) {
      KeepLeftOf(within, to, from);
      return true;
    }
  }
  return false;
}

}  // namespace

Sunburst::Sunburst(Sprite sprite, Beams beams) : sprite_(std::move(sprite)), beams_(beams) {
  beams_.count = std::max(beams_.count, 3);
  behind_ = kBehind * beams_.reach;
  end_ = beams_.reach + kMargin;
  slope_ = (beams_.halfWidth + kMargin) / (beams_.reach + behind_);  // half width per pixel along
  // Past the hub the beams part, keeping a sliver of their gap between them; the hub fills the middle.
  const float parted = std::tan(0.95f * kPi / beams_.count);
  hub_ = parted > slope_ ? slope_ * behind_ / (parted - slope_) : end_ / 2;
  for (int index = 0; index < beams_.count; ++index) {
    const float angle = index * (2 * kPi) / beams_.count;
    axes_.push_back({-std::sin(angle), std::cos(angle)});
  }

  Shape(0);
}

void Sunburst::CoverMiddle(float radius) { Shape(std::min(radius, end_)); }

// The beams alone from `covered` out, or the hub and the beams.
void Sunburst::Shape(float covered) {
  points_.clear();
  indices_.clear();
  const float from = std::max(covered, hub_);
  if (covered < hub_) {
    // Round the hub anticlockwise, as the beams go.
    points_.push_back(Vec2(0));
    for (int index = 0; index < beams_.count; ++index) {
      for (const float side : {1.0f, -1.0f}) points_.push_back(BeamEdge(index, hub_, side));
    }
    const int ring = 2 * beams_.count;
    for (int corner = 0; corner < ring; ++corner) {
      indices_.insert(indices_.end(), {0, uint16_t(1 + corner), uint16_t(1 + (corner + 1) % ring)});
    }
  }
  for (int index = 0; index < beams_.count; ++index) {
    const auto first = static_cast<uint16_t>(points_.size());
    for (const Vec2 end : {Vec2{-1, from}, {1, from}, {1, end_}, {-1, end_}}) {
      points_.push_back(BeamEdge(index, end.y, end.x));
    }
    indices_.insert(indices_.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first,
                                     uint16_t(first + 2), uint16_t(first + 3)});
  }
}

Vec2 Sunburst::BeamEdge(int index, float along, float side) const {
  const Vec2 axis = axes_[index];
  const Vec2 across{axis.y, -axis.x};
  return axis * along + across * (side * slope_ * (along + behind_));
}

void Sunburst::LayOn(Gradient* sky) {
  if (sky_ && IsRunning()) sky_->SetEnabled(true);
  sky_ = sky;
  coversScreen = sky && sky->coversScreen;
  if (sky_ && IsRunning()) sky_->SetEnabled(false);
}

// The sky is not drawn by itself while this draws it.
void Sunburst::OnEnable() {
  if (sky_) sky_->SetEnabled(false);
}

void Sunburst::OnDisable() {
  if (sky_) sky_->SetEnabled(true);
}

void Sunburst::Draw(Painter& painter) {
  if (sky_) return DrawOnSky(painter);
  DrawBeams(painter);
}

Rect Sunburst::BoxOf(const Painter& painter) const {
  return Owner().Size() != Vec2(0) ? Owner().Box() : painter.BoundsOf(sprite_);
}

void Sunburst::DrawBeams(Painter& painter) {
  if (color.a <= 0) return;
  const Rect bounds = sprite_.PixelBounds();
  const Rect box = BoxOf(painter);
  vertices_.clear();
  for (const Vec2 point : points_) {
    const Vec2 within = glm::clamp(point, bounds.min, bounds.max);
    vertices_.push_back({box.At((within - bounds.min) / bounds.Size()), sprite_.UvAt(within), color});
  }
  painter.Triangles(sprite_, vertices_, indices_);
}

// The hub and the beams with the sprite laid on, their gaps and what lies beyond their ends with nothing,
// all cut to the sky's box or, for a sky without one, to the view, which gives every corner its colour.
void Sunburst::DrawOnSky(Painter& painter) {
  const Rect bounds = sprite_.PixelBounds();
  const Rect box = BoxOf(painter);
  const Object& sky = sky_->Owner();
  const Rect skyBox = sky.Box();
  const bool hasBox = sky.Size() != Vec2(0);
  const auto toSheet = [&](Vec2 local) { return bounds.At((local - box.min) / box.Size()); };
  const auto toLocal = [&](Vec2 sheet) { return box.At((sheet - bounds.min) / bounds.Size()); };

  // The blend's height, 0 at its bottom and 1 at its top, at a point of this one's space.
  const std::optional<Vec2> middle = painter.InView(Vec2(0)), right = painter.InView(Vec2(1, 0)),
                            up = painter.InView(Vec2(0, 1));
  if (!hasBox && !(middle && right && up)) return;  // a sky in a perspective
  // Either way it is affine in the point, so three corners of the box give it, and each corner of the
  // outline costs a sum rather than two matrices.
  const auto heightThere = [&](Vec2 local) {
    if (hasBox) return (sky.ToLocal(Owner().ToWorld(local)).y - skyBox.min.y) / skyBox.Size().y;
    return (painter.InView(local)->y + 1) / 2;
  };
  const float heightAtMin = heightThere(box.min);
  const Vec2 heightPerUnit = Vec2(heightThere({box.max.x, box.min.y}) - heightAtMin,
                                  heightThere({box.min.x, box.max.y}) - heightAtMin) /
                             box.Size();
  const auto heightAt = [&](Vec2 local) { return heightAtMin + glm::dot(heightPerUnit, local - box.min); };
  std::vector<Vec2> within;
  for (const Vec2 corner : {kBottomLeft, kBottomRight, kTopRight, kTopLeft}) {
    if (hasBox) {
      within.push_back(toSheet(Owner().ToLocal(sky.ToWorld(skyBox.At(corner)))));
      continue;
    }
    // Back from the view to this one's space, which the view shows flat.
    const Vec2 across = *right - *middle, upward = *up - *middle,
               offset = Render::kWholeView.At(corner) - *middle;
    const float turn = across.x * upward.y - across.y * upward.x;
    if (turn == 0) return;
    within.push_back(toSheet(
        Vec2(offset.x * upward.y - offset.y * upward.x, across.x * offset.y - across.y * offset.x) / turn));
  }
  if (SideOf(within[2], within[0], within[1]) < 0) std::ranges::reverse(within);
  if (middle && right && up && !inFront_.empty()) {
    covers_.clear();
    for (const Ref<SpriteView>& scenery : inFront_) {
      if (!scenery || !scenery->IsEnabled() || !scenery->Owner().IsActive()) continue;
      const Rect opaque = OpaqueAtAnySize(*scenery);
      if (opaque.Size().x <= 0) continue;
      std::array<Vec2, 4>& cover = covers_.emplace_back();
      const Vec2 flip(scenery->flipX ? -1 : 1, scenery->flipY ? -1 : 1);
      for (size_t i = 0; i < cover.size(); ++i) {
        const Vec2 corner = opaque.At(std::array{kBottomLeft, kBottomRight, kTopRight, kTopLeft}[i]) * flip;
        cover[i] = toSheet(Owner().ToLocal(scenery->Owner().ToWorld(corner)));
      }
      if (SideOf(cover[2], cover[0], cover[1]) < 0) std::ranges::reverse(cover);
    }
    // One cover can take a side off only once another has taken off what it leaves, as a floor below two
    // curtains that do not reach the bottom of the view; each takes off one side at most.
    while (std::erase_if(covers_, [&](const auto& cover) { return LeaveOutHidden(cover, within); }) > 0) {
    }
    if (within.size() < 3) return;
  }
  // Far enough that the chord between two beams' sides passes beyond the corners.
  float far = end_;
  for (const Vec2 corner : within) far = std::max(far, glm::length(corner));
  far = far / std::cos(kPi / beams_.count) + end_;

  corners_.clear();
  fan_.clear();
  const float strength = color.a;
  const int ring = 2 * beams_.count;
  const auto hub = [&](int corner) {
    return Corner{BeamEdge(corner % ring / 2, hub_, corner % 2 == 0 ? 1.0f : -1.0f), strength};
  };
  for (int corner = 0; corner < ring; ++corner)
    AddClipped({{Vec2(0), strength}, hub(corner), hub(corner + 1)}, within);
  // A beam's side 1 is the one clockwise of it, and the next beam is anticlockwise of it.
  for (int index = 0; index < beams_.count; ++index) {
    const int next = (index + 1) % beams_.count;
    const auto beam = [&](float along, float side) { return BeamEdge(index, along, side); };
    AddClipped({{beam(hub_, 1), strength},
                {beam(end_, 1), strength},
                {beam(end_, -1), strength},
                {beam(hub_, -1), strength}},
               within);
    AddClipped({{beam(end_, 1), 0}, {beam(far, 1), 0}, {beam(far, -1), 0}, {beam(end_, -1), 0}}, within);
    // With the corners of the beams' ends on its sides too, so that no crack opens along them.
    const auto gap = [&](float along, float side) {
      return Corner{BeamEdge(side < 0 ? index : next, along, side), 0};
    };
    AddClipped({gap(hub_, -1), gap(end_, -1), gap(far, -1), gap(far, 1), gap(end_, 1), gap(hub_, 1)}, within);
  }

  vertices_.clear();
  strengths_.clear();
  for (const Corner& corner : corners_) {
    const Vec2 local = toLocal(corner.point);
    const Color blend = Lerp(sky_->bottom, sky_->top, Clamp01(heightAt(local))) * sky_->color;
    const Vec2 uv = sprite_.UvAt(glm::clamp(corner.point, bounds.min, bounds.max));
    vertices_.push_back({local, uv, blend});
    strengths_.push_back(corner.strength);
  }
  painter.Patterned(sprite_, vertices_, strengths_, fan_);
}

void Sunburst::AddClipped(std::initializer_list<Corner> corners, const std::vector<Vec2>& within) {
  std::vector<Corner>& outline = outline_;
  outline.assign(corners);
  for (size_t side = 0; side < within.size() && !outline.empty(); ++side) {
    KeepLeftOf(
        outline, within[side], within[(side + 1) % within.size()],
        [](const Corner& corner) { return corner.point; },
        [](const Corner& a, Vec2 crossing) {
          return Corner{crossing, a.strength};
        });
  }
  if (outline.size() < 3) return;
  const auto first = static_cast<uint16_t>(corners_.size());
  corners_.insert(corners_.end(), outline.begin(), outline.end());
  for (size_t i = 1; i + 1 < outline.size(); ++i) {
    fan_.insert(fan_.end(), {first, uint16_t(first + i), uint16_t(first + i + 1)});
  }
}
