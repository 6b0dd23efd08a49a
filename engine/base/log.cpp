/*
 * Writes log lines to standard error and also keeps problems and faults in two lists, which the
 * Take functions hand over and leave empty.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <utility>

namespace Log {
namespace {

constexpr size_t kMostKept = 100;
std::vector<std::string> problems;
std::vector<std::string> faults;

}  // namespace

void Detail::Write(const char* level, fmt::string_view format, fmt::format_args args) {
  std::fprintf(stderr, "%s: %s\n", level, fmt::vformat(format, args).c_str());
}

void Problem(std::string line) {
  std::fprintf(stderr, "pelquin: %s\n", line.c_str());
  if (problems.size() < kMostKept) problems.push_back(std::move(line));
}

void Fault(std::string line) {
  // A fault in a frame hook comes back every frame; once is enough.
  if (!faults.empty() && faults.back() == line) return;
  std::fprintf(stderr, "fault: %s\n", line.c_str());
  // When full, the newest fault replaces the last one kept, so the first 99 stay and the repeat
  // check above still compares with the latest line.
  if (faults.size() == kMostKept) faults.pop_back();
  faults.push_back(std::move(line));
}

std::vector<std::string> TakeProblems() { return std::exchange(problems, {}); }
std::vector<std::string> TakeFaults() { return std::exchange(faults, {}); }

}  // namespace Log
