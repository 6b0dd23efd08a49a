#include "engine/render/text.h"

#include <bit>
#include <charconv>
#include <optional>

#include "engine/render/painter.h"
#include "engine/render/typeface.h"

namespace {

constexpr float kLineSpacing = 1.15f;  // ems

// Lengths are in ems.
struct Letter {
  const Baked::Glyph* glyph;
  float kerning;  // against the letter before, when they share a line
  bool endsLine;
  std::optional<Color> color;

  bool IsSpace() const { return glyph->character == ' '; }
};

struct TextLine {
  std::span<const Letter> letters;
  float width;
};

char32_t TakeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  const size_t length = std::clamp<size_t>(std::countl_one(lead), 1, text.size());
  char32_t character = lead < 0x80 ? lead : lead & (0x7f >> length);
  for (size_t i = 1; i < length; ++i) character = character << 6 | (text[i] & 0x3f);
  text.remove_prefix(length);
  return character;
}

// Takes an opening or closing tag off the text and applies it; anything else is left to be shown.
bool TakeTag(std::string_view& text, std::vector<Color>& colors) {
  constexpr std::string_view kOpening = "<color=#", kClosing = "</color>";
  if (text.starts_with(kClosing)) {
    if (!colors.empty()) colors.pop_back();
    text.remove_prefix(kClosing.size());
    return true;
  }
  if (!text.starts_with(kOpening)) return false;
  const std::string_view rest = text.substr(kOpening.size());
  uint32_t hex = 0;
  const size_t digits = std::from_chars(rest.data(), rest.data() + rest.size(), hex, 16).ptr - rest.data();
  if ((digits != 6 && digits != 8) || !rest.substr(digits).starts_with('>')) return false;
  colors.push_back(digits == 6 ? Color::Hex(hex) : Color::Hex(hex >> 8, (hex & 255) / 255.0f));
  text = rest.substr(digits + 1);
  return true;
}

std::vector<Letter> ReadLetters(std::string_view text, const Baked::Font& font, bool tags) {
  std::vector<Letter> letters;
  letters.reserve(text.size());
  std::vector<Color> colors;
  char32_t previous = 0;
  while (!text.empty()) {
    if (tags && TakeTag(text, colors)) continue;
    const char32_t character = TakeCharacter(text);
    letters.push_back({&font.GlyphOf(std::max(character, U' ')), font.Kerning(previous, character),
                       character == '\n', colors.empty() ? std::nullopt : std::optional(colors.back())});
    previous = character;
  }
  return letters;
}

// Breaks at the spaces before a word that would go past `widest`, and inside a word that is wider than a
// whole line, so that nothing sticks out but a letter wider than the line. The spaces at a break are dropped.
std::vector<TextLine> BreakLines(std::span<const Letter> letters, float widest, float tracking) {
  std::vector<TextLine> lines;
  const size_t count = letters.size();
  for (size_t start = 0; start < count;) {
    float pen = 0;
    size_t wordsEnd = start;  // after the last whole word that fits
    float wordsWidth = 0;
    size_t i = start;
    std::optional<TextLine> broken;
    size_t next = count;
    for (; i < count && !letters[i].endsLine; ++i) {
      const float advance = (i > start ? letters[i].kerning + tracking : 0) + letters[i].glyph->advance;
      if (pen + advance > widest && i > start) {
        const bool wholeWords = wordsEnd > start;
        const size_t end = wholeWords ? wordsEnd : i;
        broken = TextLine{letters.subspan(start, end - start), wholeWords ? wordsWidth : pen};
        for (next = end; next < count && letters[next].IsSpace();) ++next;
        break;
      }
      pen += advance;
      const bool wordEnds = i + 1 == count || letters[i + 1].endsLine || letters[i + 1].IsSpace();
      if (!letters[i].IsSpace() && wordEnds) {
        wordsEnd = i + 1;
        wordsWidth = pen;
      }
    }
    if (broken) {
      lines.push_back(*broken);
      start = next;
      continue;
    }
    lines.push_back({letters.subspan(start, i - start), pen});
    start = i < count ? i + 1 : count;
  }
  if (count > 0 && letters.back().endsLine) lines.push_back({{}, 0});  // a closing break starts a line
  return lines;
}

