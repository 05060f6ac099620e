#pragma once

// The UI action that opens the store: it records where the player comes from ("OutOfCoins" when the player was
// sent for lack of coins, else "Placement") and opens the store screen, then completes. Without a store screen it
// completes at once. Main thread only.

#include "framework/core/Task.h"
#include "placements/PlacementAction.h"
#include "store/IStoreScreen.h"

#include <memory>

namespace Corvella::Tillora {

class StoreAction : public PlacementAction {
public:
    static constexpr const char* OutOfCoinsSource = "OutOfCoins";
    static constexpr const char* PlacementSource = "Placement";

    StoreAction(std::shared_ptr<Store::IStoreScreen> store, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                bool outOfCoins);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    bool OutOfCoins() const noexcept { return outOfCoins_; }

private:
    std::shared_ptr<Store::IStoreScreen> store_;
    bool outOfCoins_;
};

} // namespace Corvella::Tillora
