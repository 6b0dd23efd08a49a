#pragma once

#include <vector>

#include "shell_ui/ui_canvas.h"

class Label;
class TweenPlayer;

namespace Pelquin::UI {

class MilestoneView;

// A handle that sweeps to and fro over zones of multipliers.
class ForceBar : public Component {
 public:
  Ref<TweenPlayer> handleAnimation;
  Ref<Object> handle;  // its x is 0 at the bar's left end
  float MinPosition = 0;
  float MaxPosition = 750;
  std::vector<int> values{2, 4, 6, 4, 2};  // left to right

  int GetValue() const;  // past an end, that end's
  void StartRunning();
  void StopRunning();
};

// The end-game state's win screen: the level's gold, or a multiple of it for a video.
class UiWin : public UICanvas {
 public:
  Ref<Button> btnCollectGold;
  Ref<Button> btnX3Coin;
  Ref<Object> objAdMark;
  Ref<Object> objFreeMark;
  Ref<Label> txtCoin;
  Ref<Label> txtCoinBonus;
  Ref<Label> txtCoinBonusFree;
  Ref<ForceBar> forceBar;
  Ref<Object> objFx;
  Ref<Object> objHero;
  Ref<MilestoneView> milestone;
  int Gold = 0;

  virtual void Init(int gold);
  virtual void CalculateGold(int gold) { Gold = gold; }
  void SetupRewardEndGame();  // shows a step towards the next milestone in the mascot's place

  void OnCreate() override;
  void OnFrame() override;

 private:
  void OnClickBtnX3Coin();
  void OnClickBtnNoThank();
  void GrantMultiplied();
  void Leave();

  bool isShowAd = false;
  bool isPaid_ = false;
};

UiWin& AddUiWin(Object& canvas);

}  // namespace Pelquin::UI
