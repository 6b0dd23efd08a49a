/*
 * Builds two tables of numbered paths, one from quoted text and one from a flat list of JSON
 * values, and looks paths up by number. Both loaders clear their table first and leave out what
 * does not pair up. The lookups search what was loaded last, so they find nothing before a load.
 */
#include "minigames/shared/tobrask/asset_names.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include "engine/base/log.h"

namespace Tobrask::Editor {
namespace {

// Returns at least one part, even for empty text, so parts[0] exists for the callers. Empty parts
// are kept: "a//b" gives "a", "" and "b". The parts are views into `text`, which must outlive
// them.
std::vector<std::string_view> Split(std::string_view text, char at) {
  std::vector<std::string_view> parts;
  for (size_t begin = 0;;) {
    const size_t end = text.find(at, begin);
    parts.push_back(text.substr(begin, end - begin));
    if (end == std::string_view::npos) return parts;
    begin = end + 1;
  }
}

// The whole text as an int; none for anything else, or for a number too large.
std::optional<int> ReadIntText(std::string_view text) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars stops at the first character that does not fit, so the end is checked too: "12" and
  // "-3" pass, while "12a", "+3" and " 12" do not.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

std::optional<int> ReadInt(const Json& value) {
  if (value.IsString()) return ReadIntText(value.AsString());
  if (!value.IsInt()) return std::nullopt;
  const int64_t number = value.AsInt();
  // Checked while still 64 bits wide, since narrowing first would turn a large number into a wrong
  // one that looks valid.
  if (number < std::numeric_limits<int>::min() || number > std::numeric_limits<int>::max())
    return std::nullopt;
  return static_cast<int>(number);
}

// With duplicate numbers the first entry wins. The result is a copy, so it stays good after the
// list is loaded again.
std::optional<JE_LoadedData2> FirstOf(const std::vector<JE_LoadedData2>& list, int index) {
  const auto found = std::ranges::find(list, index, &JE_LoadedData2::contentIndex);
  if (found == list.end()) return std::nullopt;
  return *found;
}

}  // namespace

std::string JE_LoadedData2::GetFolder() const {
  const std::vector<std::string_view> parts = Split(content, '/');
  return parts.size() >= 3 ? fmt::format("{}/{}", parts[0], parts[1]) : std::string(parts[0]);
}

std::string JE_LoadedData2::GetFileName() const {
  const std::vector<std::string_view> parts = Split(content, '/');
  if (parts.size() >= 3) return fmt::format("{}_{}", parts[1], parts[2]);
  return std::string(parts.size() == 2 ? parts[1] : parts[0]);
}

void JE_LoadedData1::LogData() const {
  for (const Json& value : native) Log::Info("{}", value.Dump());
}

// Matches a word anywhere in the text, and case counts: "mydata/x" matches "data" but "Data/x"
// does not.
bool JE_LoadedData0::IsContain(std::string_view raw) const {
  return std::ranges::any_of(listContainCondition, [&](const std::string& word) {
    return raw.find(word) != std::string_view::npos;
  });
}

void JE_LoadedData0::LoadListValidName(std::string_view fileText) {
  std::vector<std::string_view> kept;
  // Splitting at quotes also yields the text between them, such as commas. Dropping what is
  // neither a path nor a number makes a number and its path neighbours: "12","sounds/a","sounds/b"
  // keeps three pieces, and only sounds/a gets a number, 12.
  for (const std::string_view piece : Split(fileText, '"')) {
    if (IsContain(piece) || ReadIntText(piece)) kept.push_back(piece);
  }
  listValidName.clear();
  for (size_t i = 0; i < kept.size(); ++i) {
    if (!IsContain(kept[i])) continue;
    const std::optional<int> number = i > 0 ? ReadIntText(kept[i - 1]) : std::nullopt;
    if (number) listValidName.push_back({*number, std::string(kept[i])});
  }
}

void JE_LoadedData0::LoadListRawName() {
  listRawName.clear();
  const std::vector<Json>& values = versions.native;
  // Steps by pairs, so an odd value at the end is ignored. Writing i + 1 on the left keeps an
  // empty list from wrapping size() - 1 round to a huge number.
  for (size_t i = 0; i + 1 < values.size(); i += 2) {
    Log::Info("{} {}", values[i].Dump(), values[i + 1].Dump());
    const std::optional<int> number = ReadInt(values[i]);
    if (!number || !(values[i + 1].IsString() || values[i + 1].IsNull())) {
      Log::Warning("Asset names: the pair at {} is not a number and a path", i);
      continue;
    }
    // A null path is stored as empty text, so GetRawName finds an entry for that number instead of
    // nothing.
    listRawName.push_back({*number, values[i + 1].IsString() ? values[i + 1].AsString() : std::string()});
  }
}

std::optional<JE_LoadedData2> JE_LoadedData0::GetValidName(int index) const {
  return FirstOf(listValidName, index);
}
std::optional<JE_LoadedData2> JE_LoadedData0::GetRawName(int index) const {
  return FirstOf(listRawName, index);
}

}  // namespace Tobrask::Editor
