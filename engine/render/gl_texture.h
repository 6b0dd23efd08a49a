#pragma once

#include <memory>

#include "engine/render/texture.h"

namespace Render {

class Surface;

// A Texture as the driver has it; for a target, also what it takes to draw into it.
struct GlTexture {
  // A page of a sheet gets its smaller levels only `withMipmaps`, since most pages are never drawn small and
  // the levels add a third to what a page costs; any other texture gets what it always needs.
  GlTexture(Texture& texture, std::weak_ptr<Surface> surface, bool withMipmaps);
  ~GlTexture();
  GlTexture(const GlTexture&) = delete;

  std::weak_ptr<Surface> surface;  // a Sprite may outlive the context
  unsigned name = 0;
  unsigned framebuffer = 0;
  unsigned depthStencil = 0;
  bool hasMipmaps = false;
};

}  // namespace Render
