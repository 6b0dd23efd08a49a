#pragma once

#include <string_view>

#include "engine/base/math.h"

// The 140 colours of the CSS standard in alphabetical order, then a yellow and a red of our own.
namespace Pelquin::Utilities::PelquinColors {

inline constexpr Color kOwnYellow = Color::Hex(0xffc400);
inline constexpr Color kOwnRed = Color::Hex(0xff1800);

Color Named(std::string_view cssName);  // "AliceBlue"; white for an unknown name
Color GetColorAt(int index);            // white outside the table

Color RandomColor();  // one of the CSS colours
// Each channel between those of `min` and `max`; `color` plays no part.
Color RandomColor(Color color, Color min, Color max);

enum class ColoringMode { Tint, Multiply, Replace, ReplaceKeepAlpha, Add };

// Moves `originalColor` by `lerpAmount` (0..1) towards its blend with `targetColor`. Channels may pass 1.
Color Colorize(Color originalColor, Color targetColor, ColoringMode coloringMode, float lerpAmount = 1);

}  // namespace Pelquin::Utilities::PelquinColors
