#pragma once

// The options of one format that the builder hands to the provider: its units in segment order, and the
// placement and position a presentation uses when it asks for none. Adapters derive their own options.

#include "ads/core/AdEnums.h"
#include "ads/core/AdUnitDefinition.h"

#include <string>
#include <vector>

namespace Corvella::Ads {

class AdUnitOptions {
public:
    virtual ~AdUnitOptions() = default;

    const std::vector<AdUnitDefinition>& AdUnits() const noexcept { return adUnits_; }
    void SetAdUnits(std::vector<AdUnitDefinition> adUnits) { adUnits_ = std::move(adUnits); }
    // One definition per id, the index as its segment; the ids are taken as they are (no trimming, no check).
    void SetAdUnitIds(const std::vector<std::string>& adUnitIds);

    // Used when a presentation asks with an empty placement id.
    const std::string& DefaultPlacement() const noexcept { return defaultPlacement_; }
    void SetDefaultPlacement(std::string placement) { defaultPlacement_ = std::move(placement); }
    // Used when a view ad asks for position Default.
    AdViewPosition DefaultPosition() const noexcept { return defaultPosition_; }
    void SetDefaultPosition(AdViewPosition position) noexcept { defaultPosition_ = position; }

private:
    std::vector<AdUnitDefinition> adUnits_;
    std::string defaultPlacement_;
    AdViewPosition defaultPosition_ = AdViewPosition::Default;
};

} // namespace Corvella::Ads
