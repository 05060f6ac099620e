#pragma once

// The advertising features while the game shows no ads: the ads feature (no video ever available), the
// no-ads purchase with its tooltip, and the ads tracking. Each keeps what the composition gave it and never
// runs a campaign (see DormantFeature).

#include "ads/INoAdsFeature.h"
#include "ads/IRewardedVideoAds.h"
#include "features/framework/product/DormantFeature.h"

#include "framework/core/Task.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// What the ads feature is built with besides its context.
struct AdsFeatureParts {
    // Where the ads queue their actions (the placement collection).
    std::shared_ptr<void> Placements;
    // Presents a video ad; the view factory's presenter.
    std::function<Task<>()> PresentVideo;
    bool ForceEnabled = false;
    // Run after an interstitial slot was filled by a rewarded unit.
    std::function<Task<>()> RewardAction;
    // Run with an in-app id when a low-value interstitial is replaced by an in-app offer.
    std::function<Task<>(std::int32_t)> InAppAction;
};

class AdsFeature final : public DormantProductFeature, public IRewardedVideoAds {
public:
    AdsFeature(std::shared_ptr<FeatureContext> context, AdsFeatureParts parts)
        : DormantProductFeature(std::move(context)), parts_(std::move(parts)) {}

    const AdsFeatureParts& Parts() const noexcept { return parts_; }
    // Whether the VIP subscription takes the ads away.
    void SetHasVipNoAds(std::function<bool()> predicate) { hasVipNoAds_ = std::move(predicate); }
    bool HasVipNoAds() const { return hasVipNoAds_ && hasVipNoAds_(); }

    using IRewardedVideoAds::ShowRewardedVideo;
    bool CanShowRewardedVideo(const std::string&) override { return false; }
    std::int32_t GetAdsLeftUntilCap(const std::string&) override { return 0; }
    void ShowRewardedVideo(const std::string&, const std::string&, std::shared_ptr<const Funnel>,
                           std::function<void()>) override {}

private:
    AdsFeatureParts parts_;
    std::function<bool()> hasVipNoAds_;
};

class NoAdsFeature final : public DormantProductFeature, public INoAdsFeature {
public:
    NoAdsFeature(std::shared_ptr<FeatureContext> context, std::int32_t popupId, double updateIntervalSeconds)
        : DormantProductFeature(std::move(context), popupId), updateInterval_(updateIntervalSeconds) {}
    bool IsNoAdsActive() const override { return false; }
    double UpdateIntervalSeconds() const noexcept { return updateInterval_; }

private:
    double updateInterval_;
};

class NoAdsTooltipFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

class AdsTrackingFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

} // namespace Corvella::Tillora
