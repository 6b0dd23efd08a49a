#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/json.h"

// Look-up tables from numbered asset paths, for content tooling. Nothing opens a file by these paths.
namespace Tobrask::Editor {

struct JE_LoadedData2 {
  int contentIndex = 0;
  std::string content;  // a path, parts split by "/"

  // "a/b/c" gives "a/b"; "a/b" and "a" give "a".
  std::string GetFolder() const;
  // "a/b/c" gives "b_c", "a/b" gives "b" and "a" gives "a".
  std::string GetFileName() const;

  bool operator==(const JE_LoadedData2&) const = default;
};

struct JE_LoadedData1 {
  std::vector<Json> native;  // numbers and texts in turn

  void LogData() const;
};

class JE_LoadedData0 {
 public:
  JE_LoadedData1 versions;
  std::vector<JE_LoadedData2> listValidName;
  std::vector<JE_LoadedData2> listRawName;
  std::vector<std::string> listContainCondition{"sounds", "texture", "clips", "game8",
                                                "aduio",  "data",    "audio"};

  bool IsContain(std::string_view raw) const;
  // Reads the quoted pieces of `fileText`: each path is numbered by the integer quoted just before it. A
  // path with no such number before it is left out.
  void LoadListValidName(std::string_view fileText);
  // Pairs of `versions`: a number, or a text that reads as one, then a text or nothing. A pair that is not
  // so is left out, with a warning.
  void LoadListRawName();

  std::optional<JE_LoadedData2> GetValidName(int index) const;
  std::optional<JE_LoadedData2> GetRawName(int index) const;
};

}  // namespace Tobrask::Editor
