#pragma once

#include "engine/base/per_run.h"
#include "engine/content/baked.h"
#include "engine/content/font.h"
#include "engine/render/texture.h"

namespace Render {

// The baked font, loaded once a run.
struct Typeface {
  static const Typeface& Get() { return PerRun<Typeface>(); }

  // The field's value at that many ems outside a glyph.
  float EdgeAt(float ems) const { return std::max(0.5f - 0.5f * ems / font.spread, 0.08f); }
  // How far outside a glyph, in ems, a quad whose edge is EdgeAt(ems) can show anything, drawn at
  // `pixelsPerEm`: its edge's half pixel of blending, which the field's slope over a pixel may stretch to
  // nearly one, and the texel and a half about a point that filtering reads the field from.
  float ReachAt(float ems, float pixelsPerEm) const {
    return std::min(ems, (0.5f - 0.08f) * 2 * font.spread) + 0.75f / pixelsPerEm + 1.5f / texelsPerEm;
  }

  Baked::Font font = Baked::Load(Baked::Font::kFile, Baked::Font::Decode);
  std::shared_ptr<Texture> texture =
      std::make_shared<Texture>(Texture{font.fieldSize, Texture::DistanceField{std::move(font.field)}});
  float texelsPerEm = TexelsPerEmOf(font);

 private:
  static float TexelsPerEmOf(const Baked::Font& font) {
    for (const Baked::Glyph& glyph : font.glyphs) {
      if (glyph.texelSize.x > 0) return glyph.texelSize.x / glyph.bounds.Size().x;
    }
    return 1;
  }
};

}  // namespace Render
