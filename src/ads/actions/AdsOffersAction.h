#pragma once

// The offer wall's count of store closings: each "StoreClosed" adds one when the configured offer frequency
// ("ads_offers_frequency", default 4) is valid; below 1 the error is logged and nothing is counted. Nothing is
// queued. Main thread only.

#include "placements/PlacementCollection.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class AdsFeature;

class AdsOffersAction final {
public:
    static constexpr const char* InvalidFrequencyError = "[Ads] Invalid offerwall frequency: positive value expected";

    // Does nothing without the feature.
    static void RegisterPlacements(PlacementCollection& placements, const std::shared_ptr<AdsFeature>& feature);
    // The store closings counted in this process.
    static std::int32_t StoreClosedCount() noexcept { return Count(); }
    static void ResetStoreClosedCount() noexcept { Count() = 0; }

private:
    static std::int32_t& Count() noexcept {
        static std::int32_t count = 0;
        return count;
    }
};

} // namespace Corvella::Tillora
