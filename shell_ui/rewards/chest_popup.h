#pragma once

#include <vector>

#include "core/equipment.h"
#include "shell_ui/ui_canvas.h"

class Image;
class Label;

namespace Pelquin::UI {

class PopupChestKey;

// Costs a key and holds gold, unless the popup's prize is due.
class ItemChest : public Component {
 public:
  Ref<Button> btnChest;  // the closed chest
  Ref<Object> objOpened;
  Ref<Image> imgIconReward;
  Ref<Object> objRewardCoin;
  Ref<Label> txtAmountCoin;

  void Init(PopupChestKey& popup, const RewardEndGame& prize);
  void OnClickBtnChest();
  void lit();  // finds txtAmountCoin among the children

  void OnCreate() override;

 private:
  void OpenGold();
  void OpenPrize();
  void ShowAmount(int gold);

  Ref<PopupChestKey> popupChestKey;
  RewardEndGame reward;
};

// Chests to open with keys. A video buys three more keys, twice; the first chest after one holds the prize.
class PopupChestKey : public UICanvas {
 public:
  std::vector<Ref<Object>> listObjKeys;
  std::vector<Ref<ItemChest>> listChest;
  Ref<Image> imgIconReward;
  Ref<Button> btnVideo;
  Ref<Button> btnClose;
  Ref<Button> btnDone;

  // In this opening.
  int NumberWatchVideo = 0;
  bool IsOpenPrize = false;

  void Init(const RewardEndGame& reward);
  void Show(bool isShown, bool isShowAni = true) override;
  void SetLayoutKey();

  void OnCreate() override;

 private:
  void ShowKeys(int count);
  void OnClickBtnVideo();
  void OnRewardedVideo();
  void OnClickBtnClose();
  void OnClickBtnDone() { OnBackPressed(); }
};

PopupChestKey& AddChestPopup(Object& canvas);

}  // namespace Pelquin::UI
