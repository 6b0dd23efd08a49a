/*
 * Adds to or takes from the stored gold and keys. The new total is set before actionUITop is
 * raised, so a listener that reads it back gets the new one.
 */
#include "core/profile.h"

#include <climits>

#include "core/player_data_manager.h"

namespace Pelquin {
namespace {

int SaturatedSum(int64_t a, int64_t b) {
  // The sum is made in 64 bits and then clamped, so INT_MAX + 1 stays at INT_MAX.
  return static_cast<int>(std::clamp<int64_t>(a + b, INT_MIN, INT_MAX));
}

}  // namespace

int Profile::GetGold() const { return PlayerDataManager::Instance()->GetGold(); }
int Profile::GetKey() const { return PlayerDataManager::Instance()->GetKey(); }

void Profile::AddGold(int goldBonus, std::string_view) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.SetGold(SaturatedSum(player.GetGold(), goldBonus));
  player.actionUITop(TypeItem::Coin);
}

void Profile::AddKey(int amount, std::string_view) {
  PlayerDataManager& player = PlayerDataManager::Instance();
  player.SetKey(SaturatedSum(player.GetKey(), amount));
  if (amount == 1) player.actionUITop(TypeItem::Key);
}

}  // namespace Pelquin
