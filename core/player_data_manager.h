#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/equipment.h"
#include "core/shell_data.h"
#include "engine/scene/component.h"

class PelquinDataLevel;
struct LevelConstraint;

namespace Pelquin {

enum class TypeItem { Coin, Key };

// A stored step beyond this is damage, not play.
inline constexpr int kLastDisplayLevel = 1'000'000;

// The shell's stored keys, each read or written at once, and its tables. The lists of levels hold only those
// that are built.
class PlayerDataManager : public Component, public UI::Shop::IDataSkin {
 public:
  static Ref<PlayerDataManager> Instance();

  PlayerDataManager();
  ~PlayerDataManager() override;

  ::DataLevel DataLevel;
  ::DataTexture DataTexture;
  Pelquin::DataTextureSkin DataTextureSkin;
  Pelquin::DataRewardEndGame DataRewardEndGame;
  Pelquin::DataLuckyWheel DataLuckyWheel;

  Event<TypeItem> actionUITop;  // gold has changed, or one key was added
  Event<> outfitChanged;

  // The progress record, read afresh into the one that this component holds.
  PelquinDataLevel& GetDataLevel(const LevelConstraint& levelConstraint);
  void SetDataLevel(const PelquinDataLevel& record);
  int GetMaxLevelReached() const;

  // The challenge: its step, that step's LEVEL_NAME, and 1 for each level that the random draw has used.
  int GetDisplayLevel() const;
  void SetDisplayLevel(int step);
  int GetDataLevel() const;
  void SetDataLevel(int level);
  int GetLevelList(int level) const;
  void SetLevelList(int level, int drawn);

  // The level list.
  void SetChooseLevel(int level);
  bool GetChoose5Level() const;  // five of its games have been tried
  bool IsLogPlayMoreGame() const;
  void SetLogPlayMoreGame();
  int GetPlayTimes() const;
  void SetPlayTimes(int times);
  int GetNumberPlay() const;
  void SetNumberPlay(int number);

  // Change these through Profile, which tells the top bar.
  int GetGold() const;
  void SetGold(int gold);
  int GetKey() const;
  void SetKey(int keys);

  // Equipment.
  bool GetUnlockSkin(TypeEquipment type, int id) const;
  void SetUnlockSkin(TypeEquipment type, int id) override;
  int GetIdEquipSkin(TypeEquipment type) const override;
  void SetIdEquipSkin(TypeEquipment type, int id) override;
  int GetVideoSkinCount(TypeEquipment type, int id) const override;
  void SetVideoSkinCount(TypeEquipment type, int id, int count) override;
  int GetIdSkinOtherPlayer();  // 1 to 14, none twice until all have come
  void ClearListIdSkin() { listIdSkin.clear(); }

  // Milestone rewards: which is next, and the steps made towards it.
  int GetCurrentIndexRewardEndGame() const;
  void SetCurrentIndexRewardEndGame(int index);
  int GetProcessReceiveRewardEndGame() const;
  void SetProcessReceiveRewardEndGame(int steps);

  // The wheel and the gift. Times are in Clock::Format's form, empty for never.
  int GetNumberWatchDailyVideo() const;  // paid spins left today
  void SetNumberWatchDailyVideo(int spins);
  bool GetFreeSpin() const;  // the very first free spin is still there
  void SetFreeSpin(int spins);
  int GetNumberWatchVideoSpin() const;  // all spins so far
  void SetNumberWatchVideoSpin(int spins);
  std::string GetTimeLoginSpinFreeWheel() const;
  void SetTimeLoginSpinFreeWheel(std::string time);
  std::string GetTimeLoginSpinVideo() const;
  void SetTimeLoginSpinVideo(std::string time);
  std::string GetTimeLoginOpenGift() const;
  void SetTimeLoginOpenGift(std::string time);

  // Settings.
  bool GetSoundSetting() const;
  void SetSoundSetting(bool on);
  bool GetMusicSetting() const;
  void SetMusicSetting(bool on);
  bool GetVibrationSetting() const;
  void SetVibrationSetting(bool on);

  void OnCreate() override;

 private:
  std::unique_ptr<PelquinDataLevel> pelquinDataLevel;
  std::vector<int> listIdSkin;
};

}  // namespace Pelquin
