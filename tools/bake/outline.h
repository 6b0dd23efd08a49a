#pragma once

#include <vector>

#include "engine/content/bitmap.h"

// The outer edge of the largest shape that is at least half opaque, as a polygon that strays from it by
// `tolerance` texels at most. In texels from the top left, counter-clockwise as seen.
std::vector<Vec2> TraceOutline(const Baked::Bitmap& bitmap, float tolerance);

// The largest upright box of texels that are wholly opaque, less `inset` texels at each side within the
// bitmap, so that filtering at its edge reads nothing that is not. A side on the bitmap's edge keeps its
// texels, since the page repeats them outwards. Empty (min == max) if there is none.
struct OpaqueBox {
  Vec2i min{0}, max{0};
};
OpaqueBox LargestOpaqueBox(const Baked::Bitmap& bitmap, int inset);
// The same, of the boxes that reach across all the columns that hold any wholly opaque texel: the tallest
// band, so that the same sprites laid side by side, as bricks in a row, hide as one.
OpaqueBox WidestOpaqueBox(const Baked::Bitmap& bitmap, int inset);

// Whether no texel within `margin` of the box, which is in texels from the top left, shows at all.
bool IsClear(const Baked::Bitmap& bitmap, OpaqueBox box, int margin);
