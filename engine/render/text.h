#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/drawable.h"

struct TextStyle {
  float size = 64;  // the em, in the object's units
  Color color;
  float outline = 0;  // its width as a fraction of the size, up to about 0.15
  Color outlineColor = kBlack;
  Vec2 align = kCentre;  // in the box; a box of no size is a point to align on
  bool wrap = false;     // breaks lines at the box's width, and a word wider than it between letters
  bool fit = false;      // shrinks until it fits the box
  bool tags = true;      // reads <color=#RRGGBB>; off for what a player typed, which is shown as typed

  bool operator==(const TextStyle&) const = default;
};

// Text set into glyph quads. It understands UTF-8, line breaks and, unless the style says not, the tags
// <color=#RRGGBB>...</color>.
class TextLayout {
 public:
  TextLayout() = default;
  TextLayout(std::string_view text, const TextStyle& style, const Rect& box);

  // Of its lines, outline included.
  Rect Bounds() const { return bounds_; }
  // Where a letter added to the text would stand: the pen on the last line's baseline.
  Vec2 End() const { return end_; }

 private:
  friend class Painter;

  struct Glyph {
    Rect rect;
    Rect uv;
    std::optional<Color> color;  // from a tag
  };

  std::vector<Glyph> glyphs_;
  Rect bounds_;
  Vec2 end_{0};
  float em_ = 0;       // in the object's units, as fitting left it
  float outline_ = 0;  // in ems
  Color outlineColor_;
};

// Text in its object's box, in the UI or the world. Its `color` begins as the style's.
class Label : public DrawableOf<Label> {
 public:
  explicit Label(std::string text = {}, TextStyle style = {});

  std::string text;
  TextStyle style;

  void Draw(Painter& painter) override;
  Rect LocalBounds() const override;
  Vec2 End() const;  // the layout's, in the object's own space

 private:
  const TextLayout& Layout() const;

  // The layout, and what it was made from.
  mutable TextLayout layout_;
  mutable std::string laidText_;
  mutable TextStyle laidStyle_;
  mutable Rect laidBox_;
};
