#include "engine/render/gl_texture.h"

#include <GLES3/gl3.h>

#include <bit>

namespace Render {
namespace {

// Gives the number of levels that it made, which is fewer for a tiny texture.
int Allocate(GLenum format, Vec2i size, int levels) {
  levels = std::min<int>(levels, std::bit_width(static_cast<unsigned>(std::max(size.x, size.y))));
  glTexStorage2D(GL_TEXTURE_2D, levels, format, size.x, size.y);
  return levels;
}

void Sample(GLenum minification, GLenum wrap = GL_CLAMP_TO_EDGE) {
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minification);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
}

// Fills the rows from `top` on in `level` and the smaller ones. Left to glGenerateMipmap, a software driver
// stalls for some 50 ms at a time to compile shaders for it.
void FillLevels(std::span<const uint32_t> pixels, Vec2i size, int top, int levels, int level = 0) {
  glTexSubImage2D(GL_TEXTURE_2D, level, 0, top, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
  if (level + 1 == levels) return;
  FillLevels(HalvedPixels(pixels, size), glm::max(size / 2, 1), top / 2, levels, level + 1);
}

// Gives whether the texture has more levels than one.
bool Upload(const Baked::Page& page, Vec2i size, bool withMipmaps) {
  constexpr int kAllLevels = 16;
  constexpr int kBandHeight = 32;
  const int levels = Allocate(GL_RGBA8, size, page.repeats ? kAllLevels : withMipmaps ? kPageLevels : 1);
  page.bitmap.UnpackInBands(page.repeats ? size.y : kBandHeight,
                            [&](int top, std::span<const uint32_t> band) {
                              FillLevels(band, {size.x, Count(band) / size.x}, top, levels);
                            });
  // A tile may run into the distance, where a step between levels would show.
  if (page.repeats) {
    Sample(GL_LINEAR_MIPMAP_LINEAR, GL_REPEAT);
  } else {
    Sample(levels > 1 ? GL_LINEAR_MIPMAP_NEAREST : GL_LINEAR);
  }
  return levels > 1;
}

// Leaves the picture without its pixels.
bool Upload(Picture& picture, Vec2i size, bool) {
  std::vector<uint32_t> pixels = std::move(picture.pixels);
  pixels.resize(static_cast<size_t>(size.x) * size.y);
  for (uint32_t& pixel : pixels) {
    const uint32_t alpha = pixel >> 24;
    if (alpha == 255) continue;
    const auto premultiplied = [&](int shift) { return (pixel >> shift & 255) * alpha / 255 << shift; };
    pixel = premultiplied(0) | premultiplied(8) | premultiplied(16) | alpha << 24;
  }
  const int levels = Allocate(GL_RGBA8, size, kPictureLevels);
  FillLevels(pixels, size, 0, levels);
  Sample(GL_LINEAR_MIPMAP_NEAREST);
  return levels > 1;
}

bool Upload(const Texture::DistanceField& field, Vec2i size, bool) {
  Allocate(GL_R8, size, 1);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, size.x, size.y, GL_RED, GL_UNSIGNED_BYTE, field.texels.data());
  Sample(GL_LINEAR);
  return false;
}

bool Upload(Texture::Target, Vec2i size, bool) {
  Allocate(GL_RGBA8, size, 1);
  Sample(GL_LINEAR);
  return false;
}

}  // namespace

GlTexture::GlTexture(Texture& texture, std::weak_ptr<Surface> surface, bool withMipmaps)
    : surface(std::move(surface)) {
  glGenTextures(1, &name);
  glBindTexture(GL_TEXTURE_2D, name);
  hasMipmaps =
      std::visit([&](auto& source) { return Upload(source, texture.size, withMipmaps); }, texture.source);
  const auto* target = std::get_if<Texture::Target>(&texture.source);
  if (!target) return;

  glGenFramebuffers(1, &framebuffer);
  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, name, 0);
  if (!target->isCopy) {
    glGenRenderbuffers(1, &depthStencil);
    glBindRenderbuffer(GL_RENDERBUFFER, depthStencil);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, texture.size.x, texture.size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depthStencil);
  }
  constexpr GLfloat kNothing[4] = {};
  glClearBufferfv(GL_COLOR, 0, kNothing);
}

GlTexture::~GlTexture() {
  if (surface.expired()) return;
  glDeleteFramebuffers(1, &framebuffer);
  glDeleteRenderbuffers(1, &depthStencil);
  glDeleteTextures(1, &name);
}

}  // namespace Render
