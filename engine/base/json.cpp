/*
 * Turns JSON text into a tree of Json values and back, and reads such values into other types.
 * nlohmann's library handles the text itself: Parse copies its tree into Json, and Dump builds one
 * again to write it. Readers fetch values through the As methods, which throw JsonError on the
 * wrong type, and the path to the value is put in front as the error climbs out.
 */
#include "engine/base/json.h"

#include <fmt/core.h>

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>

namespace {

using Backend = nlohmann::ordered_json;

// The root is at depth 0, so a value inside 64 arrays or objects is read and one inside 65 is
// refused. This bounds the recursion of FromBackend.
constexpr int kMostDepth = 64;

Json FromBackend(const Backend& value, int depth) {
  if (depth > kMostDepth) throw JsonError("nested too deeply");
  if (value.is_boolean()) return value.get<bool>();
  // Must precede the integer case, which unsigned numbers also match: 9223372036854775808 does not
  // fit an int64_t.
  if (value.is_number_unsigned() && value.get<uint64_t>() > INT64_MAX) return value.get<double>();
  if (value.is_number_integer()) return value.get<int64_t>();
  if (value.is_number()) return value.get<double>();
  if (value.is_string()) return value.get<std::string>();
  if (value.is_array()) {
    Json::Array items;
    for (const Backend& item : value) items.push_back(FromBackend(item, depth + 1));
    return items;
  }
  if (value.is_object()) {
    Json::Members members;
    for (const auto& [name, member] : value.items())
      members.emplace_back(name, FromBackend(member, depth + 1));
    return members;
  }
  return {};
}

Backend ToBackend(const Json& json) {
  if (json.IsBool()) return json.AsBool();
  // IsNumber holds for ints too: through AsNumber, 3 would be written as 3.0.
  if (json.IsInt()) return json.AsInt();
  if (json.IsNumber()) return json.AsNumber();
  if (json.IsString()) return json.AsString();
  if (json.IsArray()) {
    Backend items = Backend::array();
    for (const Json& item : json.AsArray()) items.push_back(ToBackend(item));
    return items;
  }
  if (json.IsObject()) {
    Backend object = Backend::object();
    for (const auto& [name, member] : json.AsObject()) object[name] = ToBackend(member);
    return object;
  }
  return nullptr;
}

// The double with the float's shortest decimal form, so that 0.1f is written as 0.1.
double Widen(float value) {
  char text[32];
  double wide = value;
  // A plain conversion of 0.1f gives 0.10000000149011612; going through the text "0.1" gives the
  // double nearest to 0.1.
  std::from_chars(text, std::to_chars(text, std::end(text), value).ptr, wide);
  return wide;
}

template <class T>
const T& Expect(const auto& value, const char* what) {
  if (const T* held = std::get_if<T>(&value)) return *held;
  throw JsonError(fmt::format("expected {}", what));
}

template <class V>
void ReadVector(const Json& json, V& out) {
  // The count must match exactly. A bad element throws after the earlier ones were stored: [1,
  // "a"] sets x first.
  if (Count(json.AsArray()) != V::length()) throw JsonError(fmt::format("expected {} numbers", V::length()));
  for (int i = 0; i < V::length(); ++i) ReadJson(json.AsArray()[i], out[i], UnknownMembers::Ignore);
}

// Takes the first name off a list such as "a, b, c".
std::string_view TakeName(std::string_view& names) {
  // From "a, b, c" this takes "a", then drops 3 characters to leave "b, c". After the last name
  // the search finds nothing, and min makes that drop the rest.
  const std::string_view name = names.substr(0, names.find_first_of(", "));
  names.remove_prefix(std::min(names.size(), names.find_first_not_of(", ", name.size())));
  return name;
}

}  // namespace

Json::Json() = default;
Json::Json(bool value) : value_(value) {}
Json::Json(int value) : value_(int64_t{value}) {}
Json::Json(int64_t value) : value_(value) {}
Json::Json(float value) : value_(Widen(value)) {}
Json::Json(double value) : value_(value) {}
// Without this overload a literal would become a bool, since a pointer converts to bool before it
// converts to a string class.
Json::Json(const char* value) : value_(std::string(value)) {}
Json::Json(std::string_view value) : value_(std::string(value)) {}
Json::Json(std::string value) : value_(std::move(value)) {}
Json::Json(Array items) : value_(std::move(items)) {}
Json::Json(Members members) : value_(std::move(members)) {}
Json::Json(const Json&) = default;
Json::Json(Json&&) noexcept = default;
Json& Json::operator=(const Json&) = default;
Json& Json::operator=(Json&&) noexcept = default;
Json::~Json() = default;

Json Json::Object(std::initializer_list<std::pair<std::string, Json>> members) { return Members(members); }

Json Json::Parse(std::string_view text) {
  try {
    return FromBackend(Backend::parse(text), 0);
  } catch (const Backend::exception& error) {
    // Drops the library's tag, such as "[json.exception.parse_error.101] ". The JsonError for
    // depth is not caught here and passes unchanged.
    const std::string_view message = error.what();
    throw JsonError(std::string(message.substr(message.find("] ") + 2)));
  }
}

