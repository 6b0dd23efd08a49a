#pragma once

#include <vector>

#include "engine/render/drawable.h"
#include "engine/render/painter.h"

// A sprite of twelve beams about its middle, drawn over its object's box as the beams and the hub that joins
// them: the sprite's square is mostly empty between the beams, so that drawing it whole would fill more than
// twice their area. In the sheet's pixels the beams are 52 wide at their ends, 198 from the middle and 30
// degrees apart.
class Sunburst : public DrawableOf<Sunburst> {
 public:
  explicit Sunburst(Sprite sprite);

  void Draw(Painter& painter) override;

 private:
  Sprite sprite_;
  std::vector<Vec2> points_;  // in the sheet's pixels
  std::vector<uint16_t> indices_;
  std::vector<Vertex> vertices_;
};
