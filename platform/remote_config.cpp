/*
 * Turns a setting's text into a flag whatever its case: "ON" and "1" are true, while " on", with
 * its space, is neither.
 */
#include "platform/remote_config.h"

#include <algorithm>
#include <cctype>

namespace Platform {

std::optional<bool> RemoteConfig::Bool(std::string_view key) const {
  std::optional<std::string> text = Text(key);
  if (!text) return std::nullopt;
  // The parameter is unsigned because std::tolower is undefined for a negative char.
  std::ranges::transform(*text, text->begin(), [](unsigned char c) { return std::tolower(c); });
  if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
  if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  return std::nullopt;
}

}  // namespace Platform
