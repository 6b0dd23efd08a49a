/*
 * Loads the dark or the light theme by a stored switch and recolors the components that subscribe
 * to its changes. currentUITheme is replaced before the event is raised, because the handlers read
 * their colors from it and ignore the event's bool.
 */
#include "minigames/puzzles/block_puzzle/theme.h"

#include <optional>

#include "engine/render/sprite_view.h"
#include "minigames/puzzles/block_puzzle/stored_switch.h"

namespace BlockPuzzle {
namespace {

// A missing key reads as on, so the dark theme is the default.
constexpr StoredSwitch kDarkTheme{"isDarkThemeEnabled"};

}  // namespace

void UIThemeManager::OnEnable() {
  isDarkThemeEnabled = kDarkTheme.IsOn();
  LoadTheme();
  if (!isDarkThemeEnabled) OnUIThemeChangedEvent(false);
}

void UIThemeManager::ToggleThemeStatus() {
  kDarkTheme.Flip(isDarkThemeEnabled);
  LoadTheme();
  OnUIThemeChangedEvent(isDarkThemeEnabled);
}

void UIThemeManager::LoadTheme() {
  currentUITheme = LoadData<UITheme>(isDarkThemeEnabled ? "UI Theme-1" : "UI Theme-2");
}

namespace {

// The first entry with the tag wins. Without one the result is empty, and the callers keep the
// color they have.
std::optional<Color> ColorOf(const std::string& tag) {
  const auto& style = UIThemeManager::Instance()->currentUITheme.UIStyle;
  const auto entry = std::ranges::find(style, tag, &UIThemeTag::tagName);
  if (entry == style.end()) return std::nullopt;
  return entry->UIColor;
}

}  // namespace

void ThemeColor::OnEnable() {
  subscription_ = UIThemeManager::Instance()->OnUIThemeChangedEvent.Add(*this, [this](bool) { Recolor(); });
  // Takes up the theme in force, as the event brings only later changes.
  Recolor();
}

void ThemeColor::Recolor() {
  if (const std::optional<Color> color = ColorOf(UIColorTag)) Owner().Get<Drawable>()->color = *color;
}

void ThemeGradient::OnEnable() {
  subscription_ = UIThemeManager::Instance()->OnUIThemeChangedEvent.Add(*this, [this](bool) { Recolor(); });
  Recolor();
}

void ThemeGradient::Recolor() {
  Gradient& gradient = *Owner().Get<Gradient>();
  // Each end is looked up by itself, so a missing tag leaves just that end unchanged.
  if (const std::optional<Color> top = ColorOf(topTag)) gradient.top = *top;
  if (const std::optional<Color> bottom = ColorOf(bottomTag)) gradient.bottom = *bottom;
}

}  // namespace BlockPuzzle
