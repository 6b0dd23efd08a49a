#pragma once

#include <fmt/core.h>

#include <string>
#include <vector>

// Three kinds of line, all to standard error:
// - Info, Warning and Error are for developers. While the log is off nothing is formatted.
// - Problem is for the player (a damaged store, a bad settings file) and is always written.
// - Fault is a bug that the frame survived. It is always written and fails any test.
namespace Log {

namespace Detail {
inline bool enabled = true;
inline bool asked = false;
void Write(const char* level, fmt::string_view format, fmt::format_args args);
}  // namespace Detail

// Whether a developer asked for the log as the process started: then it stays on whatever the game sets.
inline void SetAsked(bool asked) { Detail::asked = Detail::enabled = asked; }
inline void SetEnabled(bool enabled) { Detail::enabled = enabled || Detail::asked; }
inline bool IsEnabled() { return Detail::enabled; }

template <class... Args>
void Info(fmt::format_string<Args...> format, Args&&... args) {
  if (Detail::enabled) Detail::Write("info", format, fmt::make_format_args(args...));
}

template <class... Args>
void Warning(fmt::format_string<Args...> format, Args&&... args) {
  if (Detail::enabled) Detail::Write("warning", format, fmt::make_format_args(args...));
}

template <class... Args>
void Error(fmt::format_string<Args...> format, Args&&... args) {
  if (Detail::enabled) Detail::Write("error", format, fmt::make_format_args(args...));
}

void Problem(std::string line);
void Fault(std::string line);

// The lines since the last call (the first 100), for tests and tools.
std::vector<std::string> TakeProblems();
std::vector<std::string> TakeFaults();

}  // namespace Log
