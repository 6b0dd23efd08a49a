/*
 * Keeps the player's progress, purse, skins, wheel spins and settings in Store under string keys,
 * next to the game data that is loaded on construction. Setters write straight through without
 * checking the value; where a range matters, the getter applies it on reading. The level record is
 * the exception to plain values: it is parsed from one stored text into an object that callers
 * share. Instance is filled in by OnCreate, so it has nothing to give before that.
 */
#include "core/player_data_manager.h"

#include "core/extensions.h"
#include "core/game_build.h"
#include "core/helper.h"
#include "core/level_progress.h"
#include "engine/base/per_run.h"
#include "engine/storage/store.h"

namespace Pelquin {
namespace {

namespace Keys = Utilities::Helper;

// These strings are what saved values are found by: changing one leaves the player's value behind
// under the old key. Some differ from the constant's name, so go by the constant when reading the
// code.
constexpr const char* kLevelDisplay = "LevelDisplay";
constexpr const char* kLevelNow = "LevelNow";
constexpr const char* kLogPlayMoreGame = "LogPlayMoreGame";
constexpr const char* kPlayTimes = "Number_Open_Game";
constexpr const char* kNumberPlay = "NumberPlay";
constexpr const char* kPaidSpinsLeft = "NumberWatchDailyVideo";
constexpr const char* kFreeSpin = "FreeSpin";
constexpr const char* kSpinCount = "NumberWatchVideoSpin";
constexpr const char* kFreeSpinTime = "TimeSpinFreeWheel";
constexpr const char* kPaidSpinsTime = "TimeLoginSpinVideo";
constexpr const char* kGiftTime = "TimeLoginOpenGift";

constexpr int kOtherPlayerSkins = 14;
// A stored count above this reads as 0, not as the limit.
constexpr int kLargestCount = 1'000'000;

std::string DrawnKey(int level) { return fmt::format("Lvl+{}", level); }
std::string ChosenKey(int level) { return fmt::format("ChooseLevel{}", level); }
std::string EquippedKey(TypeEquipment type) { return fmt::format("{}{}", Keys::DataEquipSkin, NameOf(type)); }
// The type goes in by its enumerator's name, so renaming an enumerator loses track of what was
// saved for its items.
std::string ItemKey(const char* prefix, TypeEquipment type, int id) {
  return fmt::format("{}{}{}", prefix, NameOf(type), id);
}

// The stored value if it lies in first..last, else `first`.
int IntWithin(std::string_view key, int first, int last) {
  // A value out of range is replaced by `first`, not moved to the nearer end: with 1..50, a stored
  // 60 reads as 1. A key that was never written gives `first` as well.
  const int value = Store::GetInt(key, first);
  return value >= first && value <= last ? value : first;
}

int CountAt(std::string_view key) { return IntWithin(key, 0, kLargestCount); }

// The purse has no upper bound: it only never reads below empty.
int PurseAt(std::string_view key) { return std::max(0, Store::GetInt(key)); }

// The built levels in the order that `wanted` gives, and then any that it leaves out. The game builds every
// level and lists each (a test sees to it); a build of a few levels, as tests make, lists just those.
std::vector<LEVEL_NAME> BuiltLevelsInOrder(std::vector<LEVEL_NAME> wanted) {
  std::erase_if(wanted, [](LEVEL_NAME level) { return !GameBuild::Get().Find(level); });
  // With A, B, C wanted and C, A, D built, B is dropped first and D is then added, which gives A,
  // C, D. Searching the growing list also keeps a level that is built twice from being added
  // twice.
  for (const LevelEntry& entry : GameBuild::Get().levels) {
    if (!std::ranges::count(wanted, entry.level)) wanted.push_back(entry.level);
  }
  return wanted;
}

}  // namespace

Ref<PlayerDataManager> PlayerDataManager::Instance() { return PerRun<Ref<PlayerDataManager>>(); }

PlayerDataManager::PlayerDataManager()
    : DataLevel(LoadData<::DataLevel>("level_lists")),
      DataTextureSkin(LoadData<Pelquin::DataTextureSkin>("wardrobe")),
      DataRewardEndGame(LoadData<Pelquin::DataRewardEndGame>("milestones")),
      DataLuckyWheel(LoadData<Pelquin::DataLuckyWheel>("wheel")),
      pelquinDataLevel(std::make_unique<PelquinDataLevel>()) {
  // Replaces the loaded order before anything reads it, so the level list and GetChoose5Level see
  // built levels only.
  DataLevel.ListLevelChoose = BuiltLevelsInOrder(DataLevel.ListLevelChoose);
  for (const LevelEntry& entry : GameBuild::Get().levels) {
    // Names and icons come from the build's entries and are filed by level; slots of levels that
    // are not built keep what they had.
    DataTexture.nameGame.at(entry.level) = entry.name;
    DataTexture.spriteItem.at(entry.level) = entry.icon;
  }
}

// Defined here, where PelquinDataLevel is a complete type, as the unique_ptr that owns it needs
// for deletion.
PlayerDataManager::~PlayerDataManager() = default;

void PlayerDataManager::OnCreate() { PerRun<Ref<PlayerDataManager>>() = this; }

// Reads the store again on each call and overwrites the one shared record, so references from
// earlier calls show the new values too.
PelquinDataLevel& PlayerDataManager::GetDataLevel(const LevelConstraint& levelConstraint) {
  *pelquinDataLevel = PelquinDataLevel::Parse(Store::GetString(Keys::DataLevel));
  // Has to follow the parse, which replaces the whole record and brings no constraint of its own.
  pelquinDataLevel->SetLevelConstraint(levelConstraint);
  return *pelquinDataLevel;
}

void PlayerDataManager::SetDataLevel(const PelquinDataLevel& record) {
  *pelquinDataLevel = record;
  // The constraint's values are not in the text, so they last only as long as the record in
  // memory.
  Store::SetString(Keys::DataLevel, record.Serialize());
}

int PlayerDataManager::GetMaxLevelReached() const { return Store::GetInt(Keys::DataMaxLevelReached, 1); }

int PlayerDataManager::GetDisplayLevel() const { return IntWithin(kLevelDisplay, 1, kLastDisplayLevel); }
void PlayerDataManager::SetDisplayLevel(int step) { Store::SetInt(kLevelDisplay, step); }
// Despite the shared name, this and the int setter deal with one number under its own key and not
// with the PelquinDataLevel record.
int PlayerDataManager::GetDataLevel() const { return Store::GetIndex(kLevelNow, kLevelCount); }
void PlayerDataManager::SetDataLevel(int level) { Store::SetInt(kLevelNow, level); }
int PlayerDataManager::GetLevelList(int level) const { return Store::GetInt(DrawnKey(level)); }
void PlayerDataManager::SetLevelList(int level, int drawn) { Store::SetInt(DrawnKey(level), drawn); }

void PlayerDataManager::SetChooseLevel(int level) { Store::SetInt(ChosenKey(level), 1); }

bool PlayerDataManager::GetChoose5Level() const {
  const auto wasChosen = [](LEVEL_NAME level) { return Store::GetInt(ChosenKey(level)) == 1; };
  // Each level has a flag of its own, so choosing one level five times counts once. Flags of
  // levels that are not in the list are ignored.
  return std::ranges::count_if(DataLevel.ListLevelChoose, wasChosen) >= 5;
}

bool PlayerDataManager::IsLogPlayMoreGame() const { return Store::GetInt(kLogPlayMoreGame) == 1; }
void PlayerDataManager::SetLogPlayMoreGame() { Store::SetInt(kLogPlayMoreGame, 1); }
// Starts at 1, so the first run already counts.
int PlayerDataManager::GetPlayTimes() const { return Store::GetInt(kPlayTimes, 1); }
void PlayerDataManager::SetPlayTimes(int times) { Store::SetInt(kPlayTimes, times); }
int PlayerDataManager::GetNumberPlay() const { return Store::GetInt(kNumberPlay); }
void PlayerDataManager::SetNumberPlay(int number) { Store::SetInt(kNumberPlay, number); }

// The floor applies on reading only: a stored -5 shows as 0, but stays -5 until the next SetGold.
int PlayerDataManager::GetGold() const { return PurseAt(Keys::GOLD); }
void PlayerDataManager::SetGold(int gold) { Store::SetInt(Keys::GOLD, gold); }
int PlayerDataManager::GetKey() const { return PurseAt(Keys::KEY); }
void PlayerDataManager::SetKey(int keys) { Store::SetInt(Keys::KEY, keys); }

bool PlayerDataManager::GetUnlockSkin(TypeEquipment type, int id) const {
  return Store::GetInt(ItemKey(Keys::DataTypeSkin, type, id)) == 1;
}

void PlayerDataManager::SetUnlockSkin(TypeEquipment type, int id) {
  Store::SetInt(ItemKey(Keys::DataTypeSkin, type, id), 1);
  // Unlocking an item also puts it on. The unlock is stored first, so listeners to outfitChanged
  // already find the item unlocked.
  SetIdEquipSkin(type, id);
}

int PlayerDataManager::GetIdEquipSkin(TypeEquipment type) const {
  return Store::GetInt(EquippedKey(type), kNoItem);
}

void PlayerDataManager::SetIdEquipSkin(TypeEquipment type, int id) {
  Store::SetInt(EquippedKey(type), id);
  // Sent after the store is written, so a listener that reads the outfit back gets the new item.
  // It is sent even when the same item is put on again.
  outfitChanged();
}

int PlayerDataManager::GetVideoSkinCount(TypeEquipment type, int id) const {
  return CountAt(ItemKey(Keys::DataNumberWatchVideo, type, id));
}

void PlayerDataManager::SetVideoSkinCount(TypeEquipment type, int id, int count) {
  Store::SetInt(ItemKey(Keys::DataNumberWatchVideo, type, id), count);
}

int PlayerDataManager::GetIdSkinOtherPlayer() {
  // Ids 1 to 14 go back in only once the list has run out, so opponents go through the whole set
  // before it starts over. The list is not stored.
  if (listIdSkin.empty()) {
    for (int id = 1; id <= kOtherPlayerSkins; ++id) listIdSkin.push_back(id);
  }
  return PelquinExtensions::GetRandomAndRemove(listIdSkin);
}

int PlayerDataManager::GetCurrentIndexRewardEndGame() const { return CountAt(Keys::CurrentRewardEndGame); }
void PlayerDataManager::SetCurrentIndexRewardEndGame(int index) {
  Store::SetInt(Keys::CurrentRewardEndGame, index);
}
int PlayerDataManager::GetProcessReceiveRewardEndGame() const { return CountAt(Keys::ProcessReceiveEndGame); }
void PlayerDataManager::SetProcessReceiveRewardEndGame(int steps) {
  Store::SetInt(Keys::ProcessReceiveEndGame, steps);
}

int PlayerDataManager::GetNumberWatchDailyVideo() const {
  // Until a number is stored, the wheel's daily allowance counts as what is left. A negative
  // number reads as 0.
  return std::max(0, Store::GetInt(kPaidSpinsLeft, DataLuckyWheel.NumberSpinDaily));
}
void PlayerDataManager::SetNumberWatchDailyVideo(int spins) { Store::SetInt(kPaidSpinsLeft, spins); }
// The default of 1 gives a new player a free spin; any positive number counts as having one.
bool PlayerDataManager::GetFreeSpin() const { return Store::GetInt(kFreeSpin, 1) > 0; }
void PlayerDataManager::SetFreeSpin(int spins) { Store::SetInt(kFreeSpin, spins); }
int PlayerDataManager::GetNumberWatchVideoSpin() const { return CountAt(kSpinCount); }
void PlayerDataManager::SetNumberWatchVideoSpin(int spins) { Store::SetInt(kSpinCount, spins); }
std::string PlayerDataManager::GetTimeLoginSpinFreeWheel() const { return Store::GetString(kFreeSpinTime); }
// The login times are kept as the caller's text; nothing here parses or checks them.
void PlayerDataManager::SetTimeLoginSpinFreeWheel(std::string time) {
  Store::SetString(kFreeSpinTime, std::move(time));
}
std::string PlayerDataManager::GetTimeLoginSpinVideo() const { return Store::GetString(kPaidSpinsTime); }
void PlayerDataManager::SetTimeLoginSpinVideo(std::string time) {
  Store::SetString(kPaidSpinsTime, std::move(time));
}
std::string PlayerDataManager::GetTimeLoginOpenGift() const { return Store::GetString(kGiftTime); }
void PlayerDataManager::SetTimeLoginOpenGift(std::string time) {
  Store::SetString(kGiftTime, std::move(time));
}

// Sound, music and vibration are on until the player turns them off. Only a stored 1 means on,
// which is what `true` becomes when it is written as an int.
bool PlayerDataManager::GetSoundSetting() const { return Store::GetInt(Keys::SoundSetting, 1) == 1; }
void PlayerDataManager::SetSoundSetting(bool on) { Store::SetInt(Keys::SoundSetting, on); }
bool PlayerDataManager::GetMusicSetting() const { return Store::GetInt(Keys::MusicSetting, 1) == 1; }
void PlayerDataManager::SetMusicSetting(bool on) { Store::SetInt(Keys::MusicSetting, on); }
bool PlayerDataManager::GetVibrationSetting() const { return Store::GetInt(Keys::VibrationSetting, 1) == 1; }
void PlayerDataManager::SetVibrationSetting(bool on) { Store::SetInt(Keys::VibrationSetting, on); }

}  // namespace Pelquin
