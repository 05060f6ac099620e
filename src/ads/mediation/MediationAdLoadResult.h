#pragma once

// A loaded mediation ad. The full-screen one (an interstitial or a rewarded video) is ready while the SDK
// reports it ready, keeps the creative-review id the SDK sends for it, and presents once: its presentation,
// with the view factory's overlay, takes this ad as its scope (disposed when the presentation completes).

#include "ads/core/AdLoadResult.h"
#include "ads/mediation/MediationAdUnitOptions.h"
#include "ads/mediation/MediationFormat.h"
#include "framework/core/Event.h"

#include <memory>

namespace Corvella::Ads {

class IAdView;
class MediationPlatform;

class MediationAdLoadResult : public AdLoadResult {
public:
    MediationAdLoadResult(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                          std::shared_ptr<IAdUnitContext> context, std::shared_ptr<MediationPlatform> platform,
                          std::shared_ptr<const MediationAdUnitOptions> options);
    ~MediationAdLoadResult() override;

    const std::shared_ptr<MediationPlatform>& Platform() const noexcept { return platform_; }
    const std::shared_ptr<const MediationAdUnitOptions>& Options() const noexcept { return options_; }

private:
    std::shared_ptr<MediationPlatform> platform_;
    std::shared_ptr<const MediationAdUnitOptions> options_;
};

class MediationFullscreenAd final : public MediationAdLoadResult,
                                    public std::enable_shared_from_this<MediationFullscreenAd> {
public:
    MediationFullscreenAd(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                          std::shared_ptr<IAdUnitContext> context, std::shared_ptr<MediationPlatform> platform,
                          std::shared_ptr<const MediationAdUnitOptions> options, MediationFormat format);
    ~MediationFullscreenAd() override;
    using MediationAdLoadResult::Dispose;

    bool IsExpired() const override;

protected:
    // Main thread only.
    std::shared_ptr<AdPresentResult> PresentAd(const AdPlacement& placement,
                                               std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                               std::optional<std::string> funnel,
                                               CancellationToken cancellationToken) override;
    void Dispose(bool disposing) override;

private:
    std::shared_ptr<IAdView> CreateView(const std::string& placementId, AdViewPosition position) const;

    MediationFormat format_;
    EventSubscription review_;
};

} // namespace Corvella::Ads
