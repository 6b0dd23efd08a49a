/*
 * Forwards to the platform's crash log, reducing an exception to its what() text, so its type is
 * not passed on.
 */
#include "core/logger.h"

#include "platform/platform.h"

namespace Pelquin::Utilities {

void Logger::Log(std::string_view message) { Platform::Get().crashLog->Log(message); }
void Logger::LogError(const std::exception& exception) {
  Platform::Get().crashLog->ReportException(exception.what());
}

}  // namespace Pelquin::Utilities
