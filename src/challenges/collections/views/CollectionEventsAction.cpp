#include "challenges/collections/views/CollectionEventsAction.h"

#include "placements/Placement.h"

namespace Corvella::Tillora {

void CollectionEventsAction::RegisterPlacements(CollectionEventsActionServices services,
                                                PlacementCollection& placements) {
    if (!services.Collections) {
        return;
    }
    auto shared = std::make_shared<CollectionEventsActionServices>(std::move(services));
    placements[BackToLobbyPlacement]->AddListener([shared](IUiActionQueue& queue, PlacementArgs& args) {
        const auto& events = shared->Collections->Events();
        const auto campaign = events ? events->ActiveCampaign() : nullptr;
        if (!campaign) {
            return;
        }
        if (campaign->IsExpired()) {
            shared->Collections->SettleExpiredEvent(args.Funnel());
            return;
        }
        if (campaign->LastSeenProgress().Value() < campaign->Progress().Value()) {
            queue.Add(std::make_shared<CollectionEventsAction>(shared, args.GetPlacement(), args.Funnel()), Priority);
        }
    });
}

Task<> CollectionEventsAction::InvokeAsync(CancellationToken cancellationToken) {
    if (!services_->ShowChangedProgress || !services_->CurrentGameMode ||
        services_->CurrentGameMode() != GameMode::Vistara) {
        return Task<>::CompletedTask();
    }
    return services_->ShowChangedProgress(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
