#include "minigames/puzzles/block_puzzle/theme.h"

#include "minigames/puzzles/block_puzzle/stored_switch.h"

namespace BlockPuzzle {
namespace {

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

void ThemeColor::OnEnable() {
  subscription_ = UIThemeManager::Instance()->OnUIThemeChangedEvent.Add(*this, [this](bool) { Recolor(); });
  Recolor();
}

void ThemeColor::Recolor() {
  const auto& style = UIThemeManager::Instance()->currentUITheme.UIStyle;
  const auto entry = std::ranges::find(style, UIColorTag, &UIThemeTag::tagName);
  if (entry != style.end()) Owner().Get<Drawable>()->color = entry->UIColor;
}

}  // namespace BlockPuzzle
