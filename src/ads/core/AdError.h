#pragma once

// An error of a load or a presentation as the SDK reported it: a code, a message and a category, or an
// exception that stands for it (code -1, its message, UnhandledException). Exception() is the AdException of
// the error, made once by CreateException, which an adapter overrides to map its codes to the subclasses.

#include "ads/core/AdEnums.h"

#include <cstdint>
#include <exception>
#include <mutex>
#include <string>

namespace Corvella::Ads {

class AdError {
public:
    static constexpr std::int32_t UnknownErrorCode = -1;

    AdError(std::int32_t errorCode, std::string errorMessage, AdErrorCategories errorCategory);
    // ArgumentNullException "exception" for none.
    explicit AdError(std::exception_ptr exception);
    virtual ~AdError() = default;
    AdError(const AdError&) = delete;
    AdError& operator=(const AdError&) = delete;

    std::int32_t ErrorCode() const noexcept { return errorCode_; }
    const std::string& ErrorMessage() const noexcept { return errorMessage_; }
    AdErrorCategories ErrorCategory() const noexcept { return errorCategory_; }
    const std::exception_ptr& InnerException() const noexcept { return innerException_; }

    // Made on first use and kept. Safe from any thread.
    std::exception_ptr Exception() const;

    // "{message} ({code})".
    virtual std::string ToString() const;

protected:
    // An AdException "Unhandled exception" carrying the inner exception, or one without message without it.
    virtual std::exception_ptr CreateException(const std::exception_ptr& inner) const;

private:
    std::int32_t errorCode_;
    std::string errorMessage_;
    AdErrorCategories errorCategory_;
    std::exception_ptr innerException_;
    mutable std::once_flag exceptionOnce_;
    mutable std::exception_ptr exception_;
};

} // namespace Corvella::Ads
