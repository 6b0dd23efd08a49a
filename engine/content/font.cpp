/*
 * Stores the font as a sealed byte string with its distance field deflated, and looks up glyphs
 * and kerning by binary search. The searches need both tables in the order that font.h states, as
 * Decode does not sort them.
 */
#include "engine/content/font.h"

#include <algorithm>

#include "engine/content/bytes.h"

namespace Baked {
namespace {

constexpr std::string_view kTag = "pelquin font 1\n";

}  // namespace

std::string Font::Encode() const {
  ByteWriter out;
  out.Put(lineHeight);
  out.Put(capHeight);
  out.Put(spread);
  out.PutArray(glyphs);
  out.PutArray(kerning);
  out.Put(fieldSize);
  out.PutText(Deflate(field));
  return out.Seal(kTag);
}

Font Font::Decode(std::string_view file) {
  ByteReader in(file, kTag);
  // Braced initialisers run from left to right, so this list is also the reading order and must
  // match Encode.
  return {.lineHeight = in.Get<float>(),
          .capHeight = in.Get<float>(),
          .spread = in.Get<float>(),
          .glyphs = in.GetArray<Glyph>(),
          .kerning = in.GetArray<KerningPair>(),
          .fieldSize = in.Get<Vec2i>(),
          .field = Inflate(in.GetText())};
}

// The fallback is dereferenced without a look at the end, so `glyphs` must hold '?'.
const Glyph& Font::GlyphOf(char32_t character) const {
  const auto atOrAfter = [&](char32_t c) {
    return std::ranges::lower_bound(glyphs, c, {}, &Glyph::character);
  };
  const auto found = atOrAfter(character);
  return found != glyphs.end() && found->character == character ? *found : *atOrAfter('?');
}

float Font::Kerning(char32_t left, char32_t right) const {
  const auto keyOf = [](const KerningPair& pair) { return std::pair(pair.left, pair.right); };
  const std::pair key(left, right);
  const auto found = std::ranges::lower_bound(kerning, key, {}, keyOf);
  // A pair that is not in the table has no shift.
  return found != kerning.end() && keyOf(*found) == key ? found->shift : 0;
}

}  // namespace Baked
