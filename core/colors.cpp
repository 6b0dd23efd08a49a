/*
 * Looks colours up by name or index, picks random ones and blends one colour into another. The
 * lookups share one table per run, loaded from the CSS colour data.
 */
#include "core/colors.h"

#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/content/data.h"

namespace Pelquin::Utilities::PelquinColors {
namespace {

// Keeps the colours twice: `css` for lookup by name, `ColorDictionary` for lookup by index. The
// initialiser of `css` has run by the time the constructor's body reads it.
struct Table {
  Table() {
    for (const auto& [name, value] : css.AsObject()) ColorDictionary.push_back(FromJson<Color>(value));
    ColorDictionary.insert(ColorDictionary.end(), {kOwnYellow, kOwnRed});
  }

  Json css = LoadData<Json>("css_colors");
  std::vector<Color> ColorDictionary;
};

Color Blend(Color original, Color target, ColoringMode mode) {
  switch (mode) {
    // An original of (0.5, 0.2, 0.1) has a largest channel of 0.5, so the result is the target at
    // half its brightness. The alphas are multiplied separately.
    case ColoringMode::Tint:
      // Scaling all three channels changes a colour's value and keeps its hue and saturation.
      return (target * std::max({original.r, original.g, original.b})).WithAlpha(original.a * target.a);
    case ColoringMode::Multiply:
      return original * target;
    case ColoringMode::Replace:
      return target;
    case ColoringMode::ReplaceKeepAlpha:
      return target.WithAlpha(original.a);
    case ColoringMode::Add:
      return original + target;
  }
  // Reached only by a value outside the enum, as each mode returns above.
  return kWhite;
}

}  // namespace

Color Named(std::string_view cssName) {
  const Json& value = PerRun<Table>().css[cssName];
  return value.IsNull() ? kWhite : FromJson<Color>(value);
}

Color GetColorAt(int index) {
  const std::vector<Color>& colors = PerRun<Table>().ColorDictionary;
  return index >= 0 && index < Count(colors) ? colors[index] : kWhite;
}

// The bound is the number of CSS entries, not the size of the dictionary, which has our own two
// colours at its end.
Color RandomColor() { return GetColorAt(Random::Range(0, Count(PerRun<Table>().css.AsObject()))); }

Color RandomColor(Color, Color min, Color max) {
  return {Random::Range(min.r, max.r), Random::Range(min.g, max.g), Random::Range(min.b, max.b),
          Random::Range(min.a, max.a)};
}

Color Colorize(Color originalColor, Color targetColor, ColoringMode coloringMode, float lerpAmount) {
  // The blend is worked out in full first, then approached by the clamped share, so an amount of
  // 1.5 acts as 1 and a negative one leaves the original.
  return Lerp(originalColor, Blend(originalColor, targetColor, coloringMode), Clamp01(lerpAmount));
}

}  // namespace Pelquin::Utilities::PelquinColors
