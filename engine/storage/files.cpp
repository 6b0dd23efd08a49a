/*
 * Reads whole files, replaces files by way of a flushed copy, and locks folders with flock.
 */
#include "engine/storage/files.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <memory>

namespace fs = std::filesystem;

namespace {

using File = std::unique_ptr<std::FILE, decltype([](std::FILE* file) { std::fclose(file); })>;

bool WriteThroughToDisk(const fs::path& path, std::string_view bytes) {
  const File file(std::fopen(path.c_str(), "wbe"));
  // fflush hands the bytes to the kernel and fdatasync to the disk. Without the latter, a power
  // cut after the rename could leave the target empty or cut short.
  return file && std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size() &&
         std::fflush(file.get()) == 0 && fdatasync(fileno(file.get())) == 0;
}

}  // namespace

std::optional<std::string> ReadFile(const fs::path& path) {
  std::error_code error;
  const auto size = fs::file_size(path, error);
  if (error) return std::nullopt;
  const File file(std::fopen(path.c_str(), "rbe"));
  if (!file) return std::nullopt;
  std::string bytes(size, '\0');
  // A file that has shrunk since its size was taken gives nothing, rather than bytes padded with
  // zeros.
  if (std::fread(bytes.data(), 1, size, file.get()) != size) return std::nullopt;
  return bytes;
}

bool WriteFileSafely(const fs::path& path, std::string_view bytes) {
  std::error_code error;
  fs::create_directories(path.parent_path(), error);
  // In the same folder, because rename cannot cross file systems.
  const fs::path beside = fs::path(path) += ".new";
  if (WriteThroughToDisk(beside, bytes) && std::rename(beside.c_str(), path.c_str()) == 0) return true;
  unlink(beside.c_str());
  return false;
}

// The folder itself is locked, so the lock leaves no file behind and works on a read-only folder.
FolderLock::FolderLock(const fs::path& folder) {
  std::error_code error;
  fs::create_directories(folder, error);
  descriptor_ = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // LOCK_NB makes flock fail at once instead of waiting; other errors than EWOULDBLOCK do not
  // count as another holder.
  heldByAnother_ = descriptor_ >= 0 && flock(descriptor_, LOCK_EX | LOCK_NB) != 0 && errno == EWOULDBLOCK;
}

FolderLock::~FolderLock() {
  if (descriptor_ >= 0) close(descriptor_);
}
