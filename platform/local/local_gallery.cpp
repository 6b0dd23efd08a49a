/*
 * Saves pictures to a folder on disk, either straight into an album or through a media store that
 * keeps its rows in memory. A gallery save runs in the background after the one before it, while a
 * call posted through Later looks in each frame and reports the result on the game's side. In the
 * store, Insert picks a file and returns a row, and Write, Update and Delete then work on that
 * row.
 */
#include "platform/local/local_gallery.h"

#include <cstdlib>

#include "engine/app/app.h"
#include "engine/base/log.h"
#include "engine/storage/files.h"
#include "platform/local/later.h"
#include "platform/platform.h"

namespace Platform {

namespace fs = std::filesystem;

namespace {

std::string Environment(const char* name) {
  const char* value = std::getenv(name);
  // A std::string must not be built from null, so an unset variable counts as an empty one.
  return value ? value : "";
}

// The desktop keeps a line such as XDG_PICTURES_DIR="$HOME/Bilder".
std::optional<fs::path> DesktopPicturesFolder(const fs::path& home) {
  const std::string config = Environment("XDG_CONFIG_HOME");
  const fs::path file = (config.empty() ? home / ".config" : fs::path(config)) / "user-dirs.dirs";
  // The added newline lets the key match on the first line too. The newline in the key keeps it
  // from matching inside a line, such as one commented out with #.
  const std::string text = "\n" + ReadFile(file).value_or("");

  constexpr std::string_view kKey = "\nXDG_PICTURES_DIR=\"";
  constexpr std::string_view kHome = "$HOME/";
  const size_t key = text.find(kKey);
  if (key == text.npos) return std::nullopt;
  const size_t start = key + kKey.size();
  const std::string folder = text.substr(start, text.find('"', start) - start);
  // With /home/me as home, "$HOME/Bilder" gives /home/me/Bilder. An absolute folder such as
  // /data/Bilder replaces home altogether, as joining paths does.
  return home / (folder.starts_with(kHome) ? folder.substr(kHome.size()) : folder);
}

// Looks in at the start of each frame until the write is through.
void DeliverWhenSaved(Background<bool> save, fs::path pictures, std::function<void(bool saved)> done) {
  Later([save, pictures = std::move(pictures), done = std::move(done)]() mutable {
    // A call posted from inside a posted call waits for the next frame, so this looks once a frame
    // and does not block. Take comes only after IsReady.
    if (!save.IsReady()) return DeliverWhenSaved(save, std::move(pictures), std::move(done));
    const bool saved = save.Take();
    if (!saved) Log::Problem(fmt::format("The picture could not be saved in {}", pictures.string()));
    if (done) done(saved);
  });
}

}  // namespace

fs::path PicturesFolder() {
  if (const std::string& folder = Get().settings.picturesFolder; !folder.empty())
    return App::DataFolder() / folder;
  if (const std::string folder = Environment("XDG_PICTURES_DIR"); !folder.empty()) return folder;
  const fs::path home = Environment("HOME");
  if (home.empty()) return App::DataFolder() / "Pictures";
  return DesktopPicturesFolder(home).value_or(home / "Pictures");
}

void LocalGallery::SaveImage(std::string_view bytes, std::string_view album, std::string_view fileName,
                             std::function<void(bool saved)> done) {
  // Looked up here and not in the background, so that the settings are read on the caller's
  // thread.
  fs::path pictures = PicturesFolder();
  // After the one before, so that a second picture of the same name finds the first one's file.
  lastSave_ = Background<bool>([earlier = lastSave_, pictures, album = std::string(album),
                                fileName = std::string(fileName), bytes = std::string(bytes)] {
    earlier.Wait();
    return SaveInAlbum(pictures, album, fileName, bytes).has_value();
  });
  DeliverWhenSaved(lastSave_, std::move(pictures), std::move(done));
}

std::string LocalGallery::PlaceOf(std::string_view album) const {
  const fs::path folder = PicturesFolder().lexically_normal();
  // A path that ends in a slash has no file name, so its parent supplies it: /home/me/Bilder/
  // gives "Bilder". The root folder has no name at all and falls back to "Pictures".
  const std::string name = (folder.has_filename() ? folder : folder.parent_path()).filename().string();
  return fmt::format("{}/{}", name.empty() ? "Pictures" : name, album);
}

// Takes a copy because operator[] adds missing keys. A missing name or folder thus reads as empty;
// an empty folder is refused below.
std::optional<fs::path> LocalMediaStore::FileFor(Values values) const {
  if (values.contains("_data")) return values["_data"];

  const std::string root = PicturesDirectoryName();
  const std::string& folder = values["relative_path"];
  // Accepts "Pictures" itself or "Pictures/Album", where the rest must pass IsPlainName as a
  // whole. "PicturesOld" fails for want of the slash.
  if (folder != root && !(folder.starts_with(root + "/") && IsPlainName(folder.substr(root.size() + 1)))) {
    return std::nullopt;
  }
  if (!IsPlainName(values["_display_name"])) return std::nullopt;
  const std::string album = folder == root ? "" : folder.substr(root.size() + 1);
  return FreePath(PicturesDirectory() / album / values["_display_name"]);
}

std::optional<MediaStore::Uri> LocalMediaStore::Insert(const Uri& table, const Values& values) {
  const std::optional<fs::path> file = FileFor(values);
  if (table != ImagesUri() || !file) return std::nullopt;
  // The number only goes up, so a deleted row's address is not given out again during the run. No
  // file is written until Write.
  const Uri row = fmt::format("{}/{}", table, ++lastRow_);
  rows_[row] = {*file, values};
  return row;
}

bool LocalMediaStore::Write(const Uri& row, std::string_view bytes) {
  return CanOpen(row) && WriteFileSafely(rows_[row].file, bytes);
}

bool LocalMediaStore::Update(const Uri& row, const Values& values) {
  if (!CanOpen(row)) return false;
  // Merges the new values into the row; the file stays where Insert put it, even if its name or
  // folder is among them.
  for (const auto& [name, value] : values) rows_[row].values[name] = value;
  return true;
}

void LocalMediaStore::Delete(const Uri& row) {
  std::error_code error;
  // An unknown row is ignored, and so is a file that was never written.
  if (const auto removed = rows_.extract(row)) fs::remove(removed.mapped().file, error);
}

bool LocalMediaStore::ScanFile(const fs::path& file) {
  std::error_code error;
  return fs::is_regular_file(file, error);
}

}  // namespace Platform
