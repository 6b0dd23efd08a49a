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
  // Whether it shows its sprite at its own size, unflipped, blended as usual, and with no mask or hole: so
  // that Draw comes to Painter::Quad(sprite, color).
  bool IsPlain() const {
    return !(flipX | flipY | additive | tiled) && masking == Masking::None && !hole &&
           Owner().Size() == Vec2(0);
  }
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
  // A part of it seen through a tinted glass, in the object's space and upright in the view: drawn over it,
  // `wash` laid on its colours at `wash.a` and `washedPattern` in the pattern's place, which is the pattern
  // so washed (or the pattern itself, where none is given, as a white one is). The pane is opaque and hides
  // the blend behind it, so that the view is filled once where a glass over the blend would fill it twice.
  // It lies within `patternBox` where there is one. Nowhere if empty.
  Rect pane;
  Color wash = kClear;
  Sprite washedPattern;

  void Draw(Painter& painter) override;
};
