#include "minigames/puzzles/drop_merge/ui_continue.h"

#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Pelquin::Merge {

void UIContinue::OnCreate() {
  btnRevive->clicked.Add(*this, &UIContinue::OnClickBtnContinue);
  btnNoThanks->clicked.Add(*this, &UIContinue::OnClickBtnNoThanks);
}

void UIContinue::OnClickBtnContinue() {
  const auto onRewarded = [this] {
    if (!isShow) return;
    FruitsManager::Ins()->Continue();
    Show(false, false);
  };
  PelquinAdManager::ShowAdsReward(*this, onRewarded, FruitsManager::Ins()->Names().reviveAd);
}

void UIContinue::OnClickBtnNoThanks() {
  Show(false, false);
  FruitsManager::Ins()->GiveUp();
}

UIContinue& AddContinuePopup(Object& canvas) {
  auto& popup = AddScreen(canvas, "UIContinue").With<UIContinue>();
  popup.Build("JAR IS FULL!", "Clear the top and keep going?", "merge_props/heart");
  popup.btnRevive->Owner().name = "btnContinue";
  return popup;
}

}  // namespace Pelquin::Merge
