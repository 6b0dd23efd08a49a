#pragma once

#include <span>

#include "engine/render/hole.h"
#include "engine/render/sprite.h"
#include "engine/scene/object.h"

class Painter;
namespace Render {
class Recorder;
}

// Anything that is drawn. Under a Canvas, drawables come in tree order; in the world they sort by layer, then
// order, then depth (far first), then tree order.
class Drawable : public Component {
 public:
  // What the SpriteMasks do to this.
  enum class Masking { None, Inside, Outside };

  Color color;
  int layer = 0;
  int order = 0;
  Masking masking = Masking::None;
  // On an overlay canvas, a promise that it is opaque and fills the screen. Unless a Group fades it or a Mask
  // cuts it, nothing behind it is drawn.
  bool coversScreen = false;
  // With coversScreen, what the screen is cleared to before it: for one that lets something show through.
  virtual Color BehindCover() const { return kClear; }
  // What the upright quads that it draws leave out (sprites, tiles, slices and blends; see
  // Painter::LeaveOut).
  Hole hole;

  // Paints in the object's own space.
  virtual void Draw(Painter& painter) = 0;
  // What it covers, in the object's own space.
  virtual Rect LocalBounds() const { return Owner().Box(); }
  Rect WorldBounds() const;

 protected:
  // Solids are drawn before the flat things of the same order, which they can then hide.
  bool isSolid_ = false;

 private:
  friend class Render::Recorder;
};

// Gives a drawable's setters its own type, so that they chain:
// With<SpriteView>("sky/sun").Order(2).Tint(red).
template <class Self>
class DrawableOf : public Drawable {
 public:
  Self& Order(int value) { return order = value, static_cast<Self&>(*this); }
  Self& Tint(Color value) { return color = value, static_cast<Self&>(*this); }
};

// Fades everything on and under its object as one. In the UI it can also keep the pointer off it.
class Group : public Component {
 public:
  float alpha = 1;
  bool interactable = true;   // false: its buttons still block the pointer but do nothing
  bool blocksPointer = true;  // false: the pointer passes through
};

// Makes everything on and under its object sort as one thing in the world; their own orders count within it.
class SortGroup : public Component {
 public:
  explicit SortGroup(int order = 0) : order(order) {}

  int layer = 0;
  int order;
};
