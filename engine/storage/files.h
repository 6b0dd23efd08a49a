#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// The file's bytes; nothing when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Writes beside the target and renames, so a crash leaves the old file or the new one, never a mixture.
// Makes the folder if need be. False when it could not be written; the old file is then untouched.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view bytes);

// Keeps a second copy of the game out of a folder, until this is destroyed or the process ends.
class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);  // makes the folder if need be
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

  // False too for a folder that cannot be opened: nobody else can be using that one.
  bool IsHeldByAnother() const { return heldByAnother_; }

 private:
  int descriptor_ = -1;
  bool heldByAnother_ = false;
};