// Bytes that are not UTF-8 are written as U+FFFD instead of throwing; an infinity or NaN is
// written as null.
std::string Json::Dump() const {
  return ToBackend(*this).dump(-1, ' ', false, Backend::error_handler_t::replace);
}

bool Json::AsBool() const { return Expect<bool>(value_, "true or false"); }
// Refuses even a whole double: the text 3.0 parses as a double, so only AsNumber takes it.
int64_t Json::AsInt() const { return Expect<int64_t>(value_, "a whole number"); }
double Json::AsNumber() const { return IsInt() ? AsInt() : Expect<double>(value_, "a number"); }
const std::string& Json::AsString() const { return Expect<std::string>(value_, "a text"); }
const Json::Array& Json::AsArray() const { return Expect<Array>(value_, "an array"); }
const Json::Members& Json::AsObject() const { return Expect<Members>(value_, "an object"); }

// A miss gives a shared null, so json["a"]["b"] also works when "a" is missing.
const Json& Json::operator[](std::string_view name) const {
  static const Json null;
  if (!IsObject()) return null;
  for (const auto& member : AsObject()) {
    if (member.first == name) return member.second;
  }
  return null;
}

// A replaced member keeps its place in the order. A value that is neither null nor an object makes
// std::get throw std::bad_variant_access.
void Json::Set(std::string_view name, Json value) {
  if (IsNull()) value_.emplace<Members>();
  auto& members = std::get<Members>(value_);
  for (auto& member : members) {
    if (member.first != name) continue;
    member.second = std::move(value);
    return;
  }
  members.emplace_back(name, std::move(value));
}

// Type and order count: 1 differs from 1.0, and so do objects with the same members in another
// order.
bool Json::operator==(const Json& other) const { return value_ == other.value_; }

std::string_view JsonDetail::NameAt(std::string_view names, int index) {
  // Without this a negative index would give the first name. One past the end gives an empty name.
  if (index < 0) return {};
  while (index-- > 0 && !names.empty()) TakeName(names);
  return TakeName(names);
}

int JsonDetail::IndexOfName(std::string_view names, std::string_view name) {
  std::string_view rest = names;
  for (int index = 0; !rest.empty(); ++index) {
    if (TakeName(rest) == name) return index;
  }
  throw JsonError(fmt::format("\"{}\" is not one of: {}", name, names));
}

// Runs once per level: "expected a number" becomes "/speed: expected a number", then "/0/speed:
// expected a number" one level up.
void JsonDetail::RethrowUnder(std::string_view path, const JsonError& error) {
  const std::string_view message = error.what();
  throw JsonError(fmt::format("/{}{}{}", path, message.starts_with('/') ? "" : ": ", message));
}

void ReadJson(const Json& json, Json& out, UnknownMembers) { out = json; }
void ReadJson(const Json& json, bool& out, UnknownMembers) { out = json.AsBool(); }
void ReadJson(const Json& json, int64_t& out, UnknownMembers) { out = json.AsInt(); }
void ReadJson(const Json& json, double& out, UnknownMembers) { out = json.AsNumber(); }
void ReadJson(const Json& json, std::string& out, UnknownMembers) { out = json.AsString(); }
void ReadJson(const Json& json, Vec2& out, UnknownMembers) { ReadVector(json, out); }
void ReadJson(const Json& json, Vec2i& out, UnknownMembers) { ReadVector(json, out); }
void ReadJson(const Json& json, Vec3& out, UnknownMembers) { ReadVector(json, out); }

void ReadJson(const Json& json, int& out, UnknownMembers) {
  if (!std::in_range<int>(json.AsInt())) throw JsonError("the number is too large");
  out = static_cast<int>(json.AsInt());
}

void ReadJson(const Json& json, float& out, UnknownMembers) {
  if (std::abs(json.AsNumber()) > std::numeric_limits<float>::max())
    throw JsonError("the number is too large");
  out = static_cast<float>(json.AsNumber());
}

void ReadJson(const Json& json, Color& out, UnknownMembers) {
  const std::string& text = json.AsString();
  const char* end = text.data() + text.size();
  uint32_t value = 0;
  // The size is checked before text[0] is read. from_chars stops at the first character that is no
  // hex digit, so it reaches the end only if all are.
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#' ||
      std::from_chars(text.data() + 1, end, value, 16).ptr != end) {
    throw JsonError("expected a colour such as #ff5d73");
  }
  // With 9 characters the low byte is alpha: #ff5d7380 splits into ff5d73 and 80, which is 128 /
  // 255.
  out = text.size() == 7 ? Color::Hex(value) : Color::Hex(value >> 8, (value & 255) / 255.0f);
}

Json ToJson(Color color) {
  // Clamping keeps each channel to two digits; 0.5 rounds to 128 and is written as 80.
  const auto byte = [](float channel) { return std::lround(Clamp01(channel) * 255); };
  return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b), byte(color.a));
}
