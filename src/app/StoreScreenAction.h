#pragma once

// While the game's store is not composed: the placement action that opens one of the game's store screens (the
// stand-ins that tell the player why there is no store) with the source of the player's way there ("OutOfCoins"
// for lack of coins, else "Placement") and completes at once; without a screen it only completes. It keeps the
// store popup's in-data it was made with (the no-ads bundle's scroll target). The store's installer replaces it
// with the store action over the "Store" placement.

#include "store/IStoreScreen.h"
#include "store/actions/StorePopupInData.h"

#include "framework/core/Task.h"
#include "placements/PlacementAction.h"

#include <memory>
#include <utility>

namespace Corvella::App {

class StoreScreenAction final : public Tillora::PlacementAction {
public:
    static constexpr const char* OutOfCoinsSource = "OutOfCoins";
    static constexpr const char* PlacementSource = "Placement";

    StoreScreenAction(std::shared_ptr<Store::IStoreScreen> store, std::shared_ptr<Tillora::Placement> placement,
                      Tillora::FunnelPtr funnel, bool outOfCoins)
        : PlacementAction(std::move(placement), std::move(funnel)), store_(std::move(store)), outOfCoins_(outOfCoins) {}
    StoreScreenAction(std::shared_ptr<Store::IStoreScreen> store,
                      std::shared_ptr<const Tillora::StorePopupInData> inData)
        : PlacementAction(nullptr, inData ? inData->Funnel : nullptr), store_(std::move(store)),
          inData_(std::move(inData)) {}

    Task<> InvokeAsync(CancellationToken) override {
        if (store_) {
            store_->ShowStore(outOfCoins_ ? OutOfCoinsSource : PlacementSource);
        }
        return Task<>::CompletedTask();
    }

    bool OutOfCoins() const noexcept { return outOfCoins_; }
    const std::shared_ptr<const Tillora::StorePopupInData>& InData() const noexcept { return inData_; }

private:
    std::shared_ptr<Store::IStoreScreen> store_;
    bool outOfCoins_ = false;
    std::shared_ptr<const Tillora::StorePopupInData> inData_;
};

} // namespace Corvella::App
