#pragma once

#include "engine/render/drawable.h"

// A dimmer over the whole screen that can stand in for all that lies under it. Given a still picture of that,
// it draws the picture dimmed by its own colour in one layer, and so long as it is the frontmost thing that
// covers the screen, nothing under it is drawn. Without one, or when something fades or cuts it, it is a
// plain dimmer. `color` is the dimmer's, alpha included, and may be faded like any other.
class Still : public DrawableOf<Still> {
 public:
  explicit Still(Color dim) { color = dim; }

  // Whether its picture holds what is marked NotInStill too: for a screen over live play, such as a choice
  // before it, under which the HUD stays, rather than one that ends play.
  bool isOverPlay = false;

  // A picture of the whole screen, as Renderer::CaptureGame takes it; an empty one goes back to plain.
  void Show(Sprite picture);
  const Sprite& Picture() const { return picture_; }

  void OnDisable() override { Show({}); }
  void Draw(Painter& painter) override;
  Color BehindCover() const override { return color.WithAlpha(1); }

 private:
  Sprite picture_;
};

// Tints its object's drawable, drawn over a Still's picture, each frame as the Still's dimmer would dim it
// from over it: for what moves and so cannot be in the picture, such as a burst as the screen opens. Exact
// for white, close for the rest; the drawable's own colour is lost.
class UnderStill : public Component {
 public:
  explicit UnderStill(Still& still) : still_(still) {}

  void OnCreate() override { Tint(); }
  void OnLateFrame() override { Tint(); }

 private:
  void Tint();

  Ref<Still> still_;
};

// Leaves its object and all under it out of the pictures that Stills show, as a level's HUD is.
class NotInStill : public Component {};
