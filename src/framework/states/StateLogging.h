#pragma once

// How the state machinery writes its log lines: finished texts (no placeholders), and failures logged on a
// state's context without ever throwing from the logging itself.

#include "framework/logging/ILogger.h"
#include "framework/states/IStateContext.h"

#include <exception>
#include <string>
#include <string_view>

namespace Corvella::States {

struct StateLogging {
    // Logs `text` as it stands (braces included) at `level`.
    static void Write(Logging::ILogger& logger, Logging::LogLevel level, std::string_view text,
                      const std::exception_ptr& exception = nullptr);
    // Error "Unexpected exception" with the error on the context's logger. When the context has no logger
    // (disposed, or no logger factory), the error goes to UnobservedErrors. Never throws.
    static void LogException(IInitializeContext& context, const std::exception_ptr& exception) noexcept;
    // Error `text` with the error on the context's logger, with the same fallback. Never throws.
    static void LogError(IInitializeContext& context, const std::exception_ptr& exception,
                         std::string_view text) noexcept;
};

} // namespace Corvella::States
