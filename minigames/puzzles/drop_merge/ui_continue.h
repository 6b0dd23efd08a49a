#pragma once

#include "shell_ui/kit/revive_popup.h"

namespace Pelquin::Merge {

// The first game over of a visit: make room in the jar for a video, or give the game up.
class UIContinue : public RevivePopup {
 public:
  void OnCreate() override;

 private:
  void OnClickBtnContinue();
  void OnClickBtnNoThanks();
};

UIContinue& AddContinuePopup(Object& canvas);

}  // namespace Pelquin::Merge
