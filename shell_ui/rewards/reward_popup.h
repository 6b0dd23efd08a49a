#pragma once

#include "core/equipment.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;

namespace Pelquin::UI {

// Unwraps an item: one that has been given, or a milestone reward on offer for a video.
class PopupRewardEndGame : public UICanvas {
 public:
  Ref<Image> imgIcon;
  Ref<Button> btnVideo;
  Ref<Button> btnClose;
  Ref<Button> btnClaim;
  Ref<Label> txtCoinReplace;
  Ref<Object> objParentRewards;
  Ref<Object> objWrapping;  // in its place until the opening ends

  void Init(const RewardEndGame& newReward, TypeDialogReward type);
  void ActiveReward();
  void SetupNextReward();

  void OnCreate() override;
  void OnDisable() override { reveal_.Stop(); }

 private:
  void OnClickBtnVideo();
  void OnRewardedVideo();
  void OnClickBtnClose();

  RewardEndGame reward;
  Task reveal_;
};

PopupRewardEndGame& AddRewardPopup(Object& canvas);

}  // namespace Pelquin::UI
