#pragma once

#include <vector>

#include "engine/base/json.h"
#include "engine/render/drawable.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_view.h"
#include "engine/scene/ref.h"

namespace Pelquin {

// A beam of light: a convex outline in its object's units, of `color`, `color.a` strong, whose edge fades
// out over `soft` units across it.
struct LightShape {
  std::vector<Vec2> points;
  Color color = kWhite.WithAlpha(0.2f);
  float soft = 8;
  JSON_FIELDS(points, color, soft)
};

// A light drawn over what lies behind it.
class Light : public DrawableOf<Light> {
 public:
  explicit Light(LightShape shape);

  // Its outline, anticlockwise, in its object's units.
  const LightShape& Shape() const { return shape_; }

  void Draw(Painter& painter) override;

 private:
  LightShape shape_;
  std::vector<Vertex> vertices_;
  std::vector<uint16_t> indices_;
};

// The sky of a Gradient with lights laid on it, in the same draw: the blend, its pattern and the lights over
// them are worked out at the corners of the pieces that the lights' edges cut the view into, so that the view
// is filled once for all. The Gradient and the lights are switched off while this draws them. It stands on
// the Gradient's object, which has no box, and nothing may be drawn between the sky and the lights. Under a
// perspective, the sky is drawn without them.
class LitSky : public DrawableOf<LitSky> {
 public:
  explicit LitSky(Gradient& sky) : sky_(sky) {}

  // Laid on in the order given, each over those before it.
  void Add(Light& light);

  void OnEnable() override;
  void OnDisable() override;
  void Draw(Painter& painter) override;

 private:
  // A light's outline in the sky's units, and half its soft edge.
  struct Placed {
    std::vector<Vec2> points;
    Color color;
    float halfSoft;
  };

  void SwitchOthers(bool enabled);
  // The corner of a piece at `point`: its blend with the pattern and the lights laid on.
  void AddCorner(Painter& painter, Vec2 point, bool patterned);

  Ref<Gradient> sky_;
  std::vector<Ref<Light>> lights_;
  // This frame's.
  std::vector<Placed> placed_;
  std::vector<Vertex> vertices_;
  std::vector<float> strengths_;
  std::vector<uint16_t> indices_;
  Rect patternUv_;
  Vec2 patternOrigin_{0};  // in tiles, at the pieces' first corner
};

}  // namespace Pelquin
