/*
 * Reads and keeps the player's analytics properties in the store under fixed keys. The day counter
 * works on two entries together, the number of days and the last day counted, while the install
 * version is written once and then left as it is.
 */
#include "services/analytics/user_properties.h"

#include <fmt/core.h>

#include <climits>
#include <cstdio>

#include "engine/storage/store.h"
#include "platform/guid.h"
#include "services/brisol_config.h"

namespace Brisol::Analytics::Runtime {

using namespace std::chrono;

namespace {
// These keys name saved data, so changing one makes existing players look new for that property.
constexpr const char* DAYS_PLAYING_KEY = "days_playing";
constexpr const char* LAST_PLAYED_KEY = "last_played_date";
constexpr const char* INSTALL_VERSION_KEY = "install_version";
constexpr const char* LEVEL_REACH_KEY = "level_reach";
constexpr const char* USER_TYPE_KEY = "user_type";
}  // namespace

std::string UserIdController::UserId() { return Platform::StoredGuid("user_guid"); }

int LoginDaysController::GetDaysPLaying(Clock::Moment currentDateUtc) {
  const sys_days today = floor<days>(currentDateUtc);
  // An empty optional compares less than any day, so a first start, or a date that cannot be read,
  // counts. Starts at 23:50 and 00:10 UTC count as two days, but two starts within one UTC day
  // count once. If the clock is set back, nothing is added.
  if (CacheDateUtc() < today) {
    Store::SetInt(DAYS_PLAYING_KEY, std::clamp(DaysPlaying(), 0, INT_MAX - 1) + 1);
    SetCacheDateUtc(today);
  }
  return DaysPlaying();
}

int LoginDaysController::DaysPlaying() { return Store::GetInt(DAYS_PLAYING_KEY); }

std::optional<sys_days> LoginDaysController::CacheDateUtc() {
  unsigned y = 0, m = 0, d = 0;
  // Text that does not match leaves zeros behind, and month 0 fails the ok() check below, which
  // gives no date.
  std::sscanf(Store::GetString(LAST_PLAYED_KEY).c_str(), "%4u-%2u-%2u", &y, &m, &d);
  const year_month_day date = year(y) / month(m) / day(d);
  return date.ok() ? std::optional(sys_days(date)) : std::nullopt;
}

// Writes the year-month-day form that CacheDateUtc parses, so the two formats must change
// together.
void LoginDaysController::SetCacheDateUtc(sys_days day) {
  const year_month_day date(day);
  Store::SetString(LAST_PLAYED_KEY, fmt::format("{:04}-{:02}-{:02}", int(date.year()), unsigned(date.month()),
                                                unsigned(date.day())));
}

std::string InstallVersionController::GetVersion() {
  if (Store::GetString(INSTALL_VERSION_KEY).empty())
    Store::SetString(INSTALL_VERSION_KEY, BrisolConfig::versionName);
  return Store::GetString(INSTALL_VERSION_KEY);
}

int LevelReachController::GetLevelReach() { return Store::GetInt(LEVEL_REACH_KEY, 1); }

std::string UserTypeController::GetUserType() { return Store::GetString(USER_TYPE_KEY, "default"); }

}  // namespace Brisol::Analytics::Runtime
