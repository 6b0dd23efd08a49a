#pragma once

#include <vector>

#include "core/equipment.h"
#include "engine/tween/tween.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;

namespace Pelquin {

// A prize on the bar of spins.
class ItemFreeReward : public Component {
 public:
  Ref<Image> icon;
  Ref<Label> txtNumberSpin;
  Ref<Image> imgBg;
  Ref<Object> objReached;

  // Also gives the item, when the spins have reached it.
  void Init(const RewardEndGame& milestone);
};

namespace UI {

// One slot of the wheel. It stays upright as the wheel turns.
class RewardLuckyWheel : public Component {
 public:
  Ref<Image> iconReward;
  Ref<Label> txtNumberCoin;

  void Init(const DataRewardLuckyWheel& slot);

  void OnLateFrame() override { Owner().SetWorldAngle(0); }
};

// A free spin every half hour, and a few more a day for videos. It runs on unscaled time.
class LuckyWheel : public UICanvas {
 public:
  static constexpr int NUMBER_ROTATE_AROUND = 5;
  static constexpr int NUMBER_PIECE_OF_WHEEL = 8;
  static constexpr float TIME_ROTATE = 3;
  static constexpr float WidthBar = 755;

  Ref<Object> wheel;
  Ref<Object> pointer;
  Ref<Button> btnFreeSpin;
  Ref<Button> btnVideoSpin;
  std::vector<Ref<RewardLuckyWheel>> listItemRewards;
  std::vector<Ref<ItemFreeReward>> listItemFreeSpin;
  Ref<Label> txtNumberDaily;
  Ref<Label> txtNumberWatchVideo;
  Ref<Object> rectPointNumberWatchVideoSpin;
  Ref<Image> imgBarProcessWatchVideo;
  Ref<Object> objClockFreeSpin;
  Ref<Label> txtClockFreeSpin;
  int slotWheel = 0;  // of the latest spin

  void Show(bool isShown, bool isShowAni = true) override;
  void Init();  // redraws everything from the stored state
  void OnRewardVideo();
  static Vec3 CalculateAngle(int indexPrize);
  // Pays the prize of a spin that the last run took but never finished, as after a crash.
  void PayOwedSpin();

  void OnCreate() override;
  void OnFrame() override;
  void OnPause(bool paused) override;

 private:
  void OnClickBtnFreeSpin();
  void OnClickBtnVideoSpin();
  void StartRotateWheel(bool isFree);
  void TickPointer();
  void PayPrize();
  void Pay(const DataRewardLuckyWheel& slot);
  void DrawMilestones();
  void DrawButtons();

  Tween spin_;
  bool isSpinning_ = false;
  int pieceAtPointer_ = 0;
  float totalTimeReset = 0;  // seconds until the next free spin
  float _time = 0;           // towards the countdown's next tick
};

LuckyWheel& AddLuckyWheel(Object& canvas);

}  // namespace UI
}  // namespace Pelquin
