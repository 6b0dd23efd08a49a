#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace Render {

class Surface;

// A Texture as the driver has it; for a target, also what it takes to draw into it.
struct GlTexture {
  GlTexture(Texture& texture, std::weak_ptr<Surface> surface);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;

  std::weak_ptr<Surface> surface;  // a Sprite may outlive the context
  unsigned name = 0;
  unsigned framebuffer = 0;
  unsigned depthStencil = 0;
};

}  // namespace Render
