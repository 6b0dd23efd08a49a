#pragma once

#include <vector>

#include "engine/content/bitmap.h"

// The outer edge of the largest shape that is at least half opaque, as a polygon that strays from it by
// `tolerance` texels at most. In texels from the top left, counter-clockwise as seen.
std::vector<Vec2> TraceOutline(const Baked::Bitmap& bitmap, float tolerance);
