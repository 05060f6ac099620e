/*
 * Carries a queued load and its outcome. An outcome is created from either an ad or an error, and
 * both constructors refuse null, so testing one pointer is enough to tell which it is.
 */
#include "ads/runtime/AdRequest.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoadRequest.h"
#include "framework/core/Exceptions.h"

namespace Corvella::Ads {

AdRequestResult::AdRequestResult(std::shared_ptr<AdLoadResult> result) : result_(std::move(result)) {
    if (!result_) {
        throw ArgumentNullException("result");
    }
}

AdRequestResult::AdRequestResult(std::shared_ptr<AdError> error) : error_(std::move(error)) {
    if (!error_) {
        throw ArgumentNullException("error");
    }
}

AdRequestResult AdRequestResult::FromException(std::exception_ptr exception) {
    return AdRequestResult(std::make_shared<AdError>(std::move(exception)));
}

// Both outputs are overwritten on every call, so on success the error comes back null, and on
// failure the result does, whatever the caller held in them before.
bool AdRequestResult::TryGetResult(std::shared_ptr<AdLoadResult>& result, std::shared_ptr<AdError>& error) const {
    result = result_;
    error = error_;
    return result_ != nullptr;
}

AdRequest::AdRequest(std::shared_ptr<AdLoadRequest> loadRequest) : loadRequest_(std::move(loadRequest)) {
    if (!loadRequest_) {
        throw ArgumentNullException("loadRequest");
    }
}

const std::shared_ptr<IAdUnitInfo>& AdRequest::AdUnit() const {
    return loadRequest_->AdUnit();
}

std::string AdRequest::ToString() const {
    return loadRequest_->ToString();
}

} // namespace Corvella::Ads
