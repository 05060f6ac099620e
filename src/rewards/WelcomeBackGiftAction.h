#pragma once

// The registration of the welcome-back gift (it listens on no placement). Its rules come with the feature's own work:
// until then its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class WelcomeBackGiftAction final : public PlacementStandIn<WelcomeBackGiftAction> {
public:
    static constexpr std::array<const char*, 0> Placements{};
};

} // namespace Corvella::Tillora
