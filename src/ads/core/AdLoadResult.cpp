/*
 * Guards the way from a loaded ad to its presentation. The constructor fixes the unit from the
 * request, and every later ad or request must carry the same unit id. Present sends a fresh ad to
 * the derived class's PresentAd and turns an expired one into a failed result; Dismiss goes to
 * DismissAd, which refuses unless overridden.
 */
#include "ads/core/AdLoadResult.h"

#include "ads/core/AdInfo.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdLoggerExtensions.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/IAdLoadCallbacks.h"
#include "ads/core/IAdUnitContext.h"
#include "ads/core/IAdUnitInfo.h"
#include "framework/core/Exceptions.h"
#include "framework/logging/NullLogger.h"

namespace Corvella::Ads {

AdLoadResult::AdLoadResult(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                           std::shared_ptr<IAdUnitContext> context)
    : context_(std::move(context)) {
    if (!context_) {
        throw ArgumentNullException("context");
    }
    if (!adInfo) {
        throw ArgumentNullException("adInfo");
    }
    if (!loadRequest) {
        throw ArgumentNullException("loadRequest");
    }
    // The request supplies the unit, so it is read before the ad can be compared with it.
    adUnit_ = loadRequest->AdUnit();
    if (adInfo->AdUnitId() != adUnit_->AdUnitId()) {
        throw ArgumentException(UnitMismatchMessage, "adInfo");
    }
    ad_ = std::move(adInfo);
    loadRequest_ = std::move(loadRequest);
    // The null logger stands in for a missing one, so Logger() can dereference without a check.
    logger_ = context_->Logger() ? context_->Logger() : Logging::NullLogger::Instance();
    loadCallbacks_ = context_->LoadCallbacks();
}

const std::string& AdLoadResult::AdUnitId() const {
    return adUnit_->AdUnitId();
}

// Checks come before the assignment, so a rejected ad leaves the current one in place.
void AdLoadResult::SetAd(std::shared_ptr<AdInfo> ad) {
    if (!ad) {
        throw ArgumentNullException("Ad");
    }
    if (ad->AdUnitId() != adUnit_->AdUnitId()) {
        throw ArgumentException(UnitMismatchMessage, "Ad");
    }
    ad_ = std::move(ad);
}

void AdLoadResult::SetLoadRequest(std::shared_ptr<AdLoadRequest> request) {
    if (!request) {
        throw ArgumentNullException("LoadRequest");
    }
    // Units are compared by id, not by pointer, so a request holding another unit object with the
    // same id is accepted.
    if (request->AdUnit()->AdUnitId() != adUnit_->AdUnitId()) {
        throw ArgumentException(UnitMismatchMessage, "LoadRequest");
    }
    loadRequest_ = std::move(request);
}

std::shared_ptr<AdPresentResult> AdLoadResult::Present(const AdPlacement& placement,
                                                       std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                       std::optional<std::string> funnel,
                                                       CancellationToken cancellationToken) {
    ThrowIfDisposed();
    if (!IsExpired()) {
        return PresentAd(placement, std::move(originalAdUnit), std::move(funnel), std::move(cancellationToken));
    }
    // An expired ad never reaches PresentAd. The log entry and the callback come before the failed
    // result is handed to the caller.
    AdLoggerExtensions::LogExpired(*logger_, *adUnit_, *ad_);
    if (loadCallbacks_ != nullptr) {
        loadCallbacks_->OnAdExpired(loadRequest_, ad_);
    }
    return AdPresentResult::CreateExpired(adUnit_, ad_, placement, std::move(funnel));
}

void AdLoadResult::Dismiss() {
    ThrowIfDisposed();
    DismissAd();
}

// The default for formats that can't be closed by code; Dismiss has already checked for disposal
// when it gets here.
void AdLoadResult::DismissAd() {
    throw NotSupportedException("The " + adUnit_->AdUnitName() + " does not support procedural dismissal.");
}

std::string AdLoadResult::ToString() const {
    return ad_->ToString();
}

} // namespace Corvella::Ads
