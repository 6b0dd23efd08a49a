#pragma once

#include "core/level_name.h"
#include "minigames/runner_physics/nest_hopper/map_builder.h"
#include "minigames/runner_physics/nest_hopper/player_controller.h"
#include "minigames/runner_physics/nest_hopper/sound_controller.h"
#include "minigames/runner_physics/nest_hopper/theme_controller.h"
#include "minigames/runner_physics/nest_hopper/water.h"
#include "shell_ui/kit/level_kit.h"

namespace Glimer::Minigame::HoriEndless {

class EndgameGoal;
class UIChooseControl;
class UiChooseSkin;
class UiIngame;
class UiRevive;

void BuildScene(Scene& scene);

// The side-scrolling runner: choose voice or touch, and get the chicken over the water to its nest. It plays
// the same in the challenge and in free play, and each control has maps and a level count of its own.
class PlatformLevelManager : public Component {
 public:
  static Ref<PlatformLevelManager> Instance() { return PerRun<Ref<PlatformLevelManager>>(); }

  Ref<Pelquin::LevelKit> kit;
  Ref<ThemeController> themeController;
  Ref<SoundController> soundController;
  Ref<CameraFollow> cameraFollow;
  Ref<PlayerController> player;
  Ref<EndgameGoal> endgameGoal;  // the map's
  Ref<DieCheckBox> dieCheckBox;
  Ref<WaterSwimPlatform> waterSwimPlatform;
  const D_DataLevelScreamChicken* dataLevels = nullptr;  // the scene's
  Ref<HoriEndless::UiIngame> UiIngame;
  Ref<HoriEndless::UIChooseControl> UIChooseControl;
  Ref<HoriEndless::UiChooseSkin> UiChooseSkin;
  Ref<UiRevive> uiRevive;
  Ref<Object> noMicroDetected;
  Ref<Label> txtLevel;  // shown and hidden with the plate that it is on

  bool isEndgame = false;  // won, or lost and not revived
  Ref<LevelMap> levelMap;  // empty until a control is chosen
  SC_TypeLevel currentTypeLevel = SC_TypeLevel::TAP;

  // From 0.
  static int GetLevel(SC_TypeLevel typeLevel);
  static void SetLevel(SC_TypeLevel typeLevel, int level);

  void InitializeMap(SC_TypeLevel typeLevel);
  void Endgame(LevelResult result);  // the first result counts
  void ShowUiEndgame(LevelResult result);
  void Revive();

  void OnCreate() override { PerRun<Ref<PlatformLevelManager>>() = this; }
  void OnStart() override;
  void OnFrame() override;
  void OnDestroy() override;

 private:
  static bool GetFirstTimeEnter();
  static void SetFirstTimeEnter();

  void InitializeIngame();
  void CheckPopupChooseSkin();
  Routine DelayFreeze(float seconds);
  Routine DelayShowUiEndgame(LevelResult result, float seconds);
};

}  // namespace Glimer::Minigame::HoriEndless
