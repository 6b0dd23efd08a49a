#pragma once

#include "engine/scene/object.h"

// The root of a tree of UI, which is drawn and hit in tree order. A Canvas under another one is sorted by its
// own order, and otherwise goes with its parent.
class Canvas : public Component {
 public:
  enum class Mode {
    Overlay,  // its box is the Screen, with the origin in the middle; drawn over every camera
    Camera,   // the same box, scaled to fill the main camera's view; sorted among the sprites
    World,    // placed, sized and scaled as any object; sorted among the sprites
  };

  explicit Canvas(int order = 0, Mode mode = Mode::Overlay) : order(order), mode(mode) {}

  int layer = 0;
  int order;
  Mode mode;
};

// Cuts everything under its object, for the eye and for the pointer, to the object's box or, with
// `toImage`, to the shape of the Image on it.
class Mask : public Component {
 public:
  explicit Mask(bool toImage = false) : toImage(toImage) {}

  bool toImage;
};
