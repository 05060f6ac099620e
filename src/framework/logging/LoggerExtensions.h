#pragma once

// The fixed log templates of method calls, completions, cancellations, failures and unexpected exceptions.
// memberName is the name of the calling operation, passed by the caller:
//
//   LoggerExtensions::LogMethodCompleted(*logger, LogLevel::Information, 1500, "Load"); // "Load completed in 1.50s"

#include "framework/logging/ILogger.h"
#include "framework/logging/LoggerStateBuilder.h"

#include <chrono>
#include <cstdint>
#include <exception>
#include <string_view>

namespace Corvella {

struct LoggerExtensions {
    using ILogger = Logging::ILogger;
    using LogLevel = Logging::LogLevel;

    // Trace "{MethodName}".
    static void LogMethodCall(ILogger& logger, std::string_view memberName);
    static void LogMethodCall(ILogger& logger, LogLevel level, std::string_view memberName);
    // "{MethodName} completed".
    static void LogMethodCompleted(ILogger& logger, std::string_view memberName);
    static void LogMethodCompleted(ILogger& logger, LogLevel level, std::string_view memberName);
    // "{MethodName} completed in {Timer:N}s" with the milliseconds as seconds.
    static void LogMethodCompleted(ILogger& logger, LogLevel level, std::int32_t elapsedTimeMs,
                                   std::string_view memberName);
    // "{MethodName} cancelled".
    static void LogMethodCancelled(ILogger& logger, LogLevel level, std::string_view memberName);
    // "{MethodName} failed" with the exception (Trace without a level).
    static void LogMethodFailed(ILogger& logger, const std::exception_ptr& exception, std::string_view memberName);
    static void LogMethodFailed(ILogger& logger, LogLevel level, const std::exception_ptr& exception,
                                std::string_view memberName);
    // "{MethodName} failed", or "{MethodName} failed: {Reason}" when the reason is not empty.
    static void LogMethodFailed(ILogger& logger, LogLevel level, std::string_view reason, std::string_view memberName);
    // "{MethodName} failed after {Timer:N}s" with the exception.
    static void LogMethodFailed(ILogger& logger, LogLevel level, const std::exception_ptr& exception,
                                std::chrono::nanoseconds elapsedTime, std::string_view memberName);
    // Error "Unexpected exception" / "Unexpected exception at {MethodName}" with the exception.
    static void LogException(ILogger& logger, const std::exception_ptr& exception);
    static void LogException(ILogger& logger, const std::exception_ptr& exception, std::string_view memberName);

    static Logging::LoggerStateBuilder GetStateBuilder(ILogger& logger);
    static Logging::LoggerStateBuilder GetStateBuilder(ILogger& logger, std::string_view message);
};

} // namespace Corvella
