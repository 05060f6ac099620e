/*
 * Decides on the return to the lobby whether the active event is settled, announced or left alone.
 * An expired event is settled on the spot; one with unseen progress queues an action, which later
 * asks the lobby button to animate the gain.
 */
#include "challenges/collections/views/CollectionEventsAction.h"

#include "placements/Placement.h"

namespace Corvella::Tillora {

void CollectionEventsAction::RegisterPlacements(CollectionEventsActionServices services,
                                                PlacementCollection& placements) {
    if (!services.Collections) {
        return;
    }
    // The placements outlive the game's features (and the root that holds them reaches the features): the listener
    // holds the collections weakly, and its actions do not hold them at all.
    std::weak_ptr<CollectionsHelper> weak = services.Collections;
    // The strong reference has to go before the services move into the shared copy, or the
    // listener would keep the collections alive through it.
    services.Collections.reset();
    auto shared = std::make_shared<CollectionEventsActionServices>(std::move(services));
    placements[BackToLobbyPlacement]->AddListener([weak, shared](IUiActionQueue& queue, PlacementArgs& args) {
        const auto collections = weak.lock();
        const auto& events = collections ? collections->Events() : nullptr;
        const auto campaign = events ? events->ActiveCampaign() : nullptr;
        if (!campaign) {
            return;
        }
        if (campaign->IsExpired()) {
            collections->SettleExpiredEvent(args.Funnel());
            return;
        }
        // With 3 items last seen and 5 now, an action is queued; at 5 and 5 nothing is.
        if (campaign->LastSeenProgress().Value() < campaign->Progress().Value()) {
            queue.Add(std::make_shared<CollectionEventsAction>(shared, args.GetPlacement(), args.Funnel()), Priority);
        }
    });
}

Task<> CollectionEventsAction::InvokeAsync(CancellationToken cancellationToken) {
    // The mode is read when the action runs, since it may have changed while the action waited in
    // the queue.
    if (!services_->ShowChangedProgress || !services_->CurrentGameMode ||
        services_->CurrentGameMode() != GameMode::Vistara) {
        return Task<>::CompletedTask();
    }
    return services_->ShowChangedProgress(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
