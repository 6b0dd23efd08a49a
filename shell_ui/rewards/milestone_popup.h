#pragma once

#include "engine/tween/tween.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;

namespace Pelquin::UI {

// The next milestone reward, filling up with colour as the player steps towards it.
class MilestoneView : public Component {
 public:
  Ref<Image> iconRewardBg;  // its silhouette
  Ref<Image> iconReward;
  Ref<Image> imgProcessReward;
  Ref<Label> txtProcessReward;
  Ref<Label> txtCoinReward;

  // Stores a step and shows it. True when that earns the reward, which is then offered a second later.
  bool Step();
  void SetPercentReward(int percent);  // counts to it

 private:
  Tween tweenCoin;
  int tmpPercent = 0;  // as shown
};

// Every showing is a step towards the next milestone reward.
class PopupShowRewards : public UICanvas {
 public:
  Ref<MilestoneView> view;

  void Show(bool isShown, bool isShowAni = true) override;
  void SetupRewardEndGame();
  void SetPercentReward(int percent) { view->SetPercentReward(percent); }
};

MilestoneView& AddMilestoneView(Object& object);  // about 620 wide and 520 high
PopupShowRewards& AddMilestonePopup(Object& canvas);

}  // namespace Pelquin::UI
