#include "platform/settings.h"

#include <array>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Platform {

const AdFormatSettings& AdSettings::For(AdFormat format) const {
  return *std::array{&interstitial, &rewarded, &rewardedInterstitial, &appOpen, &banner, &mrec}.at(
      static_cast<size_t>(format));
}

Settings LoadSettings(const std::filesystem::path& file) {
  Settings settings;
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return settings;

  Json::Members members;
  try {
    members = Json::Parse(*text).AsObject();
  } catch (const JsonError& error) {
    Log::Problem(fmt::format("{}: {}; using the default settings", file.string(), error.what()));
  }
  // Member by member, so that one slip does not cost the others.
  for (const auto& member : members) {
    try {
      Settings changed = settings;
      ReadJson(Json::Object({member}), changed, UnknownMembers::Reject);
      if (changed.webTimeoutSeconds <= 0) throw JsonError("/webTimeoutSeconds: expected a number above 0");
      settings = changed;
    } catch (const JsonError& error) {
      Log::Problem(fmt::format("{}: {}; \"{}\" is ignored", file.string(), error.what(), member.first));
    }
  }
  return settings;
}

}  // namespace Platform
