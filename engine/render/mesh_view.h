#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/painter.h"

// A simple solid about its object's origin, one unit across until the object is scaled. It hides what lies
// behind it among the drawables of its own order and above.
class MeshView : public DrawableOf<MeshView> {
 public:
  enum class Shape {
    Box,
    Quad,      // in the xy plane
    Cylinder,  // along y
    Sphere,
  };

  explicit MeshView(Shape shape, Sprite sprite = Sprite::White());

  Shape shape;
  Sprite sprite;    // over each face
  Vec2 repeats{1};  // of a tile sprite
  Vec2 scroll{0};   // in tiles
  bool lit = true;  // by a fixed sun, high up behind the viewer's left shoulder

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override { return Rect::Around(Vec2(0), Vec2(1)); }

 private:
  std::vector<SolidVertex> vertices_;
};
