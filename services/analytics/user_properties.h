#pragma once

#include <chrono>
#include <optional>
#include <string>

#include "engine/time/time.h"

// The player's identity and properties for analytics. All of it lives in the store.
namespace Brisol::Analytics::Runtime {

namespace UserIdController {
std::string UserId();  // a GUID; a damaged one is replaced
}

namespace LoginDaysController {
// The number of UTC days on which the game was started, after counting this one.
int GetDaysPLaying(Clock::Moment currentDateUtc);
int DaysPlaying();
std::optional<std::chrono::sys_days> CacheDateUtc();  // the last day counted
void SetCacheDateUtc(std::chrono::sys_days day);
}  // namespace LoginDaysController

namespace InstallVersionController {
std::string GetVersion();  // the first version that ran here
}

namespace LevelReachController {
int GetLevelReach();
}

namespace UserTypeController {
std::string GetUserType();
}

}  // namespace Brisol::Analytics::Runtime
