#pragma once

#include <cstdint>
#include <functional>
#include <span>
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

  // Hands over `bandHeight` rows at a time, from the top, in one small buffer: touching fresh memory for a
  // whole atlas would take longer than unpacking it. Both throw std::runtime_error.
  void UnpackInBands(int bandHeight,
                     const std::function<void(int top, std::span<const uint32_t>)>& take) const;
  Bitmap Unpack() const;

  Vec2i size{0};
  std::vector<uint32_t> palette;  // commonest first
  std::string codes;              // deflated
};

}  // namespace Baked
