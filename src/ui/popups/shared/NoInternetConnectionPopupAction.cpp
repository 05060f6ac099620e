/*
 * Runs the no-connection popup as a queued action and, when it closes uncancelled, schedules the
 * action made by the store factory as the next one.
 */
#include "ui/popups/shared/NoInternetConnectionPopupAction.h"

#include <utility>

namespace Corvella::Tillora {

NoInternetConnectionPopupAction::NoInternetConnectionPopupAction(std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                                                 NoAdsStoreActionFactory noAdsStore)
    : PopupAction(Popups::PopupID::no_connection_popup, std::move(placement), std::move(funnel), false),
      noAdsStore_(std::move(noAdsStore)) {}

std::shared_ptr<NoInternetConnectionPopupAction>
NoInternetConnectionPopupAction::CreateAndRunIfNotBusy(PlacementCollection& placements, FunnelPtr funnel,
                                                       NoAdsStoreActionFactory noAdsStore) {
    // A busy collection drops the request instead of queueing it, so callers must expect a null
    // result.
    if (placements.IsBusy()) {
        return nullptr;
    }
    auto action = std::make_shared<NoInternetConnectionPopupAction>(nullptr, std::move(funnel), std::move(noAdsStore));
    placements.Invoke(action, 0);
    return action;
}

void NoInternetConnectionPopupAction::OnPopupClosed(bool cancelled, Popups::PopupDataPtr outData) {
    // The base handles the close first, whether or not a store action follows.
    PopupAction::OnPopupClosed(cancelled, std::move(outData));
    if (cancelled || !noAdsStore_) {
        return;
    }
    // The factory may return null, in which case nothing is scheduled.
    if (UiActionPtr store = noAdsStore_(Funnel())) {
        ScheduleNextAction(std::move(store));
    }
}

} // namespace Corvella::Tillora
