#pragma once

#include <cstdint>
#include <vector>

#include "engine/content/bitmap.h"

// Triangles that take in every texel that shows at all, grown by `reach` texels on every side, and as little
// else as the corners allow: a corner is kept only where it keeps out more than `cornerWorth` square texels,
// and there are at most `mostCorners` where that can be done. They may be concave and in several pieces,
// never overlap and meet only at shared corners, so that each pixel is drawn once. Corners are in texels from
// the top left. Empty if it cannot be done.
struct SpriteMesh {
  std::vector<Vec2> corners;
  std::vector<uint16_t> indices;  // three to a triangle
  double area = 0;                // in square texels
};
SpriteMesh MeshCovering(const Baked::Bitmap& bitmap, int reach, double cornerWorth, int mostCorners);
