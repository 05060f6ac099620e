#pragma once

#include "framework/core/Exceptions.h"

#include <cstdint>
#include <string>

namespace Corvella::Ads {

// A consent form that ended with an error of the SDK: "{message} ({code})", the SDK's form error code kept.
class ConsentException : public Exception {
public:
    ConsentException(const std::string& message, std::int32_t errorCode);
    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    CORVELLA_EXCEPTION_KIND(ConsentException)

private:
    std::int32_t errorCode_;
};

} // namespace Corvella::Ads
