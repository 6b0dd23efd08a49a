#pragma once

#include <memory>
#include <string>
#include <variant>

#include "engine/content/sheet.h"
#include "engine/render/sprite.h"

namespace Render {

struct GlTexture;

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
