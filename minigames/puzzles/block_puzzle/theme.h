#pragma once

#include <string>
#include <vector>

#include "core/singleton.h"
#include "engine/render/drawable.h"

namespace BlockPuzzle {

struct UIThemeTag {
  std::string tagName;
  Color UIColor;
  JSON_FIELDS(tagName, UIColor)
};

struct UITheme {
  std::vector<UIThemeTag> UIStyle;
  JSON_FIELDS(UIStyle)
};

// Night or day over the toy town.
class UIThemeManager : public Singleton<UIThemeManager> {
 public:
  UITheme currentUITheme;
  bool isDarkThemeEnabled = true;
  Event<bool> OnUIThemeChangedEvent;

  void ToggleThemeStatus();

  void OnEnable() override;

 private:
  void LoadTheme();
};

// Gives the drawable beside it the theme's colour for a tag, if the theme has one.
class ThemeColor : public Component {
 public:
  explicit ThemeColor(std::string tag) : UIColorTag(std::move(tag)) {}

  std::string UIColorTag;

  void OnEnable() override;
  void OnDisable() override { subscription_.End(); }

 private:
  void Recolor();

  Subscription subscription_;
};

// Gives the gradient beside it the theme's colours for two tags, at its top and at its bottom.
class ThemeGradient : public Component {
 public:
  ThemeGradient(std::string top, std::string bottom) : topTag(std::move(top)), bottomTag(std::move(bottom)) {}

  std::string topTag, bottomTag;

  void OnEnable() override;
  void OnDisable() override { subscription_.End(); }

 private:
  void Recolor();

  Subscription subscription_;
};

// Texts and images are coloured alike.
using UIFontColor = ThemeColor;
using UIImageColor = ThemeColor;

}  // namespace BlockPuzzle
