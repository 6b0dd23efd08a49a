/*
 * Handles the strip of item buttons and the two booster buttons. A tap on an unlocked kind toggles
 * it on the belt through the manager; a locked one first goes through a rewarded ad, whose reward
 * stores the unlock and selects the kind at once. Boosters go through an ad every time and store
 * nothing.
 */
#include "minigames/framework/hydraulic_press/ui_controller.h"

#include "core/sound_manager.h"
#include "minigames/framework/hydraulic_press/hydralic_manager.h"
#include "services/ads/pelquin_ad_manager.h"

namespace Pelquin::Hydra {
namespace {

// The id is the kind's index in ListInforItems, so kind 4 is saved as "unlockItemHydra4".
// Reordering that list would move players' unlocks to other items.
std::string UnlockKey(int id) { return fmt::format("unlockItemHydra{}", id); }

}  // namespace

bool PlayerDataManager::IsUnlockItem(int id) {
  return (id >= 0 && id < kFreeKinds) || Store::GetInt(UnlockKey(id)) == 1;
}

void PlayerDataManager::SetUnlockItem(int id) { Store::SetInt(UnlockKey(id), 1); }

// The cast drops the fraction: 2.7 shows 2, and the last second shows 0 with the button still
// locked.
void UiBooster::ShowSecondsLeft(float seconds) {
  const bool isOver = seconds < 0;
  button->interactable = isOver;
  objReady->SetActive(isOver);
  txtTimeReset->SetActive(!isOver);
  txtTimeReset->text = std::to_string(static_cast<int>(seconds));
}

void UiItem::Setup(int kind) {
  id = kind;
  // Matches the manager's starting list of 0 to 3, which is why AddItem is not called here. Change
  // the two together. Later kinds start off the belt even when unlocked.
  isSelect = id < PlayerDataManager::kFreeKinds;
  icon->sprite = levelManager->data->ListInforItems.at(id).SprNormal;
  // The first kind always stays, so that the belt is never empty.
  btnItem->interactable = id != 0;
  btnItem->clicked.Add(*this, &UiItem::OnClick);
  Redraw();
}

void UiItem::OnClick() {
  Pelquin::SoundManager::Instance()->PlaySoundButton();
  if (PlayerDataManager::IsUnlockItem(id)) return Select(!isSelect);
  const auto unlock = [this] {
    PlayerDataManager::SetUnlockItem(id);
    Select(true);
  };
  PelquinAdManager::ShowAdsReward(*this, unlock, "video_lvl_hydra");
}

void UiItem::Select(bool select) {
  isSelect = select;
  if (isSelect) {
    levelManager->AddItem(id);
  } else {
    levelManager->RemoveItem(id);
  }
  Redraw();
}

void UiItem::Redraw() {
  objTick->SetActive(isSelect);
  objVideo->SetActive(!PlayerDataManager::IsUnlockItem(id));
}

void UiController::Init() {
  const int kinds = Count(levelManager->data->ListInforItems);
  for (int id = 0; id < kinds; ++id) {
    UiItem& item = Spawn(prefabUiItem, transParentItem);
    // Centres each button in its share: with 8 kinds the first anchor is 0.0625 and the last
    // 0.9375.
    item.Owner().Anchor({(id + 0.5f) / kinds, 0.5f}).name = fmt::format("btnItem{}", id);
    item.levelManager = levelManager;
    item.Setup(id);
  }
}

void UiController::OnStart() {
  Offer(btnTransferX4, "video_transferX4_hydra", &HydralicManager::SetTransferX4);
  Offer(btnHydraX4, "video_X4_hydra", &HydralicManager::SetHydraX4);
}

void UiController::Offer(UiBooster& booster, std::string placement, void (HydralicManager::*start)()) {
  booster.button->clicked.Add(*this, [this, placement = std::move(placement), start] {
    const auto reward = [this, start] { (*levelManager.*start)(); };
    PelquinAdManager::ShowAdsReward(*this, reward, placement);
  });
}

}  // namespace Pelquin::Hydra
