#pragma once

#include "engine/render/text.h"
#include "shell_ui/ui_canvas.h"

// The game's own consent popup, from before the consent service. Nothing opens it.
class PopupGDPR : public UICanvas {
 public:
  Ref<Label> txtName;

  void Show(bool isShown, bool isShowAni = true) override;
  void OnClickAgree() { Answer(1); }
  void OnClikNoAgree() { Answer(2); }
  // Opens the popup the first time ever, and answers false then.
  bool IsChecked();

 private:
  void Answer(int answer);
};

PopupGDPR& AddPopupGDPR(Object& canvas);
