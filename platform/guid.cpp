#include "platform/guid.h"

#include <unistd.h>

#include <array>
#include <cctype>
#include <stdexcept>

#include "engine/storage/store.h"

namespace Platform {

namespace {
constexpr std::string_view kShape = "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx";
}

// From the system's source, not the run's seeded randomness: a seed has only 32 bits, and two launches with
// the same seed would otherwise be one player.
std::string NewGuid() {
  std::array<unsigned char, 16> bytes{};
  if (getentropy(bytes.data(), bytes.size()) != 0)
    throw std::runtime_error("the system gave no random bytes");
  std::string guid(kShape);
  int nibble = 0;
  for (char& digit : guid) {
    if (digit == '-') continue;
    const int value = nibble % 2 ? bytes[nibble / 2] & 0xf : bytes[nibble / 2] >> 4;
    digit = "0123456789abcdef"[value];
    ++nibble;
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
