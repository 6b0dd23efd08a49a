/*
 * Lookups over the wardrobe, shop and wheel tables. Types without a table entry raise
 * std::out_of_range, while a wheel prize that is not an item gives an empty optional.
 */
#include "core/equipment.h"

#include <fmt/core.h>

#include "engine/base/random.h"

namespace Pelquin {

const std::vector<std::string>& DataTextureSkin::IconsOf(TypeEquipment type) const {
  switch (type) {
    case TypeEquipment::Mask:
      return maskIcons;
    case TypeEquipment::Hat:
      return hatIcons;
    case TypeEquipment::Skin:
      return skinIcons;
    case TypeEquipment::Pet:
      return petIcons;
    // ANIMAL_SOUND ends up here, since it has no icon list.
    default:
      throw std::out_of_range("typeEquipment");
  }
}

void ReadJson(const Json& json, TypeUnlockSkin& out, UnknownMembers) {
  int flags = 0;
  // A name's position gives its flag: SPIN is at 0 and becomes 2, COIN 4 and VIDEO 8. A list of
  // SPIN and VIDEO thus reads as 10, and an empty list as NONE. The order of the names must match
  // the enum's values.
  for (const Json& name : json.AsArray())
    flags |= 2 << JsonDetail::IndexOfName("SPIN, COIN, VIDEO", name.AsString());
  out = TypeUnlockSkin(flags);
}

const std::vector<DataShop>& DataShopSkin::GetDataShop(TypeEquipment type) const {
  const auto found = dataShop.find(NameOf(type));
  if (found == dataShop.end()) {
    throw std::out_of_range(
        fmt::format("Value of type {} has not been assigned to {}", NameOf(type), "DataShopSkin"));
  }
  return found->second;
}

std::optional<RewardEndGame> DataRewardLuckyWheel::Item() const {
  // NumberWin keeps its default of 0, as the wheel's slots have no such count.
  const auto item = [this](TypeEquipment type) {
    return RewardEndGame{.Type = type, .Id = IdType, .NumberCoinReplace = NumberCoinReplace};
  };
  switch (Type) {
    case TypeGift::HAT:
      return item(TypeEquipment::Hat);
    case TypeGift::SKIN:
      return item(TypeEquipment::Skin);
    case TypeGift::PET:
      return item(TypeEquipment::Pet);
    default:
      return std::nullopt;
  }
}

int DataLuckyWheel::GetIdLuckyWheel() const { return Random::Range(0, Count(ListDataRewrds)); }

}  // namespace Pelquin
