#pragma once

// The boosters-purchasing offer as the booster buttons ask for it: whether an offer runs for a booster.

#include "player/skus/SkuId.h"

#include <memory>

namespace Corvella::Tillora {

class BoostersPurchasingCampaign;

class IBoostersPurchasingFeature {
public:
    virtual ~IBoostersPurchasingFeature() = default;
    // An offer runs for the booster: the campaign chosen for the player now, else false with null.
    virtual bool TryGetCampaign(SkuId sku, std::shared_ptr<const BoostersPurchasingCampaign>& campaign) const = 0;
};

} // namespace Corvella::Tillora
