/*
 * Looks up a card's default icon with its kind's number as the list index, and its default
 * background with a switch; both answer an empty string when there is nothing to give.
 */
#include "store/bundles/StoreDataContainer.h"

namespace Corvella::Tillora {

std::string StoreDataContainer::GetBundleMainIcon(StoreBundleType type) const {
    const auto index = static_cast<std::int32_t>(type);
    return index >= 0 && static_cast<std::size_t>(index) < _bundleIcons.size()
               ? _bundleIcons[static_cast<std::size_t>(index)]
               : std::string();
}

std::string StoreDataContainer::GetBundleBackground(StoreBundleType type) const {
    switch (type) {
    case StoreBundleType::Piggy:
        return _defaultPiggyBG;
    case StoreBundleType::NoAds:
        return _defaultNoAdsBG;
    default:
        return {};
    }
}

} // namespace Corvella::Tillora