Vec2 ExtentOf(const std::vector<TextLine>& lines) {
  return {std::ranges::max(lines, {}, &TextLine::width).width, lines.size() * kLineSpacing};
}

}  // namespace

TextLayout::TextLayout(std::string_view text, const TextStyle& style, const Rect& box)
    : bounds_{box.At(style.align), box.At(style.align)},
      outline_(style.outline),
      outlineColor_(style.outlineColor) {
  const Render::Typeface& typeface = Render::Typeface::Get();
  const Baked::Font& font = typeface.font;
  const std::vector<Letter> letters = ReadLetters(text, font, style.tags);
  if (style.size <= 0) return;
  if (letters.empty()) {
    const Vec2 corner = box.At(style.align) - Vec2(0, kLineSpacing * style.size) * style.align;
    end_ = {corner.x, corner.y + (kLineSpacing - font.capHeight) / 2 * style.size};
    return;
  }

  // A side of no length sets no limit.
  const Vec2 room(box.Size().x > 0 ? box.Size().x : INFINITY, box.Size().y > 0 ? box.Size().y : INFINITY);
  const float tracking = 0.2f * style.outline;  // outlined letters need a little air
  float size = style.size;
  const auto breakLines = [&] {
    return BreakLines(letters, style.wrap ? room.x / size : INFINITY, tracking);
  };
  std::vector<TextLine> lines = breakLines();
  while (style.fit) {
    const Vec2 slack = room / (ExtentOf(lines) * size);
    const float shrink = std::min(slack.x, slack.y);
    if (shrink >= 0.999f) break;
    // Wrapped text may break differently at each size, so it comes down in small steps.
    size *= style.wrap ? std::max(shrink, 0.94f) : shrink;
    lines = breakLines();
  }

  em_ = size;
  const Vec2 extent = ExtentOf(lines) * size;
  const Vec2 corner = box.At(style.align) - extent * style.align;
  bounds_ = Rect{corner, corner + extent}.Grown(style.outline * size);

  // Capitals sit in the middle of their line, which is what looks centred on a button.
  float baseline = corner.y + extent.y - (kLineSpacing + font.capHeight) / 2 * size;
  const Vec2 fieldSize = font.fieldSize;
  for (const TextLine& line : lines) {
    float pen = corner.x + (extent.x - line.width * size) * style.align.x;
    for (const Letter& letter : line.letters) {
      if (&letter != line.letters.data()) pen += (letter.kerning + tracking) * size;
      const Baked::Glyph& glyph = *letter.glyph;
      if (glyph.texelSize.x > 0) {
        const Vec2 at(pen, baseline);
        const Vec2 from = Vec2(glyph.texelOrigin) / fieldSize, to = from + Vec2(glyph.texelSize) / fieldSize;
        glyphs_.push_back({{at + glyph.bounds.min * size, at + glyph.bounds.max * size},
                           {{from.x, to.y}, {to.x, from.y}},
                           letter.color});
      }
      pen += glyph.advance * size;
    }
    end_ = {pen, baseline};
    baseline -= kLineSpacing * size;
  }
}

Label::Label(std::string text, TextStyle style) : text(std::move(text)), style(style) { color = style.color; }

const TextLayout& Label::Layout() const {
  const Rect& box = Owner().Box();
  if (text != laidText_ || style != laidStyle_ || box != laidBox_) {
    layout_ = TextLayout(laidText_ = text, laidStyle_ = style, laidBox_ = box);
  }
  return layout_;
}

void Label::Draw(Painter& painter) { painter.Text(Layout(), color); }
Rect Label::LocalBounds() const { return Layout().Bounds(); }
Vec2 Label::End() const { return Layout().End(); }
