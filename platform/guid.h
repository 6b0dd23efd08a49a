#pragma once

#include <optional>
#include <string>
#include <string_view>

// Identifiers of 32 lower-case hexadecimal digits in groups of 8, 4, 4, 4 and 12.
namespace Platform {

std::string NewGuid();
// In that form, whatever the case of its digits; nothing for any other text.
std::optional<std::string> ParseGuid(std::string_view text);
// The identifier stored under the key. A missing or damaged one is replaced by a new one.
std::string StoredGuid(std::string_view key);

}  // namespace Platform
