/*
 * Turns a line of points into a band of triangles with faded edges. Paint keeps the last points
 * and style and calls Build only when either differs; Build reduces the points to legs, and its
 * caps and joins all end in AddRib, which appends the vertices. One fixed index table links each
 * rib to the one before it, so the order in which ribs are added is the shape of the line. Build
 * sets `uv_` before the first rib, because AddRib reads it.
 */
#include "engine/render/stroke.h"

#include <array>

#include "engine/input/screen.h"
#include "engine/render/camera.h"

namespace {

// A rib is four vertices from left to right: clear, solid, solid, clear.
constexpr int kRibVertices = 4;
constexpr int kSpanIndices = 18;  // three quads between one rib and the next
// A full draw has 257 ribs, 1028 vertices, so its highest index, 1027, fits in 16 bits.
constexpr int kSpansPerDraw = 256;
constexpr float kArcStep = 18;          // degrees between the ribs of a join or a cap
constexpr float kGentleTurn = 0.9659f;  // the cosine of 15 degrees: up to here one rib makes a join

constexpr auto kIndices = [] {
  std::array<uint16_t, kSpansPerDraw * kSpanIndices> indices{};
  int next = 0;
  for (int span = 0; span < kSpansPerDraw; ++span) {
    for (int quad = 0; quad < kRibVertices - 1; ++quad) {
      for (const int corner : {0, 1, kRibVertices + 1, 0, kRibVertices + 1, kRibVertices}) {
        // Span 1, quad 2 starts at vertex 6 and gives 6, 7, 11 and 6, 11, 10.
        indices[next++] = static_cast<uint16_t>(span * kRibVertices + quad + corner);
      }
    }
  }
  return indices;
}();

Vec2 LeftOf(Vec2 heading) { return {-heading.y, heading.x}; }

}  // namespace

float PixelLength(const Painter& painter, const Object& object) {
  if (painter.IsOnCanvas()) return 1;
  const Ref<Camera> camera = Camera::Main();
  return camera ? camera->View(object.WorldPosition().z).Size().y / Screen::kShortest : 0;
}

Mat4 WorldPlaneOf(const Object& object) {
  Mat4 plane(1);
  plane[3].z = object.WorldPosition().z;
  return plane;
}

void Stroke::Paint(Painter& painter, std::span<const Vec2> points, const Style& style) {
  if (style != style_ || !std::ranges::equal(points, points_)) {
    points_.assign(points.begin(), points.end());
    style_ = style;
    Build();
  }
  for (const std::vector<Vertex>* strip : {&vertices_, &right_}) {
    const int spans = Count(*strip) / kRibVertices - 1;
    for (int first = 0; first < spans; first += kSpansPerDraw) {
      const int count = std::min(spans - first, kSpansPerDraw);
      // One rib more than there are spans, so neighbouring draws share a rib: 300 spans go as 256
      // and 44, and the second draw starts at rib 256, the last of the first.
      painter.Triangles(sprite_, std::span(*strip).subspan(first * kRibVertices, (count + 1) * kRibVertices),
                        std::span(kIndices).first(count * kSpanIndices));
    }
  }
}

void Stroke::Build() {
  vertices_.clear();
  right_.clear();
  if (points_.empty()) return;
  sprite_ = style_.sprite ? style_.sprite : Sprite::White();
  const Rect picture =
      style_.sprite ? sprite_.PixelBounds() : Rect::Around(sprite_.PixelBounds().Centre(), {});
  uv_ = {sprite_.UvAt(picture.min), sprite_.UvAt(picture.max)};

  struct Leg {
    Vec2 end;
    Vec2 heading;
    float reached;  // the length of the line up to its end
  };
  std::vector<Leg> legs;
  legs.reserve(points_.size());
  Vec2 last = points_.front();
  float length = 0;
  // A closed line takes one step more, which the remainder wraps round to the first point.
  for (int i = 1; i < Count(points_) + style_.closed; ++i) {
    const Vec2 point = points_[i % Count(points_)];
    const float step = glm::distance(last, point);
    // Dividing by so short a step would give no usable heading. `last` stays put, so several tiny
    // steps still add up to a leg.
    if (step < 1e-5f) continue;
    legs.push_back({point, (point - last) / step, length += step});
    last = point;
  }
  // A single point is a dot: two caps back to back.
  if (legs.empty()) legs.push_back({last, {1, 0}, length = 1});

  const Leg& opening = legs.front();
  const Leg& closing = legs.back();
  if (style_.closed) {
    AddJoin(points_.front(), opening.heading, opening.heading, 0);
  } else {
    AddCap(points_.front(), opening.heading, 0, true);
  }
  for (int i = 0; i + 1 < Count(legs); ++i) {
    AddJoin(legs[i].end, legs[i].heading, legs[i + 1].heading, legs[i].reached / length);
  }
  if (style_.closed) {
    AddJoin(closing.end, closing.heading, opening.heading, 1);
    // Repeats the very first rib, now at t = 1, so that the loop's ends meet edge to edge.
    AddJoin(closing.end, opening.heading, opening.heading, 1);
  } else {
    AddCap(closing.end, closing.heading, 1, false);
  }
}

