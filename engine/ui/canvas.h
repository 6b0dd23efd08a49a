#pragma once

#include "engine/scene/object.h"

class Image;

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

  // The outermost canvas here or above, whose mode holds for all under it.
  const Canvas& Root() const;

  // For the frame loop: brings every canvas into line with the Screen and the main camera.
  static void FitAll();

  void OnAttach() override;
  void OnEnable() override { Fit(); }

 private:
  void Fit();
};

// Cuts everything under its object to the object's box or, with `toImage`, to the shape of the Image on it.
// The pointer is cut to the box either way.
class Mask : public Component {
 public:
  explicit Mask(bool toImage = false) : toImage(toImage) {}

  bool toImage;
  bool inverted = false;  // shows what lies outside instead, and leaves the pointer alone
  Ref<Image> shape;       // stands in for the Image here, so that the shape can move on its own
  // False where what it holds keeps to the shape by itself, as Painter::LeaveOut does: the shape then only
  // tells the renderer where what lies behind shows, and costs no stencil.
  bool stamps = true;
};
