#pragma once

#include <vector>

#include "engine/base/background.h"
#include "platform/gallery.h"

namespace Platform {

// The "picturesFolder" setting, else the desktop's pictures folder, else ~/Pictures.
std::filesystem::path PicturesFolder();

// Writes on a thread of its own, one picture after another, so that a save holds up no frame.
class LocalGallery : public Gallery {
 public:
  void SaveImage(std::string_view bytes, std::string_view album, std::string_view fileName,
                 std::function<void(bool saved)> done) override;
  std::string PlaceOf(std::string_view album) const override;  // the pictures folder's own name

 private:
  Background<bool> lastSave_;
};

// Rows last for the run; their files lie in the pictures folder.
class LocalMediaStore : public MediaStore {
 public:
  int SdkLevel() const override { return kScopedStorageLevel; }
  bool HasContentResolver() const override { return true; }
  Uri ImagesUri() const override { return "content://media/external/images/media"; }
  std::string PicturesDirectoryName() const override { return "Pictures"; }
  std::filesystem::path PicturesDirectory() const override { return PicturesFolder(); }

  std::optional<Uri> Insert(const Uri& table, const Values& values) override;
  bool CanOpen(const Uri& row) const override { return rows_.contains(row); }
  bool Write(const Uri& row, std::string_view bytes) override;
  bool Update(const Uri& row, const Values& values) override;
  void Delete(const Uri& row) override;
  bool ScanFile(const std::filesystem::path& file) override;

 private:
  struct Row {
    std::filesystem::path file;
    Values values;
  };

  std::optional<std::filesystem::path> FileFor(Values values) const;

  std::map<Uri, Row> rows_;
  int lastRow_ = 0;
};

}  // namespace Platform
