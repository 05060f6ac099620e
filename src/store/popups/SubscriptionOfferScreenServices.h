#pragma once

// What the VIP subscription offer popup uses of the application: the VIP benefits feature (its active campaign's
// plans, its pages, its purchase and messenger), the highest level of the saga's active campaign (its levels text),
// the tile styles (the VIP tile reward) and whether the current language writes right to left. The application
// installs one set (SubscriptionOfferEnvironment); a missing part is skipped. Main thread only.

#include "framework/common/InstalledServices.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

namespace Presentation {
class TileFeature;
}
class VipBenefitsFeature;

struct SubscriptionOfferScreenServices {
    std::function<std::shared_ptr<VipBenefitsFeature>()> feature;
    // 0 without a saga campaign.
    std::function<std::int32_t()> sagaMaxLevel;
    std::function<std::shared_ptr<Presentation::TileFeature>()> tiles;
    std::function<bool()> rightToLeft;
};

using SubscriptionOfferEnvironment = InstalledServices<SubscriptionOfferScreenServices>;

} // namespace Corvella::Tillora
