#pragma once

#include <fmt/core.h>

#include <string_view>

#include "engine/base/json.h"
#include "engine/content/baked.h"

// Reads the content file `name`.json into a T (see JSON_FIELDS). Throws Baked::Error, which names the file.
template <class T>
T LoadData(std::string_view name) {
  return Baked::Load(fmt::format("{}.json", name), [](std::string_view text) {
    return FromJson<T>(Json::Parse(text), UnknownMembers::Reject);
  });
}
