#include "backend/signin/SignInLoggerExtensions.h"

#include "framework/logging/LoggerExtensions.h"

#include <chrono>

namespace Corvella::SignIn {

namespace {

constexpr const char* MethodName = "Authenticate";

double Seconds(std::int32_t elapsedMs) {
    return static_cast<double>(elapsedMs) / 1000.0;
}

} // namespace

void SignInLoggerExtensions::LogAuthenticate(Logging::ILogger& logger, AuthFlags flags) {
    if (logger.IsEnabled(Logging::LogLevel::Information)) {
        logger.LogInformation("{MethodName}(RequireOAuthTokens={RequireOAuthTokens}, Forced={ForceSignIn})", MethodName,
                              HasFlag(flags, AuthFlags::RequireOAuthTokens), HasFlag(flags, AuthFlags::ForceSignIn));
    }
}

void SignInLoggerExtensions::LogAuthenticateCompleted(Logging::ILogger& logger, std::int32_t elapsedMs) {
    if (logger.IsEnabled(Logging::LogLevel::Information)) {
        LoggerExtensions::LogMethodCompleted(logger, Logging::LogLevel::Information, elapsedMs, MethodName);
    }
}

void SignInLoggerExtensions::LogAuthenticateCancelled(Logging::ILogger& logger, std::int32_t elapsedMs) {
    if (logger.IsEnabled(Logging::LogLevel::Information)) {
        logger.LogInformation("{MethodName} has been cancelled after {Timer:N}s", MethodName, Seconds(elapsedMs));
    }
}

void SignInLoggerExtensions::LogAuthenticateFailed(Logging::ILogger& logger, const std::exception_ptr& error,
                                                   std::int32_t elapsedMs) {
    if (logger.IsEnabled(Logging::LogLevel::Warning)) {
        LoggerExtensions::LogMethodFailed(logger, Logging::LogLevel::Warning, error,
                                          std::chrono::milliseconds(elapsedMs), MethodName);
    }
}

} // namespace Corvella::SignIn
