#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Platform {

// Whether a file or album of this name would lie directly inside its folder.
bool IsPlainName(std::string_view name);
// `wanted`, or "name (2).png" and so on when that is taken.
std::filesystem::path FreePath(const std::filesystem::path& wanted);
// Writes a new file and answers its path; nothing when a name is not plain or the write fails.
std::optional<std::filesystem::path> SaveInAlbum(const std::filesystem::path& pictures,
                                                 std::string_view album, std::string_view fileName,
                                                 std::string_view bytes);

class Gallery {
 public:
  virtual ~Gallery() = default;

  // Saves an encoded image. A name that is taken gets a number; one that is not plain is refused.
  virtual void SaveImage(std::string_view bytes, std::string_view album, std::string_view fileName,
                         std::function<void(bool saved)> done) = 0;
  // Where the player finds an album's pictures, in the words of their device, such as "Pictures/Trip".
  virtual std::string PlaceOf(std::string_view album) const = 0;
};

// The phone's table of pictures, one row of named values for each.
class MediaStore {
 public:
  using Values = std::map<std::string, std::string>;
  using Uri = std::string;

  // From this level on the store creates the file of a new row; before it, the caller does.
  static constexpr int kScopedStorageLevel = 29;

  virtual ~MediaStore() = default;

  virtual int SdkLevel() const = 0;
  virtual bool HasContentResolver() const = 0;
  virtual Uri ImagesUri() const = 0;                            // empty when there is none
  virtual std::string PicturesDirectoryName() const = 0;        // the start of a "relative_path"
  virtual std::filesystem::path PicturesDirectory() const = 0;  // for the levels before scoped storage

  virtual std::optional<Uri> Insert(const Uri& table, const Values& values) = 0;
  virtual bool CanOpen(const Uri& row) const = 0;
  virtual bool Write(const Uri& row, std::string_view bytes) = 0;
  virtual bool Update(const Uri& row, const Values& values) = 0;
  virtual void Delete(const Uri& row) = 0;
  virtual bool ScanFile(const std::filesystem::path& file) = 0;
};

}  // namespace Platform
