#pragma once

// The advertising feature while the game shows no ads: the ads tracking. It keeps what the composition gave it
// and never runs a campaign (see DormantFeature). The ads feature itself, the no-ads product and its tooltip are
// ads/rules' AdsFeature, NoAdsFeature and NoAdsTooltipFeature.

#include "features/framework/product/DormantFeature.h"

#include <memory>

namespace Corvella::Tillora {

class AdsTrackingFeature final : public DormantFrameworkFeature {
public:
    using DormantFrameworkFeature::DormantFrameworkFeature;
};

} // namespace Corvella::Tillora
