/*
 * Puts an encoded PNG or JPG into Android's shared pictures and registers it with the media store.
 * SaveImageToAndroidGallery checks the names, the format and the store first, then hands the bytes
 * to one of two helpers by SDK level. SaveScoped makes a row and writes through it; SaveAsFile
 * writes a file and then makes a row for it. Failures go through Fail, which logs the reason and
 * gives the false to return.
 */
#include "services/save_image_to_gallery.h"

#include <cctype>

#include "engine/base/log.h"
#include "platform/platform.h"

namespace SaveImage2AndroidGallery {

using Platform::MediaStore;

namespace {

enum class PictureOutputFormat { PNG, JPG };
JSON_ENUM(PictureOutputFormat, PNG, JPG)

constexpr const char* kInsertFailed = "Insert the image to external content uri failed.";
constexpr const char* kWriteFailed = "Error on saving the image to external storage: the write failed";

bool Fail(std::string_view message) {
  Log::Error("{}", message);
  return false;
}

// The row is pending, and so hidden from other apps, until its bytes are all there.
bool SaveScoped(MediaStore& store, MediaStore::Values values, std::string_view bytes,
                const std::string& album) {
  Log::Info("Save image to Android gallery by new method.");
  // With a directory name of "Pictures", the album "Cats" gives "Pictures/Cats", and no album
  // gives "Pictures" alone.
  values["relative_path"] = store.PicturesDirectoryName() + (album.empty() ? "" : "/" + album);
  values["is_pending"] = "1";
  const std::optional<MediaStore::Uri> row = store.Insert(store.ImagesUri(), values);
  if (!row) return Fail(kInsertFailed);

  // From here on the row exists, so each failure has to delete it; otherwise a pending entry
  // without a finished image would stay behind.
  const auto giveUp = [&](std::string_view message) {
    store.Delete(*row);
    return Fail(message);
  };
  if (!store.CanOpen(*row)) return giveUp(fmt::format("The image file URI could not be opened: {}", *row));
  if (!store.Write(*row, bytes)) return giveUp(kWriteFailed);
  // Cleared only after the write has succeeded, since this is what shows the image to other apps.
  // If the update fails, the row goes too, because it would stay hidden.
  values["is_pending"] = "0";
  if (store.Update(*row, values)) return true;
  return giveUp("Error on calling writing the data at media column \"is_pending\": the update failed.");
}

bool SaveAsFile(MediaStore& store, MediaStore::Values values, std::string_view bytes,
                const std::string& album) {
  Log::Info("Save image to Android gallery by old method.");
  const auto file = Platform::SaveInAlbum(store.PicturesDirectory(), album, values["_display_name"], bytes);
  if (!file) return Fail(kWriteFailed);
  // The row must hold the path that SaveInAlbum returned, not one put together again from the
  // name.
  values["_data"] = std::filesystem::absolute(*file).string();
  store.Insert(store.ImagesUri(), values);
  store.ScanFile(*file);
  return true;
}

}  // namespace

bool SaveImageToAndroidGallery(std::string_view imageByteData, const std::string& imageNameWithFileExtension,
                               const std::string& imageAlbumName) {
  const std::string& name = imageNameWithFileExtension;
  // An empty album skips the name check, because it stands for the pictures directory itself.
  if (imageByteData.empty() || !Platform::IsPlainName(name) ||
      (!imageAlbumName.empty() && !Platform::IsPlainName(imageAlbumName))) {
    return Fail("The input data is not valid. Please check the data and try again.");
  }

  // The last dot counts: "a.b.png" has the title "a.b" and the extension "png". A name such as
  // ".png" has no title and is refused.
  const size_t dot = name.rfind('.');
  if (dot == name.npos || dot == 0) {
    return Fail(
        "The file extension get failed. Please check the input parameter, \"imageNameWithFileExtension\", "
        "and try again.");
  }
  // Upper case makes "png" and "Png" both match PNG. "jpeg" matches neither name and is refused,
  // as is the empty extension of "cat.". The lambda takes an unsigned char because toupper is
  // undefined for negative values.
  std::string format = name.substr(dot + 1);
  std::ranges::transform(format, format.begin(), [](unsigned char c) { return std::toupper(c); });
  if (format != NameOf(PictureOutputFormat::PNG) && format != NameOf(PictureOutputFormat::JPG)) {
    return Fail("The image output format is not supported.");
  }

  MediaStore& store = *Platform::Get().mediaStore;
  if (!store.HasContentResolver()) return Fail("Cannot get the Android content resolver.");
  if (store.ImagesUri().empty()) return Fail("The Android uri of external content is not valid.");
  if (store.PicturesDirectoryName().empty()) return Fail("The directory for saving the image is not valid.");

  const MediaStore::Values values{
      {"title", name.substr(0, dot)}, {"_display_name", name}, {"mime_type", "image/" + format}};
  // The helpers share one signature, so either can be chosen here; both take a copy of the values
  // and add their own columns to it.
  const auto save = store.SdkLevel() >= MediaStore::kScopedStorageLevel ? SaveScoped : SaveAsFile;
  return save(store, values, imageByteData, imageAlbumName);
}

}  // namespace SaveImage2AndroidGallery
