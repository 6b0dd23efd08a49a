#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"
#include "engine/content/bitmap.h"

namespace Baked {

// The widths of a nine-slice sprite's borders, in sheet pixels. All zero for any other sprite.
struct Borders {
  float left = 0, top = 0, right = 0, bottom = 0;

  bool operator==(const Borders&) const = default;
};

// One group of an SVG sheet. Sheet pixels are the SVG's units, measured here from the pivot with y up.
struct Sprite {
  std::string address;  // "tooth/crack"
  int page = 0;
  Vec2i texelOrigin{0};  // its top left corner on the page
  Vec2i texelSize{0};
  Rect bounds;              // what those texels cover, in sheet pixels
  float pixelsPerUnit = 1;  // sheet pixels to the world unit
  Borders borders;
  std::vector<Vec2> outline;  // the silhouette in sheet pixels, counter-clockwise; empty unless asked for
  Rect opaque;  // a box within `bounds` that is wholly opaque, or an empty one; all of a tile opaque
                // throughout
  // Of a nine-slice sprite, a bit for each slice that is wholly clear, even where filtering reads beyond it:
  // bit 3 * row + column, rows from the bottom, columns from the left.
  uint16_t clearSlices = 0;
  // Of a large sprite that is not sliced, triangles that take in every texel from which filtering can read
  // any colour, at any of the page's levels, and leave out most of what is clear. The corners are shares of
  // `bounds`, 0 to 1 from the bottom left; three indices make a triangle, and no two triangles overlap.
  // Empty: it is drawn as its box.
  std::vector<Vec2> meshCorners;
  std::vector<uint16_t> meshIndices;
};

// A sprite lies on its page in a cell of its own, which starts and ends on a multiple of kCellGrid texels,
// with its texels kEdgeRepeats in from the cell's start and its edge texels repeated out to the cell's ends,
// so that filtering never reaches a neighbour, even with the page halved twice.
inline constexpr int kEdgeRepeats = 2;
inline constexpr int kCellGrid = 4;
inline Vec2i CellSizeOf(Vec2i spriteSize) {
  return (spriteSize + 2 * kEdgeRepeats + kCellGrid - 1) / kCellGrid * kCellGrid;
}

// One texture.
struct Page {
  PackedBitmap bitmap;
  bool repeats = false;  // holds a single tile, edge to edge
};

struct Sheet {
  static std::string FileOf(std::string_view spriteAddress);  // "tooth.sheet" for "tooth/crack"
  static Sheet Decode(std::string_view file);                 // throws std::runtime_error
  std::string Encode() const;

  std::vector<Sprite> sprites;
  std::vector<Page> pages;
};

}  // namespace Baked
