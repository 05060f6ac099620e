#pragma once

// The registration of the install-gift reward. Its rules come with the feature's own work: until then its listeners
// queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class InstallGiftRewardAction final : public PlacementStandIn<InstallGiftRewardAction> {
public:
    static constexpr std::array Placements{"AppLoaded"};
};

} // namespace Corvella::Tillora
