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

  Baked::Font font = Baked::Load(Baked::Font::kFile, Baked::Font::Decode);
  std::shared_ptr<Texture> texture =
      std::make_shared<Texture>(Texture{font.fieldSize, Texture::DistanceField{std::move(font.field)}});
};

}  // namespace Render
