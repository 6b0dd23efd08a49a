/*
 * Small helpers for time texts, rewards, the daily check and remote settings, plus the rounding of
 * waits. They keep no state here but the pause-permission flag, which callers read and set through
 * the reference they get.
 */
#include "core/helper.h"

#include <fmt/core.h>

#include "engine/base/per_run.h"
#include "engine/base/random.h"
#include "engine/time/time.h"
#include "services/remote_config.h"

namespace Pelquin::Utilities {

bool& Helper::IsPausePermission() {
  struct Flag {
    bool set = false;
  };
  // The local struct gives the flag a type of its own, so no other PerRun bool can share it.
  return PerRun<Flag>().set;
}

std::string Helper::FormatTime(int minute, int second, bool isSpaceSpecial) {
  const auto padded = [](int value) { return fmt::format("{}{}", value <= 9 ? "0" : "", value); };
  return isSpaceSpecial ? fmt::format("{}M {}S", padded(minute), padded(second))
                        : fmt::format("{}:{}", padded(minute), padded(second));
}

int Helper::GetRandomGoldReward() { return Random::Range(100, 250); }

bool Helper::CheckNewDay(std::string_view stringTimeCheck, bool) {
  const std::optional<Clock::Moment> stored = Clock::Parse(stringTimeCheck);
  // Compares days, not 24 hours: stored at 23:59, a check at 00:01 is a new day. A clock set back
  // gives false.
  return !stored || Clock::StartOfDay(Clock::Now()) > Clock::StartOfDay(*stored);
}

bool Helper::IsConfigTestMainStream() {
  return BrisolRemoteConfig::GetBoolConfig("config_main_stream_game", true);
}

}  // namespace Pelquin::Utilities

Wait Pelquin::Yielders::Get(float seconds) {
  // 0.126 becomes 12.6, then 13, then 0.13.
  return {static_cast<float>(std::nearbyint(static_cast<double>(seconds) * 100) / 100)};
}
