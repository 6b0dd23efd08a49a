#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/time/time.h"

namespace Platform {

inline int64_t ToUnix(Clock::Moment moment) {
  return std::chrono::floor<std::chrono::seconds>(moment).time_since_epoch().count();
}

// Stored seconds may be anything, so they are held to what a Moment can count.
inline Clock::Moment FromUnix(int64_t seconds) {
  return Clock::Moment(std::chrono::seconds(std::clamp<int64_t>(seconds, 0, ToUnix(Clock::Moment::max()))));
}

}  // namespace Platform
