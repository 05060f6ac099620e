/*
 * Carries a loaded ad from the SDK's answer to its presentation. The full-screen ad listens for
 * creative-review ids from construction until it is disposed or destroyed, and asks the SDK each
 * time whether it is still ready. PresentAd builds the present result, gives it the scope, view
 * and token, and only then starts it.
 */
#include "ads/mediation/MediationAdLoadResult.h"

#include "ads/core/AdInfo.h"
#include "ads/core/IAdUnitInfo.h"
#include "ads/core/NullAdView.h"
#include "ads/mediation/MediationAdInfo.h"
#include "ads/mediation/MediationAdPresentResult.h"
#include "ads/mediation/MediationPlatform.h"
#include "ads/runtime/IAdViewFactory.h"
#include "framework/platform/SyncContextUtility.h"

namespace Corvella::Ads {

MediationAdLoadResult::MediationAdLoadResult(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                                             std::shared_ptr<IAdUnitContext> context,
                                             std::shared_ptr<MediationPlatform> platform,
                                             std::shared_ptr<const MediationAdUnitOptions> options)
    : AdLoadResult(std::move(loadRequest), std::move(adInfo), std::move(context)), platform_(std::move(platform)),
      options_(std::move(options)) {}

MediationAdLoadResult::~MediationAdLoadResult() = default;

MediationFullscreenAd::MediationFullscreenAd(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                                             std::shared_ptr<IAdUnitContext> context,
                                             std::shared_ptr<MediationPlatform> platform,
                                             std::shared_ptr<const MediationAdUnitOptions> options,
                                             MediationFormat format)
    : MediationAdLoadResult(std::move(loadRequest), std::move(adInfo), std::move(context), std::move(platform),
                            std::move(options)),
      format_(format) {
    if (Engine::MediationSdk* sdk = Platform()->Sdk()) {
        // Main thread: the subscription is removed with this ad, before its fields go.
        review_ = format_.Events(*sdk).CreativeReviewId.Subscribe(
            [this](const std::string& adUnitId, const std::string& reviewId, const Engine::SdkAdRecord&) {
                // The event carries the ad unit id as an argument, so an id reported for another
                // unit must not end up in this ad's extras.
                if (adUnitId != AdUnitId()) {
                    return;
                }
                MediationAdInfo::SetAdReviewId(*Ad(), reviewId);
            });
    }
}

MediationFullscreenAd::~MediationFullscreenAd() {
    // The handler captures a raw this, so the subscription must not outlive the object; this
    // covers an ad destroyed without an explicit dispose.
    review_.Dispose();
}

void MediationFullscreenAd::Dispose(bool disposing) {
    if (disposing) {
        review_.Dispose();
    }
    Disposable::Dispose(disposing);
}

// Nothing is cached: the answer follows the SDK's state for the unit id at the moment of the call.
// Without an SDK the ad counts as expired.
bool MediationFullscreenAd::IsExpired() const {
    const Engine::MediationSdk* sdk = Platform()->Sdk();
    return !sdk || !format_.IsReady(*sdk, AdUnitId());
}

std::shared_ptr<IAdView> MediationFullscreenAd::CreateView(const std::string& placementId,
                                                           AdViewPosition position) const {
    // Without a factory the shared null view is used, so PresentAd still has a view to set.
    if (const auto& factory = Platform()->ViewFactory()) {
        return factory->CreateView(*AdUnit(), AdPlacement(placementId, position));
    }
    return NullAdView::Instance();
}

std::shared_ptr<AdPresentResult> MediationFullscreenAd::PresentAd(const AdPlacement& placement,
                                                                  std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                                                  std::optional<std::string> funnel,
                                                                  CancellationToken cancellationToken) {
    SyncContextUtility::ThrowIfNotEngineThread();
    auto result = std::make_shared<MediationFullscreenPresentResult>(this, std::move(originalAdUnit), placement,
                                                                     std::move(funnel), Platform(), format_);
    // The result was built with a raw pointer to this ad, so the scope is given a shared one.
    // shared_from_this needs the ad to be owned by a shared_ptr already, as the loader's
    // CreateLoadResult makes it; otherwise it throws.
    result->SetScope(shared_from_this());
    result->SetView(CreateView(placement.Id(), placement.Position()));
    result->SetCancellationToken(std::move(cancellationToken));
    // Show comes last because it can complete the presentation at once, when the token is already
    // cancelled, and the scope and view must be in place by then. The funnel is read back from the
    // result since the parameter was moved into it.
    result->Show(Platform()->GetSegmentData(result->Funnel()));
    return result;
}

} // namespace Corvella::Ads
