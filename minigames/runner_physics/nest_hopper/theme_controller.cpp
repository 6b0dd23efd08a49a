/*
 * Picks the theme for a start and paints the scenery with it. DecideTheme alternates between the
 * special theme and the normal ones, keeping its place in the store so that the turns carry on
 * across runs, and ChangeTheme then hands out the sprites and colours.
 */
#include "minigames/runner_physics/nest_hopper/theme_controller.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

constexpr const char* kSpecialKey = "_Is_ScreamChicken_Special_Theme";
constexpr const char* kLastNormalKey = "ScreamChicken_Last_Normal_Theme_Index";

}  // namespace

bool ThemeController::IsSpecialTheme() {
  const bool isSpecial = Store::GetInt(kSpecialKey) == 0;
  // Each call uses up a turn: a stored 0 gives true and leaves 1, and the next call gives false
  // and leaves 0. So it should be asked once a start.
  Store::SetInt(kSpecialKey, isSpecial);
  return isSpecial;
}

int ThemeController::GetLastNormalThemeIndex() { return Store::GetInt(kLastNormalKey, -1); }
void ThemeController::SetLastNormalThemeIndex(int index) { Store::SetInt(kLastNormalKey, index); }

void ThemeController::DecideTheme() {
  isSpecialTheme = IsSpecialTheme();
  if (isSpecialTheme) return ChangeTheme(specialTheme);
  const int last = GetLastNormalThemeIndex();
  // With three themes, -1 leads to 0, 0 to 1, 1 to 2, and 2 back to 0. An index left over from a
  // longer list also starts again at 0.
  const int index = last >= 0 && last < Count(arrNormalThemes) - 1 ? last + 1 : 0;
  SetLastNormalThemeIndex(index);
  ChangeTheme(arrNormalThemes.at(index));
}

void ThemeController::ChangeTheme(TypeTheme theme) {
  current_ = theme;
  for (Object& object : dictObjects[theme]) object.SetActive(true);

  const ScreamChickenTheme& look = Current();
  bgRenderer->sprite = look["bg"];
  for (SpriteView& cloud : cloud1Renderers) cloud.sprite = look["cloud1"];
  for (SpriteView& cloud : cloud2Renderers) cloud.sprite = look["cloud2"];
  for (SpriteView& cloud : cloud3Renderers) cloud.sprite = look["cloud3"];

  // Clear enough near the top for a lurking fish to show.
  constexpr float kShallows = 0.72f;
  sky->top = look.skyTop;
  sky->bottom = look.skyBottom;
  // The gradient starts in the waves' colour and ends in the bed's, so no seam shows where they
  // meet.
  depths->top = waves->color = look.water.WithAlpha(kShallows);
  depths->bottom = bed->color = farWaves->color = look.deepWater;
  foam->color = look.foam;
}

}  // namespace Glimer::Minigame::HoriEndless
