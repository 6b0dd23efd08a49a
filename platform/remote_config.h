#pragma once

#include <chrono>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "engine/time/time.h"

namespace Platform {

// Keeps three sets of values: defaults, the last fetch, and the active set. The last two outlive the run.
class RemoteConfig {
 public:
  using Values = std::map<std::string, std::string, std::less<>>;

  enum class Outcome { Completed, Failed, Cancelled };
  enum class FetchStatus { Success, Pending, Throttled, Error };
  struct FetchInfo {
    FetchStatus status = FetchStatus::Pending;
    Clock::Moment fetchTime;
    Clock::Moment throttledUntil;
  };

  virtual ~RemoteConfig() = default;

  virtual void SetDefaults(Values defaults, std::function<void()> done) = 0;
  // Values fetched less than `cacheAge` ago are used without a new request.
  virtual void Fetch(std::chrono::seconds cacheAge, std::function<void(Outcome)> done) = 0;
  virtual FetchInfo LastFetch() const = 0;
  virtual void Activate(std::function<void()> done) = 0;

  // The active value, else the default, else nothing.
  virtual std::optional<std::string> Text(std::string_view key) const = 0;
  // Nothing also when the text is no spelling of true or false.
  std::optional<bool> Bool(std::string_view key) const;
};

}  // namespace Platform
