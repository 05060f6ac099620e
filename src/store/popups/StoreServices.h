#pragma once

// What the list store popup and the store button use of the application beyond the cards' services
// (BundleItemEnvironment: the purchasing service, the analytics event manager, the application information and
// the rewarded videos, which the popup and the button read there too): the store feature, the placements, the
// player's remaining no-ads time and the player's last won level. The application installs one set
// (StoreEnvironment); a missing part is skipped where it would be used. Main thread only.

#include "store/features/StoreFeature.h"

#include "framework/common/InstalledServices.h"
#include "placements/PlacementCollection.h"
#include "player/skus/SkuItem.h"

#include <cstdint>
#include <functional>
#include <memory>

namespace Corvella::Tillora {

struct StoreServices {
    std::shared_ptr<StoreFeature> store;
    std::shared_ptr<PlacementCollection> placements;
    // The player's remaining no-ads time: the largest duration for endless no-ads; none: no no-ads.
    std::function<SkuDuration()> noAdsTimeLeft;
    // The number of the player's last won level (0 before any win).
    std::function<std::int32_t()> lastLevelWon;
};

using StoreEnvironment = InstalledServices<StoreServices>;

} // namespace Corvella::Tillora
