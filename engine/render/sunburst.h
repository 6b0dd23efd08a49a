#pragma once

#include <array>
#include <initializer_list>
#include <vector>

#include "engine/base/json.h"
#include "engine/render/drawable.h"
#include "engine/render/painter.h"
#include "engine/render/sprite_view.h"
#include "engine/scene/ref.h"

// The beams of a sunburst sprite, in its sheet's pixels (the units it is drawn in, whatever it is baked at):
// `count` narrow triangles spread evenly about its pivot, the first pointing up, each `halfWidth` to either
// side at `reach` from the middle, where it ends.
struct Beams {
  int count = 12;
  float reach = 198;
  float halfWidth = 26;
  JSON_FIELDS(count, reach, halfWidth)
};

// A sunburst sprite, drawn over its object's box or, with none, at its own size, as its beams and the hub
// that joins them: its square is mostly empty between the beams, so that drawing it whole would fill more
// than twice their area.
class Sunburst : public DrawableOf<Sunburst> {
 public:
  explicit Sunburst(Sprite sprite, Beams beams = {});

  // Lays the beams, which must be white, on the plain blend of `sky` in the same draw: the sky is drawn
  // here, `color.a` of the beams over it, and its Gradient is switched off meanwhile, so that the view is
  // filled once for both. The sky must fill its box or, without one, the view, and nothing may be drawn
  // between the two. Null: the beams alone.
  void LayOn(Gradient* sky);
  // For beams laid on a sky: scenery that the same camera draws in front of them, faded by nothing, such as
  // a stage's curtains. Where the opaque part of a plain sprite among it hides all of the view beyond one of
  // its sides, the sky and the beams leave that part out.
  void SetInFront(std::vector<Ref<SpriteView>> scenery) { inFront_ = std::move(scenery); }

  // Leaves out the middle of the beams within `radius` of the pivot, in the sheet's pixels, which something
  // opaque drawn over them hides, such as a badge. Not for beams laid on a sky.
  void CoverMiddle(float radius);

  void OnEnable() override;
  void OnDisable() override;
  void Draw(Painter& painter) override;

 private:
  // A point of the outline and how strongly the beams lie over it there.
  struct Corner {
    Vec2 point;  // in the sheet's pixels
    float strength;
  };

  void Shape(float covered);
  Rect BoxOf(const Painter& painter) const;  // in its object's space
  // Of the beam `index`, the point `along` its middle and `side` (-1 or 1) of its edges.
  Vec2 BeamEdge(int index, float along, float side) const;
  void DrawBeams(Painter& painter);
  void DrawOnSky(Painter& painter);
  // Adds the part of the convex outline that lies within `within`, a convex outline too, as a fan.
  void AddClipped(std::initializer_list<Corner> corners, const std::vector<Vec2>& within);

  Sprite sprite_;
  Beams beams_;
  float hub_ = 0, end_ = 0, slope_ = 0, behind_ = 0;
  std::vector<Vec2> axes_;    // of each beam, from the pivot outwards
  std::vector<Vec2> points_;  // in the sheet's pixels
  std::vector<uint16_t> indices_;
  std::vector<Vertex> vertices_;
  Ref<Gradient> sky_;
  std::vector<Ref<SpriteView>> inFront_;
  std::vector<std::array<Vec2, 4>> covers_;  // their opaque parts this frame, in the sheet's pixels
  // On the sky: what is drawn this frame, in the sheet's pixels.
  std::vector<Corner> corners_;
  std::vector<float> strengths_;
  std::vector<uint16_t> fan_;
  std::vector<Corner> outline_;  // AddClipped's, kept for its memory
};
