#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/render/sprite.h"

namespace Glimer::Minigame::HoriEndless {

enum class SC_TypeLevel { VOICE, TAP };
JSON_ENUM(SC_TypeLevel, VOICE, TAP)

enum class TypeBuff { BUBBLE_SHIELD, LIFE_BOAY };
JSON_ENUM(TypeBuff, BUBBLE_SHIELD, LIFE_BOAY)

enum class TypeTheme { NORMAL, HALLOWEEN, RIVER, MOUNTAINS, XMAS, VOLCANO };
JSON_ENUM(TypeTheme, NORMAL, HALLOWEEN, RIVER, MOUNTAINS, XMAS, VOLCANO)

enum class TypeSpecialItem { PUMPKIN, BUNDLE };
JSON_ENUM(TypeSpecialItem, PUMPKIN, BUNDLE)

// Both the numbers and the names are stored.
// clang-format off
enum class TypeSkin {
  ORIGINAL, ROOSTER, DUCK, PENGUIN, OWL, PARROT_1, PARROT_2, DINO, CAT, DOG, HIPPO, CAPYBARA,
  BR_FROG, BR_TUNGTUNG, BR_SHARK, BR_ORANGE,
};
// clang-format on
JSON_ENUM(TypeSkin, ORIGINAL, ROOSTER, DUCK, PENGUIN, OWL, PARROT_1, PARROT_2, DINO, CAT, DOG, HIPPO,
          CAPYBARA, BR_FROG, BR_TUNGTUNG, BR_SHARK, BR_ORANGE)
inline constexpr int kSkinCount = static_cast<int>(TypeSkin::BR_ORANGE) + 1;

// A table in the data whose members are named after an enum's values.
template <class T>
using ByName = std::map<std::string, T>;
template <class T>
const T& Lookup(const ByName<T>& table, NamedEnum auto key) {
  return table.at(std::string(NameOf(key)));
}

struct RawSkinInfo {
  std::string skinName;  // in the rig, and at the start of its sounds' names
  std::string title;
  Sprite skinIcon;
  JSON_FIELDS(skinName, title, skinIcon)
};

struct D_SkinInfoScreamChicken {
  ByName<RawSkinInfo> dictSkinInfo;
  JSON_FIELDS(dictSkinInfo)

  const RawSkinInfo& operator[](TypeSkin skin) const { return Lookup(dictSkinInfo, skin); }
};

// What the player owns.
namespace ScreamChickenDataManager {

bool GetSkinUnlocked(TypeSkin skin);
void SetSkinUnlocked(TypeSkin skin);  // and equips it
TypeSkin GetEquipSkin();
void SetEquipSkin(TypeSkin skin);

int GetSpecialItemAmount(TypeSpecialItem item);
void SetSpecialItemAmount(TypeSpecialItem item, int amount);
void IncreaseSpecialItemAmount(TypeSpecialItem item);

}  // namespace ScreamChickenDataManager

// A stored count, kept where adding one to it is safe.
int StoredCount(std::string_view key);

}  // namespace Glimer::Minigame::HoriEndless
