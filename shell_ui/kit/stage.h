#pragma once

#include <string>
#include <vector>

#include "engine/render/sprite_view.h"
#include "engine/render/sunburst.h"
#include "shell_ui/kit/light.h"

namespace Pelquin {

// Turns the pixels that art is drawn in (from the middle of a 1080 x 1920 screen, y up) into world units.
//
//   constexpr Pixels px{5};  // for a camera of size 5
//   stage.Add("knife").At(px(0, 300));
struct Pixels {
  float cameraSize = 14;

  constexpr float operator()(float length) const { return length * cameraSize / 960; }
  constexpr Vec2 operator()(float x, float y) const { return {(*this)(x), (*this)(y)}; }
  constexpr Vec2 operator()(Vec2 point) const { return (*this)(point.x, point.y); }
};

// Gives the main camera a size and a place, and the shell's back when this is destroyed, however the game has
// moved it meanwhile. The size is the half height of a 9:16 screen; a taller one sees more above and below,
// so that the world's width always fills the screen and the world itself keeps its scale, its forces and its
// distances.
class CameraSize : public Component {
 public:
  static constexpr float kShell = 14;
  static constexpr Vec3 kShellPlace{0, 0, -10};

  explicit CameraSize(float size, Vec2 at = Vec2(0)) : size_(size), at_(at) {}

  // How much more than a 9:16 screen's height the camera sees: 1 there, 1.25 at 1080 x 2400.
  static float Stretch();
  // For a game whose view changes while it runs, as a level that needs more room.
  void SetSize(float size);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  void Fit();

  float size_;
  Vec2 at_;
};

// A root for a game's world, laid out for 9:16. The camera fits it to the screen.
Object& AddStage(Object& scene, std::string name);

// A piece of scenery. Lengths are in pixels.
struct Prop {
  Sprite sprite;
  Vec2 at{0};
  float scale = 1;
  Vec2 size{0};  // if given, the sprite is stretched over it, or repeated if `tiled`
  bool tiled = false;
  bool flip = false;
  float angle = 0;
  Color tint;
  int order = -100;  // behind the device camera's picture
  // It moves to and fro by this much, in `seconds` each way.
  Vec2 drift{0};
  float sway = 0;  // degrees
  float seconds = 3;
  // For a sunburst, its beams in the sheet's units, which are drawn alone rather than the sprite's whole
  // square.
  std::optional<Beams> beams;
  // For a beam of light, its outline in pixels about `at`, drawn in place of a sprite. Lights behind all the
  // other props are laid on the sky.
  std::optional<LightShape> light;
  JSON_FIELDS(sprite, at, scale, size, tiled, flip, angle, tint, order, drift, sway, seconds, beams, light)
};

// The place that a level is set in: a sky from top to bottom, and props from back to front.
struct Backdrop {
  Color top;
  Color bottom;
  std::vector<Prop> props;
  JSON_FIELDS(top, bottom, props)
};

// Props come out at the size they were drawn, whatever camera their sheet was drawn for.
Object& AddProp(Object& parent, const Prop& prop, Pixels px);
Object& AddBackdrop(Object& stage, const Backdrop& backdrop, Pixels px);

}  // namespace Pelquin
