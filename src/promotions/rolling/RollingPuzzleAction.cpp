/*
 * Turns a trigger event on a placement into a queued popup opening. RegisterPlacements attaches
 * the listeners once; at each event a listener asks the feature for its campaign, lets
 * CountTrigger decide, and on true queues an action whose constructor packs the campaign and
 * funnel into the popup's in-data.
 */
#include "promotions/rolling/RollingPuzzleAction.h"

#include "promotions/threeparted/ThreePartedTriggerListeners.h"

namespace Corvella::Tillora::Rolling {

RollingPuzzleAction::RollingPuzzleAction(std::shared_ptr<RollingPuzzleCampaign> campaign, bool fromLobbyIcon,
                                         std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::rolling_puzzle_popup, std::move(placement), funnel, true),
      inData_(std::make_shared<RollingPuzzlePopupInData>(std::move(campaign), fromLobbyIcon, std::move(funnel))) {
    SetPopupInData(inData_);
}

void RollingPuzzleAction::RegisterPlacements(PlacementCollection& placements,
                                             std::shared_ptr<RollingPuzzleFeature> feature,
                                             RollingPuzzleActionServices services) {
    if (!feature) {
        return;
    }
    // The listeners hold the feature weakly, so registering them does not prolong its life; once
    // it is gone, an event ends at the first check.
    std::weak_ptr<RollingPuzzleFeature> weakFeature = feature;
    for (ThreePartedTriggerListener& row : ThreePartedTriggerListeners(std::move(services.CurrentGameMode))) {
        placements[row.placement]->AddListener([weakFeature, row](IUiActionQueue& queue, PlacementArgs& args) {
            const auto feature = weakFeature.lock();
            std::shared_ptr<RollingPuzzleCampaign> campaign;
            if (!feature || !feature->TryGetCampaign(campaign) || !campaign) {
                return;
            }
            std::optional<std::string> text;
            if (!CountTrigger(row, args, feature->IsInitializedAndEnabled(), *campaign, text)) {
                return;
            }
            // The campaign is moved only here, after CountTrigger has used it by reference.
            queue.Add(
                std::make_shared<RollingPuzzleAction>(std::move(campaign), false, args.GetPlacement(), args.Funnel()),
                0);
        });
    }
}

} // namespace Corvella::Tillora::Rolling
