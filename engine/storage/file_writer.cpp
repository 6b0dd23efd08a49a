/*
 * Writes files on other threads, each task waiting for the one before, with a future that carries
 * the path of a failed write.
 */
#include "engine/storage/file_writer.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/storage/files.h"

namespace fs = std::filesystem;

void FileWriter::Write(fs::path path, std::string bytes) {
  // Collects a finished chain without waiting, so that a failure is reported during play.
  if (failure_.valid() && failure_.wait_for(std::chrono::seconds(0)) == std::future_status::ready) Finish();
  auto write = [earlier = std::move(failure_), path = std::move(path), bytes = std::move(bytes)]() mutable {
    const fs::path failed = earlier.valid() ? earlier.get() : fs::path();
    return WriteFileSafely(path, bytes) ? failed : path;
  };
  failure_ = std::async(std::launch::async, std::move(write));
}

void FileWriter::Finish() {
  const fs::path failed = failure_.valid() ? failure_.get() : fs::path();
  if (failed.empty() || std::exchange(reported_, true)) return;
  Log::Problem(fmt::format("{} cannot be written", failed.string()));
}
