#include "ads/core/AdError.h"

#include "ads/core/AdException.h"

namespace Corvella::Ads {

AdError::AdError(std::int32_t errorCode, std::string errorMessage, AdErrorCategories errorCategory)
    : errorCode_(errorCode), errorMessage_(std::move(errorMessage)), errorCategory_(errorCategory) {}

AdError::AdError(std::exception_ptr exception)
    : errorCode_(UnknownErrorCode), errorCategory_(AdErrorCategories::UnhandledException),
      innerException_(std::move(exception)) {
    if (!innerException_) {
        throw ArgumentNullException("exception");
    }
    errorMessage_ = ExceptionMessage(innerException_);
}

std::exception_ptr AdError::Exception() const {
    std::call_once(exceptionOnce_, [this] { exception_ = CreateException(innerException_); });
    return exception_;
}

std::string AdError::ToString() const {
    return errorMessage_ + " (" + std::to_string(errorCode_) + ")";
}

std::exception_ptr AdError::CreateException(const std::exception_ptr& inner) const {
    if (inner) {
        return std::make_exception_ptr(AdException("Unhandled exception", inner));
    }
    return std::make_exception_ptr(AdException());
}

} // namespace Corvella::Ads
