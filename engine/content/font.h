#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/base/math.h"

namespace Baked {

// Lengths are in ems: multiply by the font size. Positions are from the pen on the baseline, with y up.
struct Glyph {
  char32_t character = 0;
  float advance = 0;
  Rect bounds;           // of its texels, the spread included; empty for a space
  Vec2i texelOrigin{0};  // its top left corner in the field
  Vec2i texelSize{0};
};

struct KerningPair {
  char32_t left = 0, right = 0;
  float shift = 0;
};

// The game's one typeface, as a distance field.
struct Font {
  static constexpr std::string_view kFile = "_text.font";

  static Font Decode(std::string_view file);  // throws std::runtime_error
  std::string Encode() const;

  const Glyph& GlyphOf(char32_t character) const;  // '?' for one that the font lacks
  float Kerning(char32_t left, char32_t right) const;

  float lineHeight = 0;
  float capHeight = 0;
  float spread = 0;           // a texel is 128 on the outline, 255 this far inside it and 0 this far outside
  std::vector<Glyph> glyphs;  // by character
  std::vector<KerningPair> kerning;  // by left, then right
  Vec2i fieldSize{0};
  std::string field;  // a byte a texel, in rows from the top
};

}  // namespace Baked
