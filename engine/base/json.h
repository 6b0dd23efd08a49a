#pragma once

#include <cstdint>
#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "engine/base/math.h"

// Text that is not JSON, or a value of the wrong shape. The message leads with the path to the value.
struct JsonError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// A JSON value. Objects keep their members in the order they were added.
class Json {
 public:
  using Array = std::vector<Json>;
  using Members = std::vector<std::pair<std::string, Json>>;

  Json();
  Json(bool value);
  Json(int value);
  Json(int64_t value);
  Json(float value);
  Json(double value);
  Json(const char* value);
  Json(std::string_view value);
  Json(std::string value);
  Json(Array items);
  Json(Members members);
  Json(const Json&);
  Json(Json&&) noexcept;
  Json& operator=(const Json&);
  Json& operator=(Json&&) noexcept;
  ~Json();

  static Json Object(std::initializer_list<std::pair<std::string, Json>> members = {});
  static Json Parse(std::string_view text);  // throws JsonError
  std::string Dump() const;                  // one line

  bool IsNull() const { return std::holds_alternative<std::monostate>(value_); }
  bool IsBool() const { return std::holds_alternative<bool>(value_); }
  bool IsInt() const { return std::holds_alternative<int64_t>(value_); }
  bool IsNumber() const { return IsInt() || std::holds_alternative<double>(value_); }
  bool IsString() const { return std::holds_alternative<std::string>(value_); }
  bool IsArray() const { return std::holds_alternative<Array>(value_); }
  bool IsObject() const { return std::holds_alternative<Members>(value_); }

  // Each throws JsonError when the value is of another type.
  bool AsBool() const;
  int64_t AsInt() const;
  double AsNumber() const;
  const std::string& AsString() const;
  const Array& AsArray() const;
  const Members& AsObject() const;

  // The member, or null when there is none or this is no object.
  const Json& operator[](std::string_view name) const;
  // Adds or replaces a member; a null value becomes an object first.
  void Set(std::string_view name, Json value);

  bool operator==(const Json& other) const;

 private:
  std::variant<std::monostate, bool, int64_t, double, std::string, Array, Members> value_;
};

// Makes a struct readable from and writable to a JSON object with members of the same names:
//
//   struct Animal { std::string name; float speed = 1; JSON_FIELDS(name, speed) };
//
// A member that the JSON lacks keeps its default. Other types join in by overloading ReadJson and ToJson.
#define JSON_FIELDS(...)                                             \
  static constexpr const char* kJsonNames = #__VA_ARGS__;            \
  void VisitFields(auto&& visitFields) { visitFields(__VA_ARGS__); } \
  void VisitFields(auto&& visitFields) const { visitFields(__VA_ARGS__); }

