/*
 * Loads configuration values from a server or a file and caches them in the store. SetDefaults
 * comes first, as it restores the cache and empties it if the source has changed. Fetch then fills
 * only the fetched values, and Activate copies them to the active ones, which Text looks through
 * before the defaults. A failed fetch leaves both sets as they were.
 */
#include "platform/local/local_remote_config.h"

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/storage/store.h"
#include "platform/local/curl_web.h"
#include "platform/local/later.h"
#include "platform/local/unix_time.h"
#include "platform/platform.h"

namespace Platform {

namespace {

constexpr std::string_view kCacheKey = "platform.remoteConfig";
constexpr std::string_view kFileScheme = "file://";
constexpr int kTooManyRequests = 429;
constexpr int kThrottleSeconds = 3600;

std::string Source() {
  const std::string& setting = Get().settings.remoteConfig;
  if (IsWebAddress(setting)) return setting;
  if (setting.starts_with(kFileScheme)) return setting.substr(kFileScheme.size());
  return (App::DataFolder() / (setting.empty() ? "remote-config.json" : setting)).string();
}

// An address may carry a password or a token, so messages and the cache don't repeat it.
std::string NameOfSource() { return IsWebAddress(Source()) ? "The remote configuration" : Source(); }

// Throws JsonError.
RemoteConfig::Values ParseValues(std::string_view text) {
  RemoteConfig::Values values;
  const Json json = Json::Parse(text);
  for (const auto& [key, value] : json.AsObject()) {
    if (value.IsString() || value.IsNumber() || value.IsBool()) {
      // Values are held as text, so a JSON true becomes "true"; a text loses its quotes.
      values[key] = value.IsString() ? value.AsString() : value.Dump();
    } else {
      Log::Problem(fmt::format("{}: \"{}\" is not a text, a number, true or false; it is ignored",
                               NameOfSource(), key));
    }
  }
  return values;
}

}  // namespace

void LocalRemoteConfig::SetDefaults(Values defaults, std::function<void()> done) {
  defaults_ = std::move(defaults);
  cache_ = TryParseJson<Cache>(Store::GetString(kCacheKey)).value_or(Cache{});
  // Values from another source do not count.
  const std::string source = std::to_string(std::hash<std::string>()(Source()));
  // Starting over also clears the fetch time and the throttle, so a new source can be asked at
  // once.
  if (cache_.source != source) cache_ = {.source = source};
  Later(std::move(done));
}

void LocalRemoteConfig::Fetch(std::chrono::seconds cacheAge, std::function<void(Outcome)> done) {
  const auto finish = [this, done](FetchStatus status) {
    // Set before done runs, so that LastFetch already shows the result there.
    status_ = status;
    done(status == FetchStatus::Success ? Outcome::Completed : Outcome::Failed);
  };
  status_ = FetchStatus::Pending;

  // Only a server is spared: a file is read at every launch, so that an edit shows at the next one.
  const std::string source = Source();
  const Clock::Moment now = Clock::Now();
  const FetchInfo last = LastFetch();
  // With an error code, exists does not throw; a path that can't be checked counts as missing.
  std::error_code error;
  // With a cacheAge of 3600 seconds, values fetched 600 seconds ago succeed without a request. A
  // fetch time in the future, as after the clock was set back, does not count as fresh.
  if (IsWebAddress(source) && now >= last.fetchTime && now - last.fetchTime < cacheAge) {
    Later([finish] { finish(FetchStatus::Success); });
  } else if (now < last.throttledUntil) {
    Later([finish] { finish(FetchStatus::Throttled); });
  } else if (Get().settings.remoteConfig.empty() && !std::filesystem::exists(source, error)) {
    // Having neither a setting nor the usual file is no error. The empty set replaces earlier
    // fetched values, so after Activate only the defaults remain.
    Later([this, finish] { finish(Accept({})); });
  } else {
    Get().web->Get(source, [this, finish](const WebResponse& response) { finish(Receive(response)); });
  }
}

RemoteConfig::FetchStatus LocalRemoteConfig::Receive(const WebResponse& response) {
  std::string problem = response.error;
  try {
    if (response.Ok()) return Accept(ParseValues(response.body));
  } catch (const JsonError& error) {
    // Text that does not parse is reported in place of the response's own error.
    problem = error.what();
  }
  Log::Problem(fmt::format("{}: {}; using the {} values", NameOfSource(), problem,
                           cache_.active.empty() ? "default" : "earlier"));
  if (response.status != kTooManyRequests) return FetchStatus::Error;
  // A refusal at second 1000 holds until 4600. It is saved, so a restart does not shorten it.
  cache_.throttledUntil = ToUnix(Clock::Now()) + kThrottleSeconds;
  Save();
  return FetchStatus::Throttled;
}

RemoteConfig::FetchStatus LocalRemoteConfig::Accept(Values values) {
  // Replaces the whole set, so a key that the source has dropped goes too.
  cache_.fetched = std::move(values);
  cache_.fetchTime = ToUnix(Clock::Now());
  Save();
  return FetchStatus::Success;
}

RemoteConfig::FetchInfo LocalRemoteConfig::LastFetch() const {
  // The times come from the cache, but the status is not saved and begins each run as Pending.
  return {status_, FromUnix(cache_.fetchTime), FromUnix(cache_.throttledUntil)};
}

void LocalRemoteConfig::Activate(std::function<void()> done) {
  // A copy, so activating again without a new fetch keeps the values.
  cache_.active = cache_.fetched;
  Save();
  Later(std::move(done));
}

std::optional<std::string> LocalRemoteConfig::Text(std::string_view key) const {
  for (const Values* values : {&cache_.active, &defaults_}) {
    if (const auto found = values->find(key); found != values->end()) return found->second;
  }
  return std::nullopt;
}

void LocalRemoteConfig::Save() const { Store::SetString(kCacheKey, ToJson(cache_).Dump()); }

}  // namespace Platform
