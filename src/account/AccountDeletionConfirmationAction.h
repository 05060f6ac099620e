#pragma once

// The registration of the account-deletion confirmation popup. Its rules come with the feature's own work: until then
// its listeners queue nothing.

#include "placements/PlacementStandIn.h"

namespace Corvella::Tillora {

class AccountDeletionConfirmationAction final : public PlacementStandIn<AccountDeletionConfirmationAction> {
public:
    static constexpr std::array Placements{"AppLoaded"};
};

} // namespace Corvella::Tillora