void Stroke::AddCap(Vec2 centre, Vec2 heading, float t, bool atStart) {
  if (!style_.roundCaps || style_.sprite) return AddJoin(centre, heading, heading, t);
  // Six ribs: at the start they open from a point behind the centre to the full breadth, at the
  // end they close to a point ahead.
  for (float arc = 0; arc <= 90; arc += kArcStep) {
    const float fromHeading = atStart ? 180 - arc : 90 - arc;
    AddRib(centre, Rotated(heading, fromHeading), Rotated(heading, -fromHeading), t);
  }
}

void Stroke::AddJoin(Vec2 centre, Vec2 headingIn, Vec2 headingOut, float t) {
  const float cosine = glm::dot(headingIn, headingOut);
  if (cosine >= kGentleTurn) {
    // This has length 1 / cos(half the turn), which keeps the line's breadth through the bend:
    // about 1.009 at 15 degrees.
    const Vec2 mitre = LeftOf(headingIn + headingOut) / (1 + cosine);
    return AddRib(centre, mitre, -mitre, t);
  }
  const float turn = Degrees(std::atan2(Cross(headingIn, headingOut), cosine));
  // The turn is over 15 degrees here, so there is at least one step to divide by; 60 degrees gives
  // 4 steps of 15.
  const int steps = static_cast<int>(std::ceil(std::abs(turn) / kArcStep));
  for (int step = 0; step <= steps; ++step) {
    const Vec2 left = Rotated(LeftOf(headingIn), turn * step / steps);
    AddRib(centre, left, -left, t);
  }
}

void Stroke::AddRib(Vec2 centre, Vec2 left, Vec2 right, float t) {
  const float half = style_.width / 2 * (style_.taper.empty() ? 1 : Sample(style_.taper, t)) + style_.border;
  // The fade straddles the nominal edge: width 10 and softness 2 give 4 and 6 about a half of 5.
  const float inner = std::max(half - style_.softness / 2, 0.0f);
  const float outer = 2 * half - inner;
  const Color color = style_.colors.empty() ? style_.color : style_.color * Sample(style_.colors, t);
  const Vec2 leftUv = uv_.At({t, 1});
  const Vec2 rightUv = uv_.At({t, 0});
  // With width 10, border 3 and softness 2, `inner` is 7 and `middle` 4, where the line without
  // its border stops being solid.
  if (style_.hollow) {
    // Each edge its own strip, whose inner quad has no breadth.
    const float middle = std::clamp(half - style_.border - style_.softness / 2, 0.0f, inner);
    vertices_.push_back({centre + left * outer, leftUv, color.WithAlpha(0)});
    vertices_.push_back({centre + left * inner, leftUv, color});
    vertices_.push_back({centre + left * middle, leftUv, color});
    vertices_.push_back({centre + left * middle, leftUv, color});
    right_.push_back({centre + right * middle, rightUv, color});
    right_.push_back({centre + right * middle, rightUv, color});
    right_.push_back({centre + right * inner, rightUv, color});
    right_.push_back({centre + right * outer, rightUv, color.WithAlpha(0)});
    return;
  }
  vertices_.push_back({centre + left * outer, leftUv, color.WithAlpha(0)});
  vertices_.push_back({centre + left * inner, leftUv, color});
  vertices_.push_back({centre + right * inner, rightUv, color});
  vertices_.push_back({centre + right * outer, rightUv, color.WithAlpha(0)});
}
