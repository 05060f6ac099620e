#pragma once

// The error of a failed sign-in, naming the provider. The coded form reads "<message> (<code>)", with
// "Unknown error" for an absent or empty message. NotAuthenticatedException: the player is not signed in
// with the service ("Not authenticated").

#include "backend/signin/AuthResult.h"

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::SignIn {

class AuthenticateException : public Exception, public IAuthProviderId {
public:
    AuthenticateException(std::string providerId, std::string message, std::exception_ptr inner);
    AuthenticateException(std::string providerId, std::string message);
    // The message becomes "{0} ({1})" with the message (or "Unknown error") and the code in decimal.
    AuthenticateException(std::string providerId, const std::optional<std::string>& message, std::int32_t errorCode);

    const std::string& ProviderId() const override { return providerId_; }
    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    CORVELLA_EXCEPTION_KIND(AuthenticateException)

private:
    std::string providerId_;
    std::int32_t errorCode_ = 0;
};

class NotAuthenticatedException : public AuthenticateException {
public:
    explicit NotAuthenticatedException(std::string providerId)
        : AuthenticateException(std::move(providerId), std::string("Not authenticated")) {}
    CORVELLA_EXCEPTION_KIND(NotAuthenticatedException)
};

// The provider's service does not exist on this platform: the framework's PlatformNotSupportedException.
using Corvella::PlatformNotSupportedException;

} // namespace Corvella::SignIn
