#pragma once

#include <algorithm>
#include <bit>
#include <memory>
#include <string>
#include <variant>

#include "engine/content/sheet.h"
#include "engine/render/sprite.h"

namespace Render {

struct GlTexture;

// How the driver filters what is drawn small: a page of a sheet and a picture get this many levels, each half
// the one before it (a texel the mean of four); a sprite's lookup adds this bias to the level it would read.
inline constexpr int kPageLevels = 3;  // as many as the padding between a page's sprites allows
inline constexpr int kPictureLevels = 2;
inline constexpr float kSpriteLevelBias = -0.6f;

// Where a texture's pixels come from. Nothing is unpacked or uploaded until it is first drawn.
struct Texture : std::enable_shared_from_this<Texture> {
  struct DistanceField {
    std::string texels;
  };
  struct Target {
    bool isCopy;  // of the screen, which nothing draws into, so it has no depth or stencil; false in a Target
                  // made by default
  };

  using Source = std::variant<Target, Baked::Page, Picture, DistanceField>;

  Texture(Vec2i size = Vec2i(0)) : size(size) {}  // a Target
  Texture(Vec2i size, Source source) : size(size), source(std::move(source)) {}

  Vec2i size;
  Source source;
  std::shared_ptr<GlTexture> uploaded;

  bool Repeats() const {
    const auto* page = std::get_if<Baked::Page>(&source);
    return page && page->repeats;
  }
  // How many levels it has when drawn small: a repeating page all of them, and blends the two nearest, so
  // that no step between them shows as it runs into the distance; the rest read the nearest level alone.
  int LevelsWhenSmall() const {
    const int most = std::bit_width(static_cast<unsigned>(std::max(size.x, size.y)));
    if (Repeats()) return most;
    if (std::holds_alternative<Baked::Page>(source)) return std::min(kPageLevels, most);
    if (std::holds_alternative<Picture>(source)) return std::min(kPictureLevels, most);
    return 1;
  }
};

// Opaque black, as a frame that was never drawn reads back.
Picture Blank(Vec2i size);

}  // namespace Render

struct Sprite::Data {
  Baked::Sprite frame;
  std::shared_ptr<Render::Texture> texture;  // none for plain white
  Rect uv;                                   // at the bottom left and the top right of the frame's bounds
  Rect worldBounds;
};
