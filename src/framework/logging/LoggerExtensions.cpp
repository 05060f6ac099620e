#include "framework/logging/LoggerExtensions.h"

namespace Corvella {

using Logging::LogLevel;

void LoggerExtensions::LogMethodCall(ILogger& logger, std::string_view memberName) {
    logger.Log(LogLevel::Trace, "{MethodName}", memberName);
}

void LoggerExtensions::LogMethodCall(ILogger& logger, LogLevel level, std::string_view memberName) {
    logger.Log(level, "{MethodName}", memberName);
}

void LoggerExtensions::LogMethodCompleted(ILogger& logger, std::string_view memberName) {
    logger.Log(LogLevel::Trace, "{MethodName} completed", memberName);
}

void LoggerExtensions::LogMethodCompleted(ILogger& logger, LogLevel level, std::string_view memberName) {
    logger.Log(level, "{MethodName} completed", memberName);
}

void LoggerExtensions::LogMethodCompleted(ILogger& logger, LogLevel level, std::int32_t elapsedTimeMs,
                                          std::string_view memberName) {
    logger.Log(level, "{MethodName} completed in {Timer:N}s", memberName, static_cast<double>(elapsedTimeMs) / 1000.0);
}

void LoggerExtensions::LogMethodCancelled(ILogger& logger, LogLevel level, std::string_view memberName) {
    logger.Log(level, "{MethodName} cancelled", memberName);
}

void LoggerExtensions::LogMethodFailed(ILogger& logger, const std::exception_ptr& exception,
                                       std::string_view memberName) {
    logger.Log(LogLevel::Trace, exception, "{MethodName} failed", memberName);
}

void LoggerExtensions::LogMethodFailed(ILogger& logger, LogLevel level, const std::exception_ptr& exception,
                                       std::string_view memberName) {
    logger.Log(level, exception, "{MethodName} failed", memberName);
}

void LoggerExtensions::LogMethodFailed(ILogger& logger, LogLevel level, std::string_view reason,
                                       std::string_view memberName) {
    if (reason.empty()) {
        logger.Log(level, "{MethodName} failed", memberName);
    } else {
        logger.Log(level, "{MethodName} failed: {Reason}", memberName, reason);
    }
}

void LoggerExtensions::LogMethodFailed(ILogger& logger, LogLevel level, const std::exception_ptr& exception,
                                       std::chrono::nanoseconds elapsedTime, std::string_view memberName) {
    const double seconds = std::chrono::duration<double>(elapsedTime).count();
    logger.Log(level, exception, "{MethodName} failed after {Timer:N}s", memberName, seconds);
}

void LoggerExtensions::LogException(ILogger& logger, const std::exception_ptr& exception) {
    logger.Log(LogLevel::Error, exception, "Unexpected exception");
}

void LoggerExtensions::LogException(ILogger& logger, const std::exception_ptr& exception, std::string_view memberName) {
    logger.Log(LogLevel::Error, exception, "Unexpected exception at {MethodName}", memberName);
}

Logging::LoggerStateBuilder LoggerExtensions::GetStateBuilder(ILogger& logger) {
    return Logging::LoggerStateBuilder(logger);
}

Logging::LoggerStateBuilder LoggerExtensions::GetStateBuilder(ILogger& logger, std::string_view message) {
    Logging::LoggerStateBuilder builder(logger);
    builder.SetMessage(message);
    return builder;
}

} // namespace Corvella
