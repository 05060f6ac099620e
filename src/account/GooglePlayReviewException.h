#pragma once

// The error of a failed step of the store's in-app review flow: the operation's type name and the review
// service's error code.

#include "framework/core/Exceptions.h"
#include "platform/android/InAppReview.h"

#include <string>

namespace Corvella::Tillora {

class GooglePlayReviewException : public Exception {
public:
    GooglePlayReviewException(const std::string& operationType, ReviewErrorCode error)
        : Exception("Operation " + operationType + " finished with an error " + Corvella::ToString(error)),
          error_(error) {}
    CORVELLA_EXCEPTION_KIND(GooglePlayReviewException)

    ReviewErrorCode Error() const noexcept { return error_; }

private:
    ReviewErrorCode error_;
};

} // namespace Corvella::Tillora
