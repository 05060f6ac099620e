#pragma once

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <string>

namespace Corvella::Cloud {

// An error raised by the cloud SDK, with the SDK's numeric error code.
class CloudException : public Exception {
public:
    CloudException(std::int32_t errorCode, std::string message)
        : Exception(std::move(message)), errorCode_(errorCode) {}
    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    CORVELLA_EXCEPTION_KIND(CloudException)

private:
    std::int32_t errorCode_;
};

} // namespace Corvella::Cloud