// Beside an enum whose values count up from 0: lets JSON name them, and NameOf give their names.
//
//   enum class Trap { Saw, Pit };
//   JSON_ENUM(Trap, Saw, Pit)
#define JSON_ENUM(Enum, ...) \
  [[maybe_unused]] constexpr const char* JsonEnumNames(Enum) { return #__VA_ARGS__; }

template <class T>
concept JsonRecord = requires {
  T::kJsonNames;
};
template <class T>
concept NamedEnum = requires(T value) {
  JsonEnumNames(value);
};

// Stored records may come from another version of the game; in content, an unknown member is a typo.
enum class UnknownMembers { Ignore, Reject };

namespace JsonDetail {
std::string_view NameAt(std::string_view names, int index);
int IndexOfName(std::string_view names, std::string_view name);  // throws JsonError
[[noreturn]] void RethrowUnder(std::string_view path, const JsonError& error);
}  // namespace JsonDetail

template <NamedEnum T>
std::string_view NameOf(T value) {
  return JsonDetail::NameAt(JsonEnumNames(value), static_cast<int>(value));
}

void ReadJson(const Json& json, Json& out, UnknownMembers);
void ReadJson(const Json& json, bool& out, UnknownMembers);
void ReadJson(const Json& json, int& out, UnknownMembers);
void ReadJson(const Json& json, int64_t& out, UnknownMembers);
void ReadJson(const Json& json, float& out, UnknownMembers);
void ReadJson(const Json& json, double& out, UnknownMembers);
void ReadJson(const Json& json, std::string& out, UnknownMembers);
void ReadJson(const Json& json, Vec2& out, UnknownMembers);   // [x, y]
void ReadJson(const Json& json, Vec2i& out, UnknownMembers);  // [x, y]
void ReadJson(const Json& json, Vec3& out, UnknownMembers);   // [x, y, z]
void ReadJson(const Json& json, Color& out, UnknownMembers);  // "#RRGGBB" or "#RRGGBBAA"

template <class T>
requires std::is_enum_v<T>
void ReadJson(const Json& json, T& out, UnknownMembers unknown) {
  int value = 0;
  if constexpr (NamedEnum<T>) {
    if (json.IsString()) {
      out = static_cast<T>(JsonDetail::IndexOfName(JsonEnumNames(out), json.AsString()));
      return;
    }
  }
  ReadJson(json, value, unknown);
  out = static_cast<T>(value);
}

template <class T>
void ReadJson(const Json& json, std::optional<T>& out, UnknownMembers unknown) {
  if (json.IsNull()) return out.reset();
  ReadJson(json, out.emplace(), unknown);
}

template <class T>
void ReadJsonUnder(std::string_view path, const Json& json, T& out, UnknownMembers unknown) {
  try {
    ReadJson(json, out, unknown);
  } catch (const JsonError& error) {
    JsonDetail::RethrowUnder(path, error);
  }
}

template <class T>
void ReadJson(const Json& json, std::vector<T>& out, UnknownMembers unknown) {
  out.clear();
  for (const Json& element : json.AsArray()) {
    T item{};
    ReadJsonUnder(std::to_string(out.size()), element, item, unknown);
    out.push_back(std::move(item));
  }
}

template <class T, class Less>
void ReadJson(const Json& json, std::map<std::string, T, Less>& out, UnknownMembers unknown) {
  out.clear();
  for (const auto& [name, member] : json.AsObject()) ReadJsonUnder(name, member, out[name], unknown);
}

template <JsonRecord T>
void ReadJson(const Json& json, T& out, UnknownMembers unknown) {
  for (const auto& member : json.AsObject()) {
    if (unknown == UnknownMembers::Reject) JsonDetail::IndexOfName(T::kJsonNames, member.first);
  }
  out.VisitFields([&](auto&... fields) {
    int index = 0;
    auto read = [&](auto& field) {
      const std::string_view name = JsonDetail::NameAt(T::kJsonNames, index++);
      if (const Json& member = json[name]; !member.IsNull()) ReadJsonUnder(name, member, field, unknown);
    };
    (read(fields), ...);
  });
}

// Colours are written as text, vectors as arrays, enums as numbers and records as objects.
Json ToJson(Color color);

template <class T>
Json ToJson(const T& value) {
  if constexpr (JsonRecord<T>) {
    Json object = Json::Object();
    int index = 0;
    value.VisitFields([&](const auto&... fields) {
      (object.Set(JsonDetail::NameAt(T::kJsonNames, index++), ToJson(fields)), ...);
    });
    return object;
  } else if constexpr (std::is_enum_v<T>) {
    return static_cast<int>(value);
  } else if constexpr (std::is_convertible_v<T, Json>) {
    return value;
  } else if constexpr (requires { value.has_value(); }) {
    return value ? ToJson(*value) : Json();
  } else if constexpr (requires { typename T::mapped_type; }) {
    Json object = Json::Object();
    for (const auto& [name, member] : value) object.Set(name, ToJson(member));
    return object;
  } else if constexpr (requires { value.x; }) {
    Json::Array items;
    for (int i = 0; i < value.length(); ++i) items.emplace_back(value[i]);
    return items;
  } else {
    Json::Array items;
    for (const typename T::value_type& item : value) items.push_back(ToJson(item));
    return items;
  }
}

// Throws JsonError.
template <class T>
T FromJson(const Json& json, UnknownMembers unknown = UnknownMembers::Ignore) {
  T value{};
  ReadJson(json, value, unknown);
  return value;
}

// For stored text: nothing when it is not JSON or not a T.
template <class T>
std::optional<T> TryParseJson(std::string_view text) {
  try {
    return FromJson<T>(Json::Parse(text));
  } catch (const JsonError&) {
    return std::nullopt;
  }
}
