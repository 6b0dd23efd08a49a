#pragma once

#include <map>
#include <vector>

#include "minigames/runner_physics/nest_hopper/runner_data.h"
#include "minigames/runner_physics/nest_hopper/runner_world.h"

namespace Glimer::Minigame::HoriEndless {

struct ScreamChickenTheme {
  // Holds bg, cloud1 to cloud3 and the ground. It is named, not held, so that only one theme is loaded.
  std::string sheet;
  Color skyTop, skyBottom;
  Color water, deepWater, foam;
  JSON_FIELDS(sheet, skyTop, skyBottom, water, deepWater, foam)

  Sprite operator[](std::string_view id) const { return fmt::format("{}/{}", sheet, id); }
};

// Dresses each start in a theme: the special one and the next normal one, by turns.
class ThemeController : public Component {
 public:
  TypeTheme specialTheme = TypeTheme::HALLOWEEN;
  std::vector<TypeTheme> arrNormalThemes;
  std::map<TypeTheme, std::vector<Ref<Object>>> dictObjects;  // hidden until their theme is chosen
  ByName<ScreamChickenTheme> dictTheme;
  Ref<SpriteView> bgRenderer;
  std::vector<Ref<SpriteView>> cloud1Renderers, cloud2Renderers, cloud3Renderers;
  Ref<Gradient> sky, depths;
  Ref<SpriteView> bed, farWaves, waves, foam;

  bool IsSpecial() const { return isSpecialTheme; }
  const ScreamChickenTheme& Current() const { return Lookup(dictTheme, current_); }

  void DecideTheme();
  void ChangeTheme(TypeTheme theme);

  static bool IsSpecialTheme();  // flips the stored flag, and gives its new value
  static int GetLastNormalThemeIndex();
  static void SetLastNormalThemeIndex(int index);

 private:
  bool isSpecialTheme = false;
  TypeTheme current_ = TypeTheme::NORMAL;
};

}  // namespace Glimer::Minigame::HoriEndless
