/*
 * Renders the characters of a typeface as signed distance fields with FreeType and packs them into
 * one field. `BakeFont` lets a `Face` draw each character into a string of its own, lays out their
 * sizes, then copies each string to its place. Glyphs, strings, cells and origins share one index
 * throughout. Measures end up in ems, whether they start as font units or as texels.
 */
#include "tools/bake/typeface.h"

#include <fmt/core.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H

#include <algorithm>
#include <memory>

#include "tools/bake/atlas.h"

namespace {

constexpr int kTexelsPerEm = 64;
constexpr int kSpread = 14;  // texels: the widest outline that text can have, and a little more
constexpr std::u32string_view kBeyondAscii = U"\u00a0¡©°±·¿×àáäçèéêíñóö÷úü–—‘’“”•…€−";

void Check(FT_Error error) {
  if (error) throw std::runtime_error(fmt::format("FreeType cannot read it (error {})", error));
}

// Sorted by code point, so the glyphs come out in that order, and the kerning pairs by left
// character, then right.
std::u32string Characters() {
  std::u32string characters(kBeyondAscii);
  for (char32_t character = ' '; character <= '~'; ++character) characters += character;
  std::ranges::sort(characters);
  return characters;
}

class Face {
 public:
  explicit Face(const std::filesystem::path& file) {
    FT_Library library = nullptr;
    Check(FT_Init_FreeType(&library));
    // Handed over before the next check: if the constructor throws, `~Face` does not run, but this
    // finished member is still destroyed.
    library_.reset(library);
    // The spread belongs to the library's renderer, so it must be set before a glyph is rendered.
    Check(FT_Property_Set(library, "sdf", "spread", &kSpread));
    Check(FT_New_Face(library, file.c_str(), 0, &face_));
    Check(FT_Set_Pixel_Sizes(face_, 0, kTexelsPerEm));
  }

  // The descender is negative below the baseline, so subtracting it adds: 1900 and -500 at 2000
  // units per em give 1.2.
  float LineHeight() const { return Ems(face_->ascender - face_->descender); }
  float HeightOf(char32_t character) { return Ems(Load(character, FT_LOAD_NO_SCALE).metrics.horiBearingY); }

  float Kerning(char32_t left, char32_t right) const {
    FT_Vector shift{};
    Check(FT_Get_Kerning(face_, FT_Get_Char_Index(face_, left), FT_Get_Char_Index(face_, right),
                         FT_KERNING_UNSCALED, &shift));
    return Ems(shift.x);
  }

  // Fills `field` with the glyph's texels.
  Baked::Glyph Draw(char32_t character, std::string& field) {
    // Both loads fill the same slot, so the advance is read before the second replaces it.
    Baked::Glyph glyph{character, Ems(Load(character, FT_LOAD_NO_SCALE).metrics.horiAdvance)};
    FT_GlyphSlotRec& slot = Load(character, FT_LOAD_NO_HINTING);
    // A space has no outline: it keeps its advance, and its field stays empty.
    if (slot.outline.n_points == 0) return glyph;
    Check(FT_Render_Glyph(&slot, FT_RENDER_MODE_SDF));
    glyph.texelSize = Vec2i(slot.bitmap.width, slot.bitmap.rows);
    // `bitmap_top` measures up from the baseline to the top row; less the rows, it gives the
    // bottom edge. A top of 60 with 76 rows gives -16, so the bounds run from -0.25 to 0.9375 em.
    const Vec2 corner(slot.bitmap_left, slot.bitmap_top - glyph.texelSize.y);
    glyph.bounds = {corner / float{kTexelsPerEm}, (corner + Vec2(glyph.texelSize)) / float{kTexelsPerEm}};
    // Row by row, because the pitch may be wider than the glyph.
    for (int y = 0; y < glyph.texelSize.y; ++y) {
      field.append(reinterpret_cast<const char*>(slot.bitmap.buffer + y * slot.bitmap.pitch),
                   glyph.texelSize.x);
    }
    return glyph;
  }

 private:
  float Ems(FT_Pos fontUnits) const { return static_cast<float>(fontUnits) / face_->units_per_EM; }

  FT_GlyphSlotRec& Load(char32_t character, FT_Int32 flags) {
    const FT_UInt index = FT_Get_Char_Index(face_, character);
    if (index == 0) throw std::runtime_error(fmt::format("it lacks U+{:04X}", uint32_t{character}));
    Check(FT_Load_Glyph(face_, index, flags));
    return *face_->glyph;
  }

  std::unique_ptr<FT_LibraryRec_, decltype(&FT_Done_FreeType)> library_{nullptr, FT_Done_FreeType};
  FT_Face face_ = nullptr;  // the library owns it
};

}  // namespace

Baked::Font BakeFont(const std::filesystem::path& typeface) {
  Face face(typeface);
  Baked::Font font{.lineHeight = face.LineHeight(),
                   .capHeight = face.HeightOf('H'),
                   .spread = float{kSpread} / kTexelsPerEm};

  const std::u32string characters = Characters();
  std::vector<std::string> fields;
  std::vector<Vec2i> cells;
  for (const char32_t character : characters) {
    font.glyphs.push_back(face.Draw(character, fields.emplace_back()));
    // The extra texel on each axis keeps neighbours apart, and gives even a blank glyph a cell, so
    // the indices still match.
    cells.push_back(font.glyphs.back().texelSize + 1);
    for (const char32_t next : characters) {
      if (const float shift = face.Kerning(character, next)) font.kerning.push_back({character, next, shift});
    }
  }

  const Layout layout = PackRectangles(cells);
  font.fieldSize = layout.size;
  font.field.resize(layout.size.x * layout.size.y);
  for (size_t i = 0; i < fields.size(); ++i) {
    const Vec2i origin = font.glyphs[i].texelOrigin = layout.origins[i];
    const Vec2i size = font.glyphs[i].texelSize;
    for (int y = 0; y < size.y; ++y) {
      fields[i].copy(&font.field[(origin.y + y) * layout.size.x + origin.x], size.x, y * size.x);
    }
  }
  return font;
}
