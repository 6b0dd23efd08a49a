#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <cstring>

#include "engine/render/sprite.h"

Picture Picture::Cropped(Vec2i corner, Vec2i cropSize) const {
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
  std::string png;
  const auto append = [](void* to, void* bytes, int count) {
    static_cast<std::string*>(to)->append(static_cast<const char*>(bytes), count);
  };
  // Flat art mostly repeats the row above; trying all five filters on every row would triple the time.
  constexpr int kFilterUp = 2;
  stbi_write_force_png_filter = kFilterUp;
  if (pixels.empty() || !stbi_write_png_to_func(append, &png, size.x, size.y, 4, pixels.data(), 0)) {
    throw std::runtime_error("the picture cannot be encoded");
  }
  return png;
}

Picture Picture::FromPng(std::string_view bytes) {
  Picture picture;
  const std::unique_ptr<stbi_uc, decltype(&stbi_image_free)> decoded(
      stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes.data()), Count(bytes), &picture.size.x,
                            &picture.size.y, nullptr, 4),
      stbi_image_free);
  if (!decoded) throw std::runtime_error("not a PNG picture");
  picture.pixels.resize(static_cast<size_t>(picture.size.x) * picture.size.y);
  std::memcpy(picture.pixels.data(), decoded.get(), picture.pixels.size() * 4);
  return picture;
}
