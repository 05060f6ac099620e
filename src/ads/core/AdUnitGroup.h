#pragma once

// The rotation of a shown refreshable ad (the banner): replaced by a better ad of another unit of its format
// once it has been shown for minRotateInterval, or, shown by a segmented unit, by the default unit's ad once it
// has not been refreshed for more than maxRotateInterval (0 or less: never).

#include <chrono>
#include <memory>
#include <vector>

namespace Corvella::Ads {

class IAdUnit;

struct AdUnitGroup {
    static constexpr const char* AnotherAdLoaded = "another ad loaded";

    // The units of one format, the default segment first. True when a rotation was started: the visible unit
    // was dismissed and the target asked to present at the visible presentation's placement (not awaited).
    static bool TryRotate(const std::vector<std::shared_ptr<IAdUnit>>& adUnits,
                          std::chrono::milliseconds minRotateInterval, std::chrono::milliseconds maxRotateInterval);
};

} // namespace Corvella::Ads
