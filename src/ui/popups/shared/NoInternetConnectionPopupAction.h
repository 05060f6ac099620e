#pragma once

// The no-internet popup ("no_connection_popup") that leads to the no-ads offer: closed other than cancelled,
// it queues the store opened at the no-ads bundle with this action's funnel. Lobby buttons of features that
// need a connection run it only while the UI queue is idle (CreateAndRunIfNotBusy). The store action is made
// by the store's owner and handed in; without a factory no store follows.

#include "ui/popups/actions/PopupAction.h"

#include "placements/PlacementCollection.h"

#include <functional>
#include <memory>

namespace Corvella::Tillora {

class NoInternetConnectionPopupAction : public Popups::PopupAction {
public:
    // The store action that scrolls to the no-ads bundle, carrying `funnel`.
    using NoAdsStoreActionFactory = std::function<UiActionPtr(FunnelPtr funnel)>;

    NoInternetConnectionPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                    NoAdsStoreActionFactory noAdsStore = nullptr);

    // None while the placement collection is busy (not initialised, a queue waiting or running); otherwise
    // the action, handed to the collection without a placement.
    static std::shared_ptr<NoInternetConnectionPopupAction>
    CreateAndRunIfNotBusy(PlacementCollection& placements, FunnelPtr funnel,
                          NoAdsStoreActionFactory noAdsStore = nullptr);

protected:
    void OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) override;

private:
    NoAdsStoreActionFactory noAdsStore_;
};

} // namespace Corvella::Tillora
