/*
 * Maps a severity to a fixed three-character tag; the returned view points at a string literal, so
 * it stays valid for the whole run without a copy.
 */
#include "framework/logging/LogLevel.h"

namespace Corvella::Logging {

std::string_view LogLevelTag(LogLevel level) noexcept {
    switch (level) {
    case LogLevel::Trace:
        return "[T]";
    case LogLevel::Debug:
        return "[D]";
    case LogLevel::Information:
        return "[I]";
    case LogLevel::Warning:
        return "[W]";
    case LogLevel::Error:
        return "[E]";
    case LogLevel::Critical:
        return "[C]";
    case LogLevel::None:
        return "[N]";
    }
    return {};
}

} // namespace Corvella::Logging
