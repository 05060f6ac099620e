#pragma once

// The errors of the ads framework. With a network error (the SDK's own text) the message is the message when
// the network error is empty, the network error when the message is empty, otherwise
// "{message} ({networkError})".

#include "framework/core/Exceptions.h"

#include <exception>
#include <string>

namespace Corvella::Ads {

class IAdUnitDefinition;

class AdException : public Exception {
public:
    AdException() : Exception({}) {}
    explicit AdException(std::string message) : Exception(std::move(message)) {}
    AdException(std::string message, std::exception_ptr inner) : Exception(std::move(message), std::move(inner)) {}
    AdException(const std::string& message, std::string networkError);

    const std::string& NetworkError() const noexcept { return networkError_; }
    CORVELLA_EXCEPTION_KIND(AdException)

    static std::string CombineMessage(const std::string& message, const std::string& networkError);

private:
    std::string networkError_;
};

// A loaded ad that can no longer be shown.
class AdExpiredException : public AdException {
public:
    // "{AdUnitName} expired".
    explicit AdExpiredException(const IAdUnitDefinition& adUnit);
    AdExpiredException(const std::string& message, std::string networkError)
        : AdException(message, std::move(networkError)) {}
    CORVELLA_EXCEPTION_KIND(AdExpiredException)
};

class AdNotReadyException : public AdException {
public:
    AdNotReadyException(const std::string& message, std::string networkError)
        : AdException(message, std::move(networkError)) {}
    CORVELLA_EXCEPTION_KIND(AdNotReadyException)
};

class AdProviderBusyException : public AdException {
public:
    static constexpr const char* DefaultMessage = "Ad provider is busy";

    AdProviderBusyException() : AdException(std::string(DefaultMessage)) {}
    AdProviderBusyException(const std::string& message, std::string networkError)
        : AdException(message, std::move(networkError)) {}
    CORVELLA_EXCEPTION_KIND(AdProviderBusyException)
};

} // namespace Corvella::Ads
