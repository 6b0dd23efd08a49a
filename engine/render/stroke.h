#pragma once

#include <span>
#include <vector>

#include "engine/render/painter.h"

// What lines, shapes and particles share.

// The value at t, 0..1, of a curve given as evenly spaced values.
template <class T>
T Sample(const std::vector<T>& curve, float t) {
  const float at = Clamp01(t) * (Count(curve) - 1);
  const int below = static_cast<int>(at);
  return Lerp(curve[below], curve[std::min(below + 1, Count(curve) - 1)], at - below);
}

// The length that shows as one pixel of a 1080 x 1920 screen, before the object's own scale.
float PixelLength(const Painter& painter, const Object& object);

// A matrix for painting in world positions, at the object's depth.
Mat4 WorldPlaneOf(const Object& object);

// The triangles of a thick line with round joins. They are worked out again only when something changes.
class Stroke {
 public:
  struct Style {
    float width = 0;
    std::vector<float> taper;  // a curve along the line that multiplies the width; may be empty
    float border = 0;          // added to each side, whatever the taper
    Color color;
    std::vector<Color> colors;  // a curve that multiplies the colour; may be empty
    Sprite sprite;              // stretched along the line; none is plain
    float softness = 0;         // the breadth over which the edges fade out
    bool closed = false;
    bool roundCaps = true;
    // Leaves out the middle that the same line without its border covers solidly, for a border under an
    // opaque line, which hides that middle: only the edges beside it are drawn.
    bool hollow = false;

    bool operator==(const Style&) const = default;
  };

  void Paint(Painter& painter, std::span<const Vec2> points, const Style& style);

 private:
  void Build();
  void AddCap(Vec2 centre, Vec2 heading, float t, bool atStart);
  void AddJoin(Vec2 centre, Vec2 headingIn, Vec2 headingOut, float t);
  // A cut across the line, whose ends lie in those directions from the centre, half a width away.
  void AddRib(Vec2 centre, Vec2 left, Vec2 right, float t);

  std::vector<Vec2> points_;
  Style style_;
  Sprite sprite_;
  Rect uv_;
  std::vector<Vertex> vertices_;  // a hollow one's left edge
  std::vector<Vertex> right_;     // and its right
};
