/*
 * Keeps the player's skins and special items in the key-value store, with one key for each skin's
 * unlocking, one for each item's amount and one for the skin worn. Nothing is cached here, so each
 * getter reads the store afresh.
 */
#include "minigames/runner_physics/nest_hopper/runner_data.h"

#include <fmt/core.h>
#include <limits>

#include "engine/storage/store.h"

namespace Glimer::Minigame::HoriEndless {
namespace {

constexpr const char* DATA_SKIN_UNLOCK_ = "DATA_SKIN_UNLOCK_";
constexpr const char* kEquippedKey = "DATA_CURRENT_SKIN_EQUIPPED_";

// The key ends in the enum's name, as in DATA_SKIN_UNLOCK_DUCK, so renaming a skin would lose its
// unlocking.
std::string KeyOf(TypeSkin skin) { return fmt::format("{}{}", DATA_SKIN_UNLOCK_, NameOf(skin)); }
std::string KeyOf(TypeSpecialItem item) { return fmt::format("DATA_SPECIAL_ITEM_AMOUNT_{}", NameOf(item)); }

}  // namespace

// The limit keeps the result below the largest int, so that IncreaseSpecialItemAmount cannot
// overflow.
int StoredCount(std::string_view key) { return Store::GetIndex(key, std::numeric_limits<int>::max()); }

namespace ScreamChickenDataManager {

bool GetSkinUnlocked(TypeSkin skin) { return Store::GetInt(KeyOf(skin)) != 0; }

void SetSkinUnlocked(TypeSkin skin) {
  Store::SetInt(KeyOf(skin), 1);
  SetEquipSkin(skin);
}

TypeSkin GetEquipSkin() { return static_cast<TypeSkin>(Store::GetIndex(kEquippedKey, kSkinCount)); }
// The number is stored here, not the name, so reordering TypeSkin would change what players wear.
void SetEquipSkin(TypeSkin skin) { Store::SetInt(kEquippedKey, static_cast<int>(skin)); }

int GetSpecialItemAmount(TypeSpecialItem item) { return StoredCount(KeyOf(item)); }
void SetSpecialItemAmount(TypeSpecialItem item, int amount) { Store::SetInt(KeyOf(item), amount); }
void IncreaseSpecialItemAmount(TypeSpecialItem item) {
  SetSpecialItemAmount(item, GetSpecialItemAmount(item) + 1);
}

}  // namespace ScreamChickenDataManager

}  // namespace Glimer::Minigame::HoriEndless
