#pragma once

#include "shell_ui/ui_canvas.h"

class Image;
class Label;

namespace Pelquin::UI {

// The end-game state's lose screen: a revive for a video while a ring fills, and after a moment a retry.
class UiLose : public UICanvas {
 public:
  Ref<Label> txtRetry;
  Ref<Button> btnRetry;
  Ref<Button> btnSkipLevel;  // the revive
  Ref<Image> imgSkipLevelBg;

  void Show(bool isShown, bool isShowAni = true) override;

  void OnCreate() override;

 private:
  void OnClickBtnRetry();
  void OnClickBtnRevive();
  Routine Revive();
};

UiLose& AddUiLose(Object& canvas);

}  // namespace Pelquin::UI
