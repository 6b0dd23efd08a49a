/*
 * Reads tunable values from the platform's remote config service and, apart from them, from a
 * cached set of texts. RemoteConfigInit starts the set-up and loads the cached set; FetchData asks
 * for new values, and FetchComplete activates them. The Get functions go through Remote, which
 * answers nothing until the set-up callback has run, while the Cached functions look only in
 * cachedConfig. All state sits in one State object, reached through Run.
 */
#include "services/remote_config.h"

#include <charconv>
#include <set>

#include "engine/base/log.h"
#include "engine/base/per_run.h"
#include "engine/storage/store.h"
#include "platform/platform.h"
#include "services/analytics/game_service.h"

namespace BrisolRemoteConfig {

using Platform::RemoteConfig;

namespace {

constexpr std::chrono::hours kCacheAge{3};

struct State {
  bool isInit = false;
  bool InitSuccess = false;
  RemoteConfig::Values cachedConfig;
  std::set<std::string, std::less<>> reported;  // keys whose value was of the wrong kind
};

State& Run() { return PerRun<State>(); }
RemoteConfig& Service() { return *Platform::Get().remoteConfig; }

std::optional<std::string> Remote(std::string_view key) {
  return Run().InitSuccess ? Service().Text(key) : std::nullopt;
}

std::optional<std::string> Cached(std::string_view key) {
  const auto found = Run().cachedConfig.find(key);
  return found == Run().cachedConfig.end() ? std::nullopt : std::optional(found->second);
}

// The whole text must be the number. As an int, "12" gives 12, but "12.5" stops at the dot and
// gives nothing, as do "+12" and a number out of range. from_chars accepts "inf" and "nan" for a
// float, so isfinite turns those away.
template <class Number>
std::optional<Number> Parse(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  Number number{};
  const char* end = text->data() + text->size();
  const auto [stop, error] = std::from_chars(text->data(), end, number);
  return error == std::errc() && stop == end && std::isfinite(number) ? std::optional(number) : std::nullopt;
}

template <class T>
T OrDefault(std::string_view key, std::optional<T> value, T defaultValue, const char* kind) {
  // The order of the tests matters: a key is marked as reported only when the service has a text
  // for it that could not be used. A key that is simply absent is not logged, and a bad one is
  // logged once a run, however often it is read.
  if (!value && Remote(key) && Run().reported.emplace(key).second) {
    Log::Problem(fmt::format("The remote value \"{}\" is not {}; using {}", key, kind, defaultValue));
  }
  return value.value_or(defaultValue);
}

}  // namespace

bool GetBoolConfig(std::string_view key, bool defaultValue) {
  // Bool is asked only once Remote has found a text, so neither an unfinished set-up nor a missing
  // key reaches it.
  return OrDefault(key, Remote(key) ? Service().Bool(key) : std::nullopt, defaultValue, "true or false");
}

int GetIntConfig(std::string_view key, int defaultValue) {
  return OrDefault(key, Parse<int>(Remote(key)), defaultValue, "a whole number");
}

float GetFloatConfig(std::string_view key, float defaultValue) {
  return OrDefault(key, Parse<float>(Remote(key)), defaultValue, "a number");
}

std::string GetStringConfig(std::string_view key, std::string_view defaultValue) {
  return Remote(key).value_or(std::string(defaultValue));
}

void RemoteConfigInit() {
  // The exchange marks the set-up as begun, so a second call does nothing even while the first
  // still waits for its callback.
  if (std::exchange(Run().isInit, true)) return;
  Service().SetDefaults({}, [] {
    DebugLog("RemoteConfig configured and ready!");
    Run().InitSuccess = true;
  });

  const std::string stored = Store::GetString("CONFIG_CACHED");
  try {
    // The cached set is assigned only after both the parsing and the conversion have succeeded. A
    // JsonError is logged and leaves the set as it was.
    if (!stored.empty()) Run().cachedConfig = FromJson<RemoteConfig::Values>(Json::Parse(stored));
  } catch (const JsonError& error) {
    Log::Error("{}", error.what());
  }
}

void FetchData() {
  DebugLog("Fetching data...");
  Service().Fetch(kCacheAge, FetchComplete);
}

void FetchComplete(RemoteConfig::Outcome outcome) {
  // Raised before the outcome is looked at, so it tells that a fetch has ended, whichever way it
  // went.
  GameService::Instance()->IsLoadRemoteConfigSucces = true;
  DebugLog(outcome == RemoteConfig::Outcome::Cancelled ? "Fetch canceled."
           : outcome == RemoteConfig::Outcome::Failed  ? "Fetch encountered an error."
                                                       : "Fetch completed successfully!");

  // The outcome only chooses the log line above; the status of the last fetch decides whether
  // anything is activated.
  const RemoteConfig::FetchInfo info = Service().LastFetch();
  switch (info.status) {
    case RemoteConfig::FetchStatus::Success:
      // info is captured by value, since the callback may run after this function has returned.
      return Service().Activate([info] {
        Log::Info("Remote data loaded and ready (last fetch time {}).", Clock::Format(info.fetchTime));
      });
    case RemoteConfig::FetchStatus::Throttled:
      return DebugLog("Fetch throttled until " + Clock::Format(info.throttledUntil));
    case RemoteConfig::FetchStatus::Error:
      return DebugLog("Fetch failed for unknown reason");
    case RemoteConfig::FetchStatus::Pending:
      return DebugLog("Latest Fetch call still pending.");
  }
}

void OnLoadConfig(const std::optional<RemoteConfig::Values>& data) {
  Log::Info("JsonOnLoadConfig{}", ToJson(data).Dump());
  // Replaces the whole set instead of merging into it; without data the earlier set stays.
  if (data) Run().cachedConfig = *data;
}

std::string CachedStringConfig(std::string_view key, std::string_view defaultValue) {
  return Cached(key).value_or(std::string(defaultValue));
}

int CachedIntConfig(std::string_view key, int defaultValue) {
  return Parse<int>(Cached(key)).value_or(defaultValue);
}

float CachedFloatConfig(std::string_view key, float defaultValue) {
  return Parse<float>(Cached(key)).value_or(defaultValue);
}

bool CachedBoolConfig(std::string_view key, bool defaultValue) {
  // Goes through the int reader: "1" is true, "0" and "2" are false, and "true" is no number, so
  // it gives the default.
  return CachedIntConfig(key, defaultValue ? 1 : 0) == 1;
}

// The text is passed as an argument, so braces in it are not taken for format fields.
void DebugLog(std::string_view text) { Log::Info("{}", text); }

}  // namespace BrisolRemoteConfig
