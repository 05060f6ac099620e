#include "store/actions/StoreAction.h"

#include <utility>

namespace Corvella::Tillora {

StoreAction::StoreAction(std::shared_ptr<Store::IStoreScreen> store, std::shared_ptr<Placement> placement,
                         FunnelPtr funnel, bool outOfCoins)
    : PlacementAction(std::move(placement), std::move(funnel)), store_(std::move(store)), outOfCoins_(outOfCoins) {}

StoreAction::StoreAction(std::shared_ptr<Store::IStoreScreen> store, std::shared_ptr<const StorePopupInData> inData)
    : PlacementAction(nullptr, inData ? inData->Funnel : nullptr), store_(std::move(store)), outOfCoins_(false),
      inData_(std::move(inData)) {}

Task<> StoreAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (store_) {
        store_->ShowStore(outOfCoins_ ? OutOfCoinsSource : PlacementSource);
    }
    return Task<>::CompletedTask();
}

} // namespace Corvella::Tillora
