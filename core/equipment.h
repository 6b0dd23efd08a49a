#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/base/json.h"

// What the mascot can wear, and the tables of how it is won. An item is a type and an index.
namespace Pelquin {

// The names are part of stored keys.
enum class TypeEquipment { Mask, Hat, Skin, Pet, ANIMAL_SOUND };
JSON_ENUM(TypeEquipment, Mask, Hat, Skin, Pet, ANIMAL_SOUND)

inline constexpr int kNoItem = -1;

// wardrobe.json. Masks, hats and pets are worn as their icons; a skin has a body of its own.
struct DataTextureSkin {
  struct Skin {
    std::string body;
    Color feathers;  // of the wings and the tuft
    JSON_FIELDS(body, feathers)
  };

  std::vector<std::string> maskIcons, hatIcons, skinIcons, petIcons;
  std::vector<Skin> skins;
  JSON_FIELDS(maskIcons, hatIcons, skinIcons, petIcons, skins)

  // Both throw std::out_of_range for a type that is not worn, GetIcon also for an unknown id.
  const std::vector<std::string>& IconsOf(TypeEquipment type) const;
  const std::string& GetIcon(TypeEquipment type, int id) const { return IconsOf(type).at(id); }
};

// Flags; in JSON a list of their names.
enum class TypeUnlockSkin { NONE = 0, SPIN = 2, COIN = 4, VIDEO = 8 };
void ReadJson(const Json& json, TypeUnlockSkin& out, UnknownMembers);

struct DataShop {
  int idSkin = 0;
  TypeUnlockSkin typeUnlock = TypeUnlockSkin::NONE;
  int numberVideoUnlock = 0;
  int numberCoinUnlock = 0;
  JSON_FIELDS(idSkin, typeUnlock, numberVideoUnlock, numberCoinUnlock)

  bool UnlocksBy(TypeUnlockSkin way) const { return static_cast<int>(typeUnlock) & static_cast<int>(way); }
};

// shop.json
struct DataShopSkin {
  std::map<std::string, std::vector<DataShop>, std::less<>> dataShop;  // by the type's name
  JSON_FIELDS(dataShop)

  const std::vector<DataShop>& GetDataShop(TypeEquipment type) const;  // throws when the type has no list
};

struct RewardEndGame {
  TypeEquipment Type = TypeEquipment::Mask;
  int Id = 0;
  int NumberWin = 0;          // the steps, or spins, that earn it
  int NumberCoinReplace = 0;  // gold paid instead when it is owned already
  JSON_FIELDS(Type, Id, NumberWin, NumberCoinReplace)
};

// milestones.json
struct DataRewardEndGame {
  std::vector<RewardEndGame> Datas;
  JSON_FIELDS(Datas)
};

// The three between GOLD and HAT pay nothing.
enum class TypeGift { GOLD, MINI_CEW, X5_GOLD, BLANK, HAT, SKIN, PET };
JSON_ENUM(TypeGift, GOLD, MINI_CEW, X5_GOLD, BLANK, HAT, SKIN, PET)

// One slot of the wheel.
struct DataRewardLuckyWheel {
  TypeGift Type = TypeGift::GOLD;
  int IdType = 0;
  int Amount = 0;
  int NumberCoinReplace = 0;
  JSON_FIELDS(Type, IdType, Amount, NumberCoinReplace)

  // Nothing unless the prize is a hat, a skin or a pet.
  std::optional<RewardEndGame> Item() const;
};

// wheel.json
struct DataLuckyWheel {
  int NumberSpinDaily = 0;
  std::vector<DataRewardLuckyWheel> ListDataRewrds;
  std::vector<RewardEndGame> ListDataReceiveFrees;  // earned by the count of spins
  JSON_FIELDS(NumberSpinDaily, ListDataRewrds, ListDataReceiveFrees)

  int GetIdLuckyWheel() const;  // a random slot
};

enum class TypeDialogReward {
  LUCKY_WHEEL,  // announces an item that has been given
  END_GAME,     // offers one for a video
};

namespace UI::Shop {

// Where the shop keeps what the player owns and wears.
class IDataSkin {
 public:
  virtual ~IDataSkin() = default;

  virtual int GetIdEquipSkin(TypeEquipment type) const = 0;  // kNoItem for none
  virtual void SetIdEquipSkin(TypeEquipment type, int id) = 0;
  virtual void SetUnlockSkin(TypeEquipment type, int id) = 0;  // equips it too
  virtual int GetVideoSkinCount(TypeEquipment type, int id) const = 0;
  virtual void SetVideoSkinCount(TypeEquipment type, int id, int count) = 0;
};

}  // namespace UI::Shop
}  // namespace Pelquin
