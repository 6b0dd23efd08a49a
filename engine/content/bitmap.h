#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace Baked {

// Premultiplied pixels with the bytes R, G, B, A, in rows from the top.
struct Bitmap {
  Bitmap() = default;
  explicit Bitmap(Vec2i size) : size(size), pixels(static_cast<size_t>(size.x) * size.y) {}

  uint32_t& At(int x, int y) { return pixels[static_cast<size_t>(y) * size.x + x]; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * size.x + x]; }
  int AlphaAt(int x, int y) const { return At(x, y) >> 24; }

  Vec2i size{0};
  std::vector<uint32_t> pixels;
};

// A bitmap packed without loss by a scheme made for flat art: it is nearly all runs, which unpack at the
// speed of a copy, several times faster than PNG.
struct PackedBitmap {
  static PackedBitmap Of(const Bitmap& bitmap);
  Bitmap Unpack() const;  // throws std::runtime_error

  Vec2i size{0};
  std::vector<uint32_t> palette;  // commonest first
  std::string codes;              // deflated
};

}  // namespace Baked
