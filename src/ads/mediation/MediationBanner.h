#pragma once

// The banner format of the mediation adapter. A banner unit does not go through the request queue: its loader
// creates one SDK banner at start, the SDK loads and refreshes it by itself, and the loader mirrors what the
// SDK reports. One client serves every banner unit (one per segment); it shows the first loaded banner at the
// default placement when asked to, and with two or more units rotates them once a second.
//
//   SDK banner loaded   -> a new cached ad, or a refresh of the banner on screen (no cached ad then)
//   SDK load failed     -> counted; a segmented unit stops after MaxLoadAttempts failures in a row (its SDK
//                          banner destroyed, state RetryLimitReached); the default unit leaves retries to the SDK
//
// Main thread only (the SDK's calls and events).

#include "ads/core/AdLoader.h"
#include "ads/core/IAdUnitClient.h"
#include "ads/mediation/MediationAdLoadResult.h"
#include "ads/mediation/MediationAdPresentResult.h"
#include "ads/mediation/MediationAdUnitOptions.h"
#include "framework/core/Event.h"
#include "framework/core/IDisposable.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Corvella::Ads {

class IAdUnit;
class MediationAdInfo;
class MediationBanner;
class MediationPlatform;

class MediationBannerImpl final : public IAdUnitClient, public std::enable_shared_from_this<MediationBannerImpl> {
public:
    MediationBannerImpl(std::shared_ptr<MediationPlatform> platform,
                        std::shared_ptr<const MediationBannerOptions> options);
    ~MediationBannerImpl() override;

    bool IsPlacementCapped(std::string_view) const override { return false; }
    // Keeps the unit in its segment's slot.
    std::shared_ptr<AdLoader> CreateLoader(const std::shared_ptr<IAdUnit>& adUnit,
                                           const std::shared_ptr<IAdUnitContext>& context) override;

    // Every loader after a loaded banner: the first presentation at the default placement (PresentWhenLoaded,
    // once a unit could present), then the rotation (two or more units, started once).
    void OnAdLoaded(IAdUnit& adUnit, const std::shared_ptr<AdInfo>& ad);
    bool IsRotating() const noexcept { return rotation_ != nullptr; }
    // One rotation step (what the rotation does each second).
    bool Rotate();

private:
    std::shared_ptr<MediationPlatform> platform_;
    std::shared_ptr<const MediationBannerOptions> options_;
    std::vector<std::weak_ptr<IAdUnit>> adUnits_;
    std::shared_ptr<IDisposable> rotation_;
    bool presentWhenLoadedDone_ = false;
};

class MediationBannerLoader final : public AdLoader {
public:
    static constexpr const char* RetryLimitReason = "RetryLimitReached";

    MediationBannerLoader(const std::shared_ptr<IAdUnitInfo>& adUnit, const std::shared_ptr<IAdUnitContext>& context,
                          std::weak_ptr<MediationBannerImpl> group, std::shared_ptr<MediationPlatform> platform,
                          std::shared_ptr<const MediationBannerOptions> options);
    ~MediationBannerLoader() override;
    using AdLoader::Dispose;

    // Creates the SDK banner; the default unit's first run asks the pre-bid SDK first (when it is up and the
    // options have a slot).
    void Initialize() override;
    // The SDK loads by itself.
    void Load() override {}
    bool IsLoaded() const override;
    std::shared_ptr<AdInfo> Peek() const override;
    std::shared_ptr<AdInfo> PeekUnused() const override;
    // The cached ad, else the last loaded one, as a banner to show; the last loaded ad stays (the unit stays
    // loaded after its banner was handed out).
    std::shared_ptr<AdLoadResult> Pop() override;
    bool TryRefresh(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad);
    // Once: forgets every ad, leaves the SDK's events and destroys the SDK banner (on the main thread).
    void Release();
    bool IsReleased() const noexcept { return destroyed_; }

protected:
    void Dispose(bool disposing) override;

private:
    void CreateBanner();
    void OnBannerLoaded(const Engine::SdkAdRecord& record);
    void OnBannerLoadFailed(const Engine::SdkErrorRecord& error);
    void OnCreativeReview(const std::string& reviewId, const Engine::SdkAdRecord& record);

    std::weak_ptr<MediationBannerImpl> group_;
    std::weak_ptr<IAdUnitContext> contextRef_;
    std::shared_ptr<MediationPlatform> platform_;
    std::shared_ptr<const MediationBannerOptions> options_;
    std::shared_ptr<AdInfo> lastLoadedAd_;
    std::shared_ptr<AdInfo> cachedAd_;
    std::shared_ptr<MediationBanner> cachedBanner_;
    std::int32_t retryCounter_ = 0;
    bool destroyed_ = false;
    std::vector<EventSubscription> subscriptions_;
    std::vector<EventSubscription> prebidAnswers_;
};

class MediationBannerPresentResult final : public MediationAdPresentResult {
public:
    MediationBannerPresentResult(const AdLoadResult* loadResult, std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                 AdPlacement placement, std::optional<std::string> funnel,
                                 std::shared_ptr<MediationPlatform> platform);
    ~MediationBannerPresentResult() override;

    bool LoadWhenDismissed = false;

    // Present started; unless that completed the presentation (a cancelled token), the banner goes to the
    // placement's position with its placement and custom data and is shown (presented).
    void Show(const std::string& customData);
    // Hides the banner (dismissed), then asks the SDK for the next one with LoadWhenDismissed.
    void DismissBanner();
    void OnRefreshed(const std::shared_ptr<AdInfo>& ad) { OnAdRefreshed(ad); }
};

class MediationBanner final : public MediationAdLoadResult, public std::enable_shared_from_this<MediationBanner> {
public:
    MediationBanner(std::shared_ptr<AdLoadRequest> loadRequest, std::shared_ptr<AdInfo> adInfo,
                    std::shared_ptr<IAdUnitContext> context, std::shared_ptr<MediationPlatform> platform,
                    std::shared_ptr<const MediationBannerOptions> options);
    ~MediationBanner() override;

    // Banners never expire.
    bool IsExpired() const override { return false; }
    // With a presentation running: takes the new ad, raises its refreshed event and answers true.
    bool TryRefresh(const std::shared_ptr<AdLoadRequest>& request, const std::shared_ptr<AdInfo>& ad);
    bool IsPresenting() const;

protected:
    // InvalidOperationException while a presentation of this banner runs. Main thread only.
    std::shared_ptr<AdPresentResult> PresentAd(const AdPlacement& placement,
                                               std::shared_ptr<IAdUnitInfo> originalAdUnit,
                                               std::optional<std::string> funnel,
                                               CancellationToken cancellationToken) override;
    void DismissAd() override;

private:
    std::shared_ptr<MediationBannerPresentResult> presentResult_;
};

} // namespace Corvella::Ads
