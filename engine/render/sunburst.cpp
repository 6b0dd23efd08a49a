#include "engine/render/sunburst.h"

#include <cmath>

#include "engine/scene/object.h"

Sunburst::Sunburst(Sprite sprite) : sprite_(std::move(sprite)) {
  // Each beam is cut a little wider than it is for its soft edge. Past kHub they part, and the hub fills the
  // middle.
  constexpr int kBeams = 12;
  constexpr float kHub = 16, kEnd = 200, kMargin = 2;
  constexpr float kSlope = (26 + kMargin) / (198 + 15);  // half width per unit along, from 15 behind
  const auto beam = [](int index, float along, float side) {
    const float angle = index * glm::radians(30.0f);
    const Vec2 axis{-std::sin(angle), std::cos(angle)};
    const Vec2 across{axis.y, -axis.x};
    return axis * along + across * (side * kSlope * (along + 15));
  };
  points_.push_back(Vec2(0));
  for (int index = 0; index < kBeams; ++index) {
    for (const float side : {-1.0f, 1.0f}) points_.push_back(beam(index, kHub, side));
  }
  for (int corner = 0; corner < 2 * kBeams; ++corner) {
    indices_.insert(indices_.end(), {0, uint16_t(1 + corner), uint16_t(1 + (corner + 1) % (2 * kBeams))});
  }
  for (int index = 0; index < kBeams; ++index) {
    const auto first = static_cast<uint16_t>(points_.size());
    for (const Vec2 end : {Vec2{-1, kHub}, {1, kHub}, {1, kEnd}, {-1, kEnd}}) {
      points_.push_back(beam(index, end.y, end.x));
    }
    indices_.insert(indices_.end(), {first, uint16_t(first + 1), uint16_t(first + 2), first,
                                     uint16_t(first + 2), uint16_t(first + 3)});
  }
  const Rect bounds = sprite_.PixelBounds();
  for (Vec2& point : points_) point = glm::clamp(point, bounds.min, bounds.max);
}

void Sunburst::Draw(Painter& painter) {
  if (color.a <= 0) return;
  const Rect bounds = sprite_.PixelBounds();
  const Rect box = Owner().Box();
  vertices_.clear();
  for (const Vec2 point : points_) {
    vertices_.push_back({box.At((point - bounds.min) / bounds.Size()), sprite_.UvAt(point), color});
  }
  painter.Triangles(sprite_, vertices_, indices_);
}
