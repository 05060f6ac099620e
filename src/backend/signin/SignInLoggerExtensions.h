#pragma once

// The log lines of a provider's sign-in, each written only when its level is enabled; {MethodName} is
// "Authenticate", {Timer} the elapsed seconds. No line carries a user id, token or code.

#include "backend/signin/AuthFlags.h"

#include "framework/logging/ILogger.h"

#include <cstdint>
#include <exception>

namespace Corvella::SignIn {

struct SignInLoggerExtensions {
    // Information "{MethodName}(RequireOAuthTokens={RequireOAuthTokens}, Forced={ForceSignIn})".
    static void LogAuthenticate(Logging::ILogger& logger, AuthFlags flags);
    // Information "{MethodName} completed in {Timer:N}s".
    static void LogAuthenticateCompleted(Logging::ILogger& logger, std::int32_t elapsedMs);
    // Information "{MethodName} has been cancelled after {Timer:N}s".
    static void LogAuthenticateCancelled(Logging::ILogger& logger, std::int32_t elapsedMs);
    // Warning "{MethodName} failed after {Timer:N}s" with the error.
    static void LogAuthenticateFailed(Logging::ILogger& logger, const std::exception_ptr& error,
                                      std::int32_t elapsedMs);
};

} // namespace Corvella::SignIn
