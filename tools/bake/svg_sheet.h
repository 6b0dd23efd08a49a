#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/content/sheet.h"

// A sprite that has been drawn but has no place on a page yet.
struct DrawnSprite {
  Baked::Sprite sprite;
  Baked::Bitmap bitmap;
  bool isTile = false;
  std::string pageGroup;  // packed only with the sprites of the same group, on pages of their own
};

// Draws each group directly under the root as the sprite "<stem>/<id>" (docs/ART.md has the conventions).
// Throws std::runtime_error, which names the id at fault.
std::vector<DrawnSprite> DrawSprites(std::string_view stem, std::string_view svg);
