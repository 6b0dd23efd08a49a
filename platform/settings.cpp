/*
 * Builds the settings by starting from the defaults and applying the file one value at a time,
 * each on a copy that is kept only if it reads cleanly. {"reachable":false,"webTimeoutSeconds":0}
 * thus turns reachable off and leaves the timeout at 10.
 */
#include "platform/settings.h"

#include <array>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace Platform {

namespace {

// {"a":{"b":1,"c":2}} as {"a":{"b":1}} and {"a":{"c":2}}, so that one slip does not cost the others.
std::vector<Json> OneValueEach(const Json& object) {
  std::vector<Json> parts;
  for (const auto& [name, value] : object.AsObject()) {
    // An empty object counts as a value, since splitting it would give no parts and it would
    // vanish unread.
    const bool splits = value.IsObject() && !value.AsObject().empty();
    for (const Json& part : splits ? OneValueEach(value) : std::vector<Json>(1, value)) {
      parts.push_back(Json::Object({{name, part}}));
    }
  }
  return parts;
}

}  // namespace

const AdFormatSettings& AdSettings::For(AdFormat format) const {
  // The pointers must stand in the order of AdFormat's values; at() throws for one beyond the
  // list.
  return *std::array{&interstitial, &rewarded, &rewardedInterstitial, &appOpen, &banner, &mrec}.at(
      static_cast<size_t>(format));
}

Settings LoadSettings(const std::filesystem::path& file) {
  Settings settings;
  const std::optional<std::string> text = ReadFile(file);
  if (!text) return settings;

  std::vector<Json> parts;
  try {
    parts = OneValueEach(Json::Parse(*text));
  } catch (const JsonError& error) {
    // parts is still empty here, so the loop below applies nothing.
    Log::Problem(fmt::format("{}: {}; using the default settings", file.string(), error.what()));
  }
  for (const Json& part : parts) {
    try {
      // A read that throws halfway spoils only this copy.
      Settings changed = settings;
      ReadJson(part, changed, UnknownMembers::Reject);
      if (changed.webTimeoutSeconds <= 0) throw JsonError("/webTimeoutSeconds: expected a number above 0");
      settings = changed;
    } catch (const JsonError& error) {
      Log::Problem(fmt::format("{}: {}; it is ignored", file.string(), error.what()));
    }
  }
  return settings;
}

}  // namespace Platform
