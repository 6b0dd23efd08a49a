#pragma once

#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/base/json.h"

namespace Platform {

// A log of one JSON value a line. A full file becomes NAME.1, which replaces the one before it.
class JsonLines {
 public:
  explicit JsonLines(std::filesystem::path path, uintmax_t mostBytes = 1 << 20);

  // A log that cannot be written says so once and drops its lines.
  void Append(const Json& value);

 private:
  void Open();

  std::filesystem::path path_;
  uintmax_t mostBytes_;
  uintmax_t size_ = 0;
  std::ofstream file_;
  bool failed_ = false;
};

}  // namespace Platform
