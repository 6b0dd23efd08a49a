/*
 * Appends JSON values to a file, one to a line. The file is opened on the first append, and its
 * size is then counted in memory, so that the limit can be checked before each write without
 * asking the disk.
 */
#include "platform/local/json_lines.h"

#include "engine/base/log.h"

namespace Platform {

namespace fs = std::filesystem;

JsonLines::JsonLines(fs::path path, uintmax_t mostBytes) : path_(std::move(path)), mostBytes_(mostBytes) {}

void JsonLines::Open() {
  std::error_code error;
  fs::create_directories(path_.parent_path(), error);
  file_.open(path_, std::ios::app);
  size_ = fs::file_size(path_, error);
  if (error) size_ = 0;

  // A run that was killed may have left half a line, which must not swallow the next one.
  if (size_ > 0 && std::ifstream(path_).seekg(-1, std::ios::end).get() != '\n') {
    file_ << '\n';
    ++size_;
  }
}

void JsonLines::Append(const Json& value) {
  if (failed_) return;
  const std::string line = value.Dump() + '\n';
  if (!file_.is_open()) Open();
  // An empty file takes even a line longer than the limit, since moving it away would gain no
  // room.
  if (size_ > 0 && size_ + line.size() > mostBytes_) {
    file_.close();
    std::error_code error;
    fs::rename(path_, path_.string() + ".1", error);
    if (!error) Open();
  }
  size_ += line.size();
  failed_ = !(file_ << line << std::flush);
  if (failed_) Log::Problem(fmt::format("{} cannot be written", path_.string()));
}

}  // namespace Platform
