#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/stroke.h"

// A thick line through points, with round joins and smooth edges, in the world or the UI. Lengths are in the
// same units as the points. One point makes a dot.
class Line : public DrawableOf<Line> {
 public:
  explicit Line(float width = 0.1f, std::vector<Vec2> points = {})
      : width(width), points(std::move(points)) {}

  float width;
  std::vector<Vec2> points;
  bool inWorld = false;  // the points are world positions, whatever the object does
  bool closed = false;
  bool roundCaps = true;
  // Curves of evenly spaced values from the first point to the last, which multiply `width` and `color`.
  std::vector<float> taper;
  std::vector<Color> colors;
  Sprite sprite;      // stretched from its left edge at the first point to its right edge at the last
  float outline = 0;  // drawn behind, and this much wider on each side
  Color outlineColor = kBlack;

  Line& Outline(float breadth, Color tint) { return outline = breadth, outlineColor = tint, *this; }
  float Length() const;

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;

 private:
  Stroke fill_;
  Stroke border_;
};

// A line that its object leaves behind as it moves, thinning towards the oldest point.
class Trail : public Line {
 public:
  explicit Trail(float width, float seconds = 0.25f);

  float seconds;  // how long a point lasts
  bool emitting = true;

  // Forgets the way so far, as before a jump to another place.
  void Clear();

  void OnDisable() override;
  void OnLateFrame() override;

 private:
  std::vector<double> births_;
};

// A filled polygon in its object's space; it may be concave. With a sprite it shows the part of that sprite
// which it covers, as when a picture has been cut; it must then keep within the sprite's bounds.
class Shape : public DrawableOf<Shape> {
 public:
  explicit Shape(std::vector<Vec2> points = {}, Sprite sprite = {})
      : points(std::move(points)), sprite(std::move(sprite)) {}

  std::vector<Vec2> points;
  Sprite sprite;
  Vec2 spriteOffset{0};  // where the sprite's pivot lies
  float outline = 0;     // the width of a line along the edge
  Color outlineColor = kBlack;

  Shape& Outline(float width, Color tint) { return outline = width, outlineColor = tint, *this; }

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;

 private:
  std::vector<Vec2> triangulated_;  // the points that `indices_` was made for
  std::vector<uint16_t> indices_;
  std::vector<Vertex> vertices_;
  Stroke border_;
};
