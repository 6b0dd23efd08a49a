#pragma once

#include <exception>
#include <string_view>

// Takes anything and writes nothing.
namespace DebugCustom {

void Log(const auto&...) {}
void LogError(const auto&...) {}
void LogColor(const auto&...) {}

}  // namespace DebugCustom

// The way to the crash log, which takes plain lines and exceptions only.
namespace Pelquin::Utilities::Logger {

void Log(std::string_view message);
void LogError(const std::exception& exception);
inline void LogWarning(std::string_view) {}
inline void LogError(std::string_view) {}

}  // namespace Pelquin::Utilities::Logger
