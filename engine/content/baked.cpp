/*
 * Finds the content folder and reads files from it by bare name. Exists and Read both check the
 * name before joining it to the folder, because joining an absolute path would replace the folder
 * altogether.
 */
#include "engine/content/baked.h"

#include <fmt/core.h>

#include "engine/storage/files.h"

namespace fs = std::filesystem;

namespace Baked {

namespace {

bool IsContentName(std::string_view fileName) {
  // The length is given because the set contains a zero byte, which would otherwise end it.
  return !fileName.empty() && fileName.find_first_of(std::string_view("/\\\0", 3)) == fileName.npos &&
         fileName.find("..") == fileName.npos;
}

}  // namespace

Error::Error(std::string_view fileName, std::string_view problem)
    : std::runtime_error(fmt::format("content file {}: {}", fileName, problem)) {}

// Worked out on the first call and then kept. /usr/bin/game looks in /usr/bin/content, then
// /usr/share/pelquin/content.
const fs::path& Folder() {
  static const fs::path folder = [] {
    const fs::path programFolder = fs::read_symlink("/proc/self/exe").parent_path();
    const fs::path installed = programFolder.parent_path() / "share/pelquin/content";
    const fs::path beside = programFolder / "content";
    return !fs::exists(beside) && fs::exists(installed) ? installed : beside;
  }();
  return folder;
}

bool Exists(std::string_view fileName) {
  return IsContentName(fileName) && fs::is_regular_file(Folder() / fileName);
}

std::string Read(std::string_view fileName) {
  if (!IsContentName(fileName))
    throw Error(fileName, "is not a content name: it may hold no \"/\" and no \"..\"");
  auto bytes = ReadFile(Folder() / fileName);
  if (!bytes) throw Error(fileName, "cannot be read from " + Folder().string());
  return std::move(*bytes);
}

}  // namespace Baked
