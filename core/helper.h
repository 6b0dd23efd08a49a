#pragma once

#include <string>
#include <string_view>

#include "engine/scene/routine.h"

namespace Pelquin::Utilities::Helper {

// Stored keys, and the starts of those that end in an equipment type.
inline constexpr const char* DataLevel = "DataLevel";
inline constexpr const char* DataMaxLevelReached = "DataMaxLevelReached";
inline constexpr const char* DataTypeSkin = "DataTypeSkin";
inline constexpr const char* DataTypePet = "DataTypePet";
inline constexpr const char* DataTypeHat = "DataTypeHat";
inline constexpr const char* DataEquipHat = "DataEquipHat";
inline constexpr const char* DataEquipSkin = "DataEquipSkin";
inline constexpr const char* DataEquipPet = "DataEquipPet";
inline constexpr const char* DataNumberWatchVideo = "DataNumberWatchVideo";
inline constexpr const char* GOLD = "GOLD";
inline constexpr const char* KEY = "KEY";
inline constexpr const char* CurrentRewardEndGame = "CurrentRewardEndGame";
inline constexpr const char* ProcessReceiveEndGame = "ProcessReceiveEndGame";
inline constexpr const char* SoundSetting = "SoundSetting";
inline constexpr const char* MusicSetting = "MusicSetting";
inline constexpr const char* VibrationSetting = "VibrationSetting";

// The mode that a voice or face game carries across a reload; 0 once the player has left it.
inline constexpr const char* kIsPlayingKey = "isPlaying";

// Ad placements.
inline constexpr const char* inter_end_game_lose = "inter_end_game_lose";
inline constexpr const char* inter_end_game_win = "inter_end_game_win";
inline constexpr const char* video_shop_general = "video_shop_{0}";
inline constexpr const char* video_reward_end_game = "video_reward_end_game";
inline constexpr const char* video_reward_chest_key = "video_reward_chest_key";
inline constexpr const char* video_reward_lucky_wheel = "video_reward_lucky_wheel";
inline constexpr const char* video_reward_revive = "video_reward_revive";
inline constexpr const char* video_reward_x3_gold_end_game = "video_x3_gold_end_game";
inline constexpr const char* video_reward_gift_box = "video_reward_gift_box";
inline constexpr const char* video_keep_going = "video_keep_going";
inline constexpr const char* video_btn_skip_lvl = "video_btn_skip_lvl";

// Set just before a permission prompt, so that the resume after it shows no app-open ad.
bool& IsPausePermission();

// "05:09", or "05M 09S".
std::string FormatTime(int minute, int second, bool isSpaceSpecial);

int GetRandomGoldReward();  // 100 to 249

// Whether today is a later calendar day than the stored date's; true for a text that is no date.
bool CheckNewDay(std::string_view stringTimeCheck, bool isUnbiasedTime = false);

// Whether the level list, not the lobby, is the main screen.
bool IsConfigTestMainStream();

}  // namespace Pelquin::Utilities::Helper

namespace Pelquin::Utilities::Constants {

inline constexpr int GOLD_WIN = 100;
inline constexpr float REVIVE_CHOOSING_TIME = 10;  // seconds

}  // namespace Pelquin::Utilities::Constants

// Waits are plain values, so there is nothing to cache.
namespace Pelquin::Yielders {

// A wait in scaled time, rounded to a hundredth of a second.
Wait Get(float seconds);

inline constexpr ::EndOfFrame EndOfFrame;

}  // namespace Pelquin::Yielders
