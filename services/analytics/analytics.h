#pragma once

#include <string_view>

// The game's own events. They leave with their names unchanged, and are dropped until GameService is ready.
namespace Analytics {

void LogEventByName(std::string_view name);
void LogEventWatchVideo(std::string_view name);
void SetUserProperty(std::string_view key, std::string_view value);
void LogEventLevelStart(int level, std::string_view mode_play);

// The end of a level: the name carries the build's version code, and the parameter "level" the number.
void LogEndGameWin(int lvl);
void LogEndGameLose(int lvl);
void LogEndGameCake(int lvl, bool isWin);
void LogEndGameRedLight(int lvl, bool isWin);
void LogEndGameDoRe(int lvl, bool isWin);
void LogEndGameScreamChicken(int lvl, bool isWin);
void LogEndGameAnimalSounds(int lvl, bool isWin);
void LogEndGameConnectDot(int lvl, bool isWin);
void LogEndGameOneLine(std::string_view packType, int lvl);
// Silent unless the remote switch "config_off_fire_old_event" is false.
void LogEndGameGeneral(int lvl, bool isWin, std::string_view name);

}  // namespace Analytics
