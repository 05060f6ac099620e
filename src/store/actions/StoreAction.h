#pragma once

// The placement action that opens the store: the store popup ("store"), whichever popup the registry binds to it,
// over the store feature. Offline, or while the store feature reports the store unavailable (the purchase service
// not initialized), it shows no popup: it puts a message at the head of the queue ("No Internet connection" /
// "Slow connection", PurchaseMessages) and completes at once. When the popup has closed, the outcome is
//   1  the popup closed with a purchase (PurchaseResultOutData with a result): the reward popup (the store's
//      purchase header, no body, auto-collect) and then the product-purchased popup go to the head of the
//      queue, ahead of everything already queued;
//   2  an attempt that ended without a purchase (Purchased, no result: failed or cancelled): nothing queued;
//   0  anything else (closed, no out-data): nothing queued;
// and the action raises "StoreClosed" with the outcome as its integer and its funnel (the store offers listen).
// The action presents the reward only: a store purchase is granted once, by the purchase manager's fallback.
//
// RegisterPlacements is the start-up's registration: at "Store" a purchasing-unavailable message when the purchase
// service is not initialized and available, else a StoreAction at priority 1000 when the store feature is
// initialized and enabled, else nothing; at "PersonalOfferClosed" a listener that adds nothing (see the .cpp).
// Main thread only.

#include "store/actions/StorePopupInData.h"
#include "store/features/StoreFeature.h"

#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

class IPlayer;

class StoreAction : public Popups::PopupAction {
public:
    static constexpr const char* StorePlacement = "Store";
    static constexpr const char* StoreClosedPlacement = "StoreClosed";
    static constexpr const char* PersonalOfferClosedPlacement = "PersonalOfferClosed";
    static constexpr std::int32_t Priority = 1000;

    enum Outcome : std::int32_t { Closed = 0, Purchased = 1, NotPurchased = 2 };

    // The in-data: the funnel, no personal offer on close, opened from the lobby, `outOfCoins`.
    // ArgumentNullException "store" without a store feature.
    StoreAction(std::shared_ptr<StoreFeature> store, std::shared_ptr<Placement> placement, FunnelPtr funnel,
                bool outOfCoins);
    // `inData` itself as the input, its funnel as the action's; no placement.
    StoreAction(std::shared_ptr<StoreFeature> store, std::shared_ptr<StorePopupInData> inData);

    // A store action with `outOfCoins` false; none when the feature is missing or not initialized and enabled.
    static std::shared_ptr<StoreAction> Create(std::shared_ptr<StoreFeature> feature,
                                               std::shared_ptr<Placement> placement, FunnelPtr funnel);
    static void RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                   std::shared_ptr<StoreFeature> feature,
                                   std::shared_ptr<IPurchasingApi> purchasingApi);

    Task<> InvokeAsync(CancellationToken cancellationToken) override;

    const std::shared_ptr<StorePopupInData>& InData() const noexcept { return inData_; }
    const std::shared_ptr<StoreFeature>& Store() const noexcept { return store_; }

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    std::shared_ptr<StoreFeature> store_;
    std::shared_ptr<StorePopupInData> inData_;
};

} // namespace Corvella::Tillora
