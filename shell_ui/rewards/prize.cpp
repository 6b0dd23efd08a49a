/*
 * Decides whether a prize counts as an item or as gold, and shows or pays it accordingly. Show and
 * Grant both ask IsOwned at the moment of the call, so unlocking an item between them turns the
 * prize into gold.
 */
#include "shell_ui/rewards/prize.h"

#include "core/game_manager.h"
#include "core/player_data_manager.h"
#include "core/sound_manager.h"
#include "engine/ui/image.h"
#include "shell_ui/ui_controller.h"

namespace Pelquin::UI {

bool Prize::IsOwned(const RewardEndGame& prize) {
  return PlayerDataManager::Instance()->GetUnlockSkin(prize.Type, prize.Id);
}

bool Prize::Show(Image& image, const RewardEndGame& prize) {
  const PlayerDataManager& player = PlayerDataManager::Instance();
  const bool isGold = IsOwned(prize);
  // The result tells the caller whether to show the gold amount, which this image can't carry.
  image.sprite = isGold ? player.DataTexture.IconCoin : player.DataTextureSkin.GetIcon(prize.Type, prize.Id);
  image.SizeToSprite().Owner().Pivot(kCentre);
  return isGold;
}

void Prize::Grant(const RewardEndGame& prize, std::string_view source) {
  // An item already unlocked pays NumberCoinReplace and leaves the skins untouched.
  if (IsOwned(prize)) return GameManager::Instance()->Profile.AddGold(prize.NumberCoinReplace, source);
  PlayerDataManager::Instance()->SetUnlockSkin(prize.Type, prize.Id);
}

// In this order, or the popup would show gold.
void Prize::Give(const RewardEndGame& prize) {
  UiController::Instance()->OpenPopupReward(prize, TypeDialogReward::LUCKY_WHEEL);
  PlayerDataManager::Instance()->SetUnlockSkin(prize.Type, prize.Id);
}

void Prize::Pay(int gold, std::string_view source) {
  GameManager::Instance()->Profile.AddGold(gold, source);
  SoundManager::Instance()->PlaySoundReward();
}

// The sprite stays empty until Show picks one.
Image& Prize::AddIcon(Object& object) { return object.With<Image>(Sprite(), Image::Fit::Contain); }

}  // namespace Pelquin::UI
