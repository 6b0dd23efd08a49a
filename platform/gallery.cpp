/*
 * Saves a picture under a free name in an album folder, refusing names that could lead out of it.
 */
#include "platform/gallery.h"

#include <fmt/core.h>

#include "engine/storage/files.h"

namespace Platform {

namespace fs = std::filesystem;

bool IsPlainName(std::string_view name) {
  // The length is given because a plain literal would end at the zero byte and leave it out of the
  // set.
  constexpr std::string_view kForbidden("/\\\0", 3);
  return !name.empty() && name != "." && name != ".." && name.find_first_of(kForbidden) == name.npos;
}

fs::path FreePath(const fs::path& wanted) {
  fs::path path = wanted;
  std::error_code error;
  for (int number = 2; fs::exists(fs::symlink_status(path, error)); ++number) {
    // Built from `wanted`, not `path`, so the third file is "a (3).png" and not "a (2) (3).png".
    path.replace_filename(
        fmt::format("{} ({}){}", wanted.stem().string(), number, wanted.extension().string()));
  }
  return path;
}

std::optional<fs::path> SaveInAlbum(const fs::path& pictures, std::string_view album,
                                    std::string_view fileName, std::string_view bytes) {
  if (!IsPlainName(fileName) || (!album.empty() && !IsPlainName(album))) return std::nullopt;
  const fs::path path = FreePath(pictures / album / fileName);
  if (!WriteFileSafely(path, bytes)) return std::nullopt;
  return path;
}

}  // namespace Platform
