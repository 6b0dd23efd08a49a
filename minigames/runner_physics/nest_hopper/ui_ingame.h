#pragma once

#include "minigames/runner_physics/nest_hopper/runner_data.h"
#include "shell_ui/ui_canvas.h"

namespace Glimer::Minigame::HoriEndless {

class PlatformLevelManager;
class PlayerMovement;

// The bar under the play: the boosters, the loudness gauge, and the way back to the choice of control.
class UiIngame : public UICanvas {
 public:
  Ref<Button> btnBubble;
  Ref<Button> btnLifeboay;
  Ref<Button> btnBack;
  Ref<Object> boosterHolder;
  Ref<Object> gauge;

  void Init(PlatformLevelManager& manager);
  void ToggleButtonBooster(TypeBuff type, bool isOn);

  void OnCreate() override;

 private:
  void OnClickBtnBooster(TypeBuff type);
  void OnRewardBubble(TypeBuff type);  // either booster
  void OnClickBtnBackChoose();

  Ref<PlatformLevelManager> levelManager;
};

UiIngame& AddUiIngame(Object& canvas, PlayerMovement& movement);

}  // namespace Glimer::Minigame::HoriEndless
