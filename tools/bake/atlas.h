#pragma once

#include <span>
#include <vector>

#include "engine/content/sheet.h"
#include "tools/bake/svg_sheet.h"

inline constexpr int kLargestPage = 4096;
inline constexpr int kLargestSprite = kLargestPage - 8;  // leaves room for padding

struct Layout {
  Vec2i size{0};
  std::vector<Vec2i> origins;  // x is -1 for a rectangle that did not fit
};

// Lays rectangles out on the smallest page it can find, or as many as fit on the largest.
Layout PackRectangles(std::span<const Vec2i> sizes);

// Gives each tile a page of its own and packs the rest on as few as will hold them.
Baked::Sheet PackSheet(std::vector<DrawnSprite> sprites);
