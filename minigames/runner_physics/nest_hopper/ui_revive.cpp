/*
 * Offers a way back into a lost run, and ends the run when the player declines or the countdown
 * runs out. Revival and refusal both go through Close and stop if it returns false, so that a late
 * reward and the countdown do not both take effect.
 */
#include "minigames/runner_physics/nest_hopper/ui_revive.h"

#include "minigames/runner_physics/nest_hopper/platform_level_manager.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

constexpr const char* kFreeUsedKey = "_revive_screamChicken_first_time_free";

}  // namespace

bool UiRevive::GetFirstTimeFree() { return Store::GetInt(kFreeUsedKey) == 0; }
void UiRevive::SetFirstTimeFree() { Store::SetInt(kFreeUsedKey, 1); }

void UiRevive::OnCreate() {
  btnRevive->clicked.Add(*this, &UiRevive::OnClickBtnRevive);
  btnNoThanks->clicked.Add(*this, &UiRevive::OnClickBtnNoThanks);
}

void UiRevive::Show(bool isShown, bool isShowAni) {
  RevivePopup::Show(isShown, isShowAni);
  if (!isShow) return;
  // The video mark is worked out at each showing, since the free revive may have been spent since
  // the last one.
  imgVideo->SetActive(!GetFirstTimeFree());
  imgPicture->sprite = levelManager->player->skinChanger->GetCurrentSkinSprite();
  StartCountdown([this] { OnClickBtnNoThanks(); }, 0.5f);
}

void UiRevive::OnClickBtnRevive() {
  if (!isShow) return;
  if (GetFirstTimeFree()) return OnVideoReward();
  Pelquin::PelquinAdManager::ShowAdsReward(
      *this, [this] { OnVideoReward(); }, "_video_screamChicken_revive");
}

void UiRevive::OnVideoReward() {
  if (!Close()) return;
  // Marked after Close has succeeded, so a reward that comes too late does not use up the free
  // revive.
  SetFirstTimeFree();
  levelManager->Revive();
}

void UiRevive::OnClickBtnNoThanks() {
  if (!Close()) return;
  levelManager->ShowUiEndgame(LevelResult::Lose);
  // Without a kit the end screen alone is shown.
  if (levelManager->kit) HandOverToLoss(*levelManager->kit);
}

UiRevive& AddUiRevive(Object& canvas) {
  auto& popup = AddScreen(canvas, "UiRevive").With<UiRevive>();
  popup.Build("Oh no!", "Carry on from the last island?", {});
  return popup;
}

}  // namespace Glimer::Minigame::HoriEndless
