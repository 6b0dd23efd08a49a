/*
 * Runs the offer shown when the jar is full: a rewarded ad leads to FruitsManager's Continue, and
 * declining leads to GiveUp and then the loss screen.
 */
#include "minigames/puzzles/drop_merge/ui_continue.h"

#include "minigames/puzzles/drop_merge/fruits_manager.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Pelquin::Merge {

void UIContinue::OnCreate() {
  btnRevive->clicked.Add(*this, &UIContinue::OnClickBtnContinue);
  btnNoThanks->clicked.Add(*this, &UIContinue::OnClickBtnNoThanks);
}

void UIContinue::OnClickBtnContinue() {
  // The reward comes later than the tap, so it counts only while the popup is still shown.
  const auto onRewarded = [this] {
    if (!isShow) return;
    FruitsManager::Ins()->Continue();
    Show(false, false);
  };
  PelquinAdManager::ShowAdsReward(*this, onRewarded, FruitsManager::Ins()->Names().reviveAd);
}

// The lose screen stands in front of the offer.
void UIContinue::OnClickBtnNoThanks() {
  // When Close reports false the game is not given up.
  if (!Close(false)) return;
  FruitsManager::Ins()->GiveUp();
  HandOverToLoss(*FruitsManager::Ins()->kit);
}

UIContinue& AddContinuePopup(Object& canvas) {
  auto& popup = AddScreen(canvas, "UIContinue").With<UIContinue>();
  popup.Build("JAR IS FULL!", "Clear the top and keep going?", "merge_props/heart");
  popup.btnRevive->Owner().name = "btnContinue";
  return popup;
}

}  // namespace Pelquin::Merge
