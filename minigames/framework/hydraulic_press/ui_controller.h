#pragma once

#include "minigames/framework/hydraulic_press/machine.h"

namespace Pelquin::Hydra {

class HydralicManager;

// Which kinds of item the player has.
namespace PlayerDataManager {

inline constexpr int kFreeKinds = 4;

bool IsUnlockItem(int id);
void SetUnlockItem(int id);

}  // namespace PlayerDataManager

// A booster's button, which counts down while the booster runs.
class UiBooster : public Component {
 public:
  Ref<Button> button;
  Ref<Label> txtTimeReset;
  Ref<Object> objReady;  // what it shows otherwise

  // Below 0 the booster is over, and can be had again.
  void ShowSecondsLeft(float seconds);
};

// A button of the strip, which puts its kind on the belt or takes it off.
class UiItem : public Component {
 public:
  Ref<HydralicManager> levelManager;
  Ref<Button> btnItem;
  Ref<Object> objTick;
  Ref<Object> objVideo;
  Ref<Image> icon;

  void Setup(int kind);

 private:
  void OnClick();
  void Select(bool select);
  void Redraw();

  int id = 0;
  bool isSelect = false;
};

class UiController : public Component {
 public:
  Ref<HydralicManager> levelManager;
  Ref<UiBooster> btnTransferX4;
  Ref<UiBooster> btnHydraX4;
  Template<UiItem> prefabUiItem;
  Ref<Object> transParentItem;  // its width is shared out among the buttons

  // Builds the strip.
  void Init();

  void OnStart() override;

 private:
  void Offer(UiBooster& booster, std::string placement, void (HydralicManager::*start)());
};

}  // namespace Pelquin::Hydra
