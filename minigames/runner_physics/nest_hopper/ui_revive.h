#pragma once

#include "shell_ui/kit/revive_popup.h"

namespace Glimer::Minigame::HoriEndless {

class PlatformLevelManager;

// The first revive ever is free; the rest cost a video.
class UiRevive : public Pelquin::RevivePopup {
 public:
  Ref<PlatformLevelManager> levelManager;

  void Show(bool isShown, bool isShowAni = true) override;
  void OnVideoReward();

  static bool GetFirstTimeFree();
  static void SetFirstTimeFree();

  void OnCreate() override;

 private:
  void OnClickBtnRevive();
  void OnClickBtnNoThanks();
};

UiRevive& AddUiRevive(Object& canvas);

}  // namespace Glimer::Minigame::HoriEndless
