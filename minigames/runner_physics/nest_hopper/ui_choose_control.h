#pragma once

#include "minigames/runner_physics/nest_hopper/mini_shop.h"
#include "shell_ui/ui_canvas.h"

namespace Glimer::Minigame::HoriEndless {

class PlatformLevelManager;

// Voice or touch? The answer holds for the rest of the app's run. The skin shop is here too.
class UIChooseControl : public UICanvas {
 public:
  Ref<PlatformLevelManager> levelManager;
  Ref<MiniShop> miniShop;
  Ref<Object> objWarning;  // the microphone was refused
  Ref<Button> btnTap;
  Ref<Button> btnVoice;
  Ref<Button> BtnBackHome;

  void PlayModeTap();
  void OnClickBtnVoice();

  void OnCreate() override;

 private:
  void OnClickBtnTap() { PlayModeTap(); }
  void AskMicroPhonePermission();
  void PermissionCallbacksPermissionDenied();
  void PermissionCallbacksPermissionGranted();
  Routine DelayedCameraInitialization();
  void InitVoice();
  void OnClickBtnHome();
  bool Commit(bool isVoice);
};

UIChooseControl& AddChooseControl(Object& canvas, const D_MiniShop& dataShop,
                                  const D_SkinInfoScreamChicken& dataSkin);

}  // namespace Glimer::Minigame::HoriEndless
