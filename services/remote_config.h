#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/remote_config.h"

// Values that can be tuned after release. Each getter gives the caller's default until the set-up is through,
// for a key that the service lacks, and for a value of the wrong kind. They are cheap: read at each use.
namespace BrisolRemoteConfig {

bool GetBoolConfig(std::string_view key, bool defaultValue);
int GetIntConfig(std::string_view key, int defaultValue);
float GetFloatConfig(std::string_view key, float defaultValue);
std::string GetStringConfig(std::string_view key, std::string_view defaultValue);

// For GameService: one set-up and one fetch a run.
void RemoteConfigInit();
void FetchData();
void FetchComplete(Platform::RemoteConfig::Outcome outcome);

// A second set of values, from the store or handed in, which the getters above never consult.
void OnLoadConfig(const std::optional<Platform::RemoteConfig::Values>& data);
std::string CachedStringConfig(std::string_view key, std::string_view defaultValue);
int CachedIntConfig(std::string_view key, int defaultValue);
float CachedFloatConfig(std::string_view key, float defaultValue);
bool CachedBoolConfig(std::string_view key, bool defaultValue);  // true is 1

void DebugLog(std::string_view text);

}  // namespace BrisolRemoteConfig
