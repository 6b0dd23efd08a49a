#include "platform/guid.h"

#include <cctype>

#include "engine/base/random.h"
#include "engine/storage/store.h"

namespace Platform {

namespace {
constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
}

std::string NewGuid() {
  std::string guid(kShape);
  for (char& digit : guid) {
    if (digit != '-') digit = "0123456789abcdef"[Random::Cosmetic().Range(0, 16)];
  }
  return guid;
}

std::optional<std::string> ParseGuid(std::string_view text) {
  if (text.size() != kShape.size()) return std::nullopt;
  std::string guid;
  for (const unsigned char digit : text) {
    if (kShape[guid.size()] == '-' ? digit != '-' : !std::isxdigit(digit)) return std::nullopt;
    guid += static_cast<char>(std::tolower(digit));
  }
  return guid;
}

std::string StoredGuid(std::string_view key) {
  if (const std::optional<std::string> stored = ParseGuid(Store::GetString(key))) return *stored;
  const std::string guid = NewGuid();
  Store::SetString(key, guid);
  return guid;
}

}  // namespace Platform
