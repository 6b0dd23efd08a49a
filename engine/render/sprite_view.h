#pragma once

#include <optional>

#include "engine/render/drawable.h"

// A sprite in the world, at its own size about its pivot. Given a box (Object::Size), it fills that instead:
// tiled if `tiled`, sliced if it has borders, else stretched.
class SpriteView : public DrawableOf<SpriteView> {
 public:
  explicit SpriteView(Sprite sprite = {}) : sprite(std::move(sprite)) {}

  Sprite sprite;
  bool flipX = false;
  bool flipY = false;
  bool additive = false;
  bool tiled = false;
  Vec2 scroll{0};  // in tiles

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;
};

// The shape that drawables with `masking` show inside or outside of. It is placed and sized as a SpriteView.
// Within a SortGroup it masks only that group.
class SpriteMask : public Component {
 public:
  explicit SpriteMask(Sprite sprite) : sprite(std::move(sprite)) {}

  Sprite sprite;

  void DrawShape(Painter& painter) const;
};

// A blend from top to bottom over its object's box or, with no box, over all that the camera or canvas shows.
class Gradient : public DrawableOf<Gradient> {
 public:
  Gradient(Color top, Color bottom) : top(top), bottom(bottom) {}

  Color top;
  Color bottom;
  // Over a box, in the same draw: copies of this sprite at its own size, shifted by `patternScroll` tiles and
  // laid on `patternStrength` strong.
  Sprite pattern;
  float patternStrength = 1;
  Vec2 patternScroll{0};
  // With no box, the part of the view that the pattern lies over, in the object's space: nowhere if empty.
  Rect patternBox;

  void Draw(Painter& painter) override;
};
