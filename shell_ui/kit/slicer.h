#pragma once

#include <vector>

#include "engine/physics/collider.h"
#include "engine/render/line.h"

namespace Pelquin {

// Something that a knife can cut: a picture drawn over its outline by the Shape on the same object, a
// PolygonCollider of that outline, and a mass. Every piece of a cut is one of these again.
class Sliceable : public Component {
 public:
  float mass = 1;  // kilograms, of this piece alone
  // A band of this colour, `fleshWidth` wide, lines each new cut edge just inside the outline.
  Color flesh = kWhite;
  float fleshWidth = 0;

  // Square world units.
  float Area() const;
};

struct SlicePiece {
  Ref<Sliceable> piece;
  float area = 0;  // square world units
  float mass = 0;
};

// What one cut left. Left is left of the line as it runs from its first point to its second: the pieces on
// the left of a line that runs up, those above one that runs to the right. Each side lists its largest piece
// first.
struct Slices {
  std::vector<SlicePiece> left;
  std::vector<SlicePiece> right;

  // A line that misses leaves the item whole on one side, untouched, and nothing on the other.
  bool IsCut() const { return !left.empty() && !right.empty(); }
  static float Mass(const std::vector<SlicePiece>& side);
  static float Area(const std::vector<SlicePiece>& side);
  // Where the side's area is centred, in the world.
  static Vec2 Centre(const std::vector<SlicePiece>& side);
};

// Cuts the item along the endless line through two world points. Each piece is a new object beside the item,
// with its part of the picture, a collider of its own outline, the item's Body settings if it has a Body, and
// the share of the mass that its area is of the item's. The item itself is destroyed, unless the line missed.
Slices Slice(Sliceable& item, Vec2 from, Vec2 to);

}  // namespace Pelquin
