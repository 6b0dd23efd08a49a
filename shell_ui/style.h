#pragma once

#include <string>

#include "engine/render/still.h"
#include "engine/render/text.h"
#include "engine/scene/object.h"
#include "engine/ui/image.h"
#include "engine/ui/touchable.h"
#include "platform/look.h"

// In the world, a level's backdrop sorts below this and its play above, so that the player's own picture can
// come between them.
inline constexpr int kCameraViewOrder = -50;

// Widgets. Each dresses an object that the caller has named and placed, and every button clicks audibly:
//
//   overlay.btnHome = RoundButton(root.Add("btnHome").Anchor(kTopLeft).At(114, -114), "ui/home");

enum class Hue { Green, Yellow, Blue, Red, Grey };

Button& Clickable(Object& object);                                         // draws nothing
Button& RoundButton(Object& object, Sprite glyph, Hue hue = Hue::Yellow);  // 144 wide; no Grey
// Its label is the child "txtLabel". A glyph stands left of it.
Button& TextButton(Object& object, std::string text, Hue hue = Hue::Green, Vec2 size = {540, 160},
                   Sprite glyph = {});
Button& LinkButton(Object& object, std::string text);  // bare text, for "No thanks"
// Switches a TextButton on or off, and greys it out while it is off.
void SetUsable(Button& button, bool usable, Hue hue);

Image& Panel(Object& object, Vec2 size);
Label& Ribbon(Object& object, std::string text, float width = 760);
// A groove with a coloured bar in it; returns the bar, whose `fill` starts at 0.
Image& ProgressBar(Object& object, float width, Color color = kGreen);
// Adds a child that darkens all of `parent` and keeps the pointer off what is behind.
Image& AddDimmer(Object& parent, float alpha = 0.72f);
// The same for a screen over the level or the list that the player must answer first: while it is up, a still
// picture stands in for all under it (see UICanvas).
Still& AddStill(Object& parent, float alpha = 0.72f);
// The same for a screen over live play that is shown and hidden by its object's activity, not by a UICanvas.
Still& AddStillScreen(Object& screen, float alpha = 0.72f);

// How a UICanvas opens and, backwards, closes. They run on unscaled time. Set the pose first.
Object& PopIn(Object& object, float delay = 0);
Object& SlideIn(Object& object, Vec2 from, float delay = 0);  // from that far away
Object& FadeIn(Object& object);                               // its Group or its Drawable

// Keeps an object gently moving about the pose it starts in, on unscaled time. It overwrites only the parts
// that it moves, so tween the others or the parent.
class Idle : public Component {
 public:
  struct Motion {
    float pulse = 0;  // a share of its scale
    Vec2 bob{0};
    float sway = 0;        // degrees
    float spin = 0;        // degrees a second
    float seconds = 1.6f;  // of one swing there and back
    float phase = 0;       // 0..1
  };

  explicit Idle(Motion motion) : motion(motion) {}

  Motion motion;

  void OnStart() override;
  void OnAnimate() override;

 private:
  Vec2 position_{0};
  Vec3 scale_{1};
  float angle_ = 0;
  double time_ = 0;
};
