/*
 * Crops, halves and converts pictures held as rows of 32-bit pixels, going to PNG through
 * PngStream and back through stb_image.
 */
#include <stb/stb_image.h>

#include <cstring>

#include "engine/render/png_stream.h"
#include "engine/render/sprite.h"

Picture Picture::Cropped(Vec2i corner, Vec2i cropSize) const {
  // The far corner is worked out from the corner as given, before clamping, so a 5 x 5 crop at
  // (-2, -2) keeps the 3 x 3 that overlaps. One wholly outside comes out empty.
  const Vec2i from = glm::clamp(corner, Vec2i(0), size);
  Picture cropped{glm::clamp(corner + cropSize, from, size) - from};
  cropped.pixels.reserve(static_cast<size_t>(cropped.size.x) * cropped.size.y);
  for (int y = from.y; y < from.y + cropped.size.y; ++y) {
    const auto row = pixels.begin() + static_cast<size_t>(y) * size.x + from.x;
    cropped.pixels.insert(cropped.pixels.end(), row, row + cropped.size.x);
  }
  return cropped;
}

std::string Picture::ToPng() const {
  PngStream png(size);
  png.Add(pixels);
  return png.Finish();
}

Picture Picture::FromPng(std::string_view bytes) {
  Picture picture;
  // The 4 asks for four channels whatever the file holds, so that each pixel fills one uint32_t.
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), Count(bytes), &picture.size.x,
                            &picture.size.y, nullptr, 4),
      stbi_image_free);
  if (!decoded) throw std::runtime_error("not a PNG picture");
  picture.pixels.resize(static_cast<size_t>(picture.size.x) * picture.size.y);
  std::memcpy(picture.pixels.data(), decoded.get(), picture.pixels.size() * 4);
  return picture;
}

std::vector<uint32_t> HalvedPixels(std::span<const uint32_t> pixels, Vec2i size) {
  // An odd last row or column is left out, 5 x 3 becoming 2 x 1, while a side of 1 stays 1 and has
  // its pixels counted twice.
  const Vec2i half = glm::max(size / 2, 1);
  std::vector<uint32_t> result(static_cast<size_t>(half.x) * half.y);
  for (int y = 0; y < half.y; ++y) {
    const uint32_t* upper = &pixels[static_cast<size_t>(2 * y) * size.x];
    const uint32_t* lower = size.y > 1 ? upper + size.x : upper;
    for (int x = 0; x < half.x; ++x) {
      const int left = 2 * x, right = std::min(left + 1, size.x - 1);
      // Two channels at a time, with room between them for the sum.
      const auto mean = [&](int shift) {
        constexpr uint32_t kMask = 0x00ff00ff, kRounding = 0x00020002;
        // Each channel has 16 bits of room, and its sum is at most 4 * 255 + 2 = 1022. The added 2
        // rounds to nearest: 0, 0, 1 and 1 make 4, which gives 1.
        const uint32_t sum = (upper[left] >> shift & kMask) + (upper[right] >> shift & kMask) +
                             (lower[left] >> shift & kMask) + (lower[right] >> shift & kMask) + kRounding;
        return (sum >> 2 & kMask) << shift;
      };
      result[static_cast<size_t>(y) * half.x + x] = mean(0) | mean(8);
    }
  }
  return result;
}

Picture Picture::Halved() const { return {glm::max(size / 2, 1), HalvedPixels(pixels, size)}; }
