/*
 * Rebuilds the unit list from plain ids, each index becoming the segment; the finished list
 * replaces the old one last, so an exception while building leaves that intact.
 */
#include "ads/core/AdUnitOptions.h"

namespace Corvella::Ads {

void AdUnitOptions::SetAdUnitIds(const std::vector<std::string>& adUnitIds) {
    std::vector<AdUnitDefinition> units;
    units.reserve(adUnitIds.size());
    for (std::size_t i = 0; i < adUnitIds.size(); ++i) {
        units.emplace_back(adUnitIds[i], static_cast<std::int32_t>(i));
    }
    adUnits_ = std::move(units);
}

} // namespace Corvella::Ads
