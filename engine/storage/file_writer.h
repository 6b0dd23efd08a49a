#pragma once

#include <filesystem>
#include <future>
#include <string>

// WriteFileSafely for the middle of play, where waiting for the disk would cost a frame. Writes happen in
// order, and all are through by the time this is destroyed. The first failure is reported as a problem.
class FileWriter {
 public:
  ~FileWriter() { Finish(); }

  void Write(std::filesystem::path path, std::string bytes);
  // Waits for the writes so far. Call it before reading one of the files.
  void Finish();

 private:
  std::future<std::filesystem::path> failure_;  // of the writes under way; empty if all went well
  bool reported_ = false;
};
