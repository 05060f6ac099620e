#pragma once

// The advertising features while the game shows no ads: the no-ads purchase with its tooltip. Each keeps what the
// composition gave it and never runs a campaign (see DormantFeature). The ads feature and the ads tracking are
// ads/rules' AdsFeature and AdsTrackingFeature.

#include "ads/INoAdsFeature.h"
#include "features/framework/product/DormantFeature.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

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

} // namespace Corvella::Tillora
