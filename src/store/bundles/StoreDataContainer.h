#pragma once

// The default pictures of the store's cards (a data asset of the scene): the main icon of a card by its kind,
// and the backgrounds of single-item, no-ads and piggy cards, as sprite names. Main thread only.

#include "platform/engine/Behaviour.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class StoreBundleType : std::int32_t { Small = 0, Medium = 1, Big = 2, Piggy = 3, NoAds = 4 };

class StoreDataContainer : public Engine::Behaviour {
public:
    StoreDataContainer() = default;
    StoreDataContainer(const StoreDataContainer&) = default;

    // Sprites indexed by StoreBundleType.
    std::vector<std::string> _bundleIcons;
    std::string _defaultOneSkuBG;
    std::string _defaultNoAdsBG;
    std::string _defaultPiggyBG;

    // The icon at that index; empty for an index outside the list.
    std::string GetBundleMainIcon(StoreBundleType type) const;
    // The piggy or no-ads background (empty when not set); empty for the other kinds.
    std::string GetBundleBackground(StoreBundleType type) const;
    const std::string& DefaultOneSkusBG() const noexcept { return _defaultOneSkuBG; }
};

} // namespace Corvella::Tillora
