/*
 * Queues the seasonal quest's popup as a placement action and, back in the lobby, has the feature
 * start a new quest when none is enabled. Both listeners hold the feature weakly, so they do
 * nothing once it is gone.
 */
#include "events/seasonalquest/views/SeasonalQuestAction.h"

#include "placements/PlacementArgs.h"

namespace Corvella::Tillora {

// The feature is held strongly here, so it lives at least as long as the queued action.
SeasonalQuestAction::SeasonalQuestAction(std::shared_ptr<SeasonalQuestFeature> feature,
                                         std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PopupAction(Popups::PopupID::seasonalQuest, std::make_shared<Popups::DummyPopupData>(), std::move(placement),
                  funnel, false),
      feature_(std::move(feature)) {}

std::shared_ptr<SeasonalQuestAction> SeasonalQuestAction::Create(std::shared_ptr<SeasonalQuestFeature> feature,
                                                                 std::shared_ptr<Placement> placement,
                                                                 FunnelPtr funnel) {
    if (!feature || !feature->IsInitializedAndEnabled() || feature->IsPaused()) {
        return nullptr;
    }
    return std::make_shared<SeasonalQuestAction>(std::move(feature), std::move(placement), std::move(funnel));
}

void SeasonalQuestAction::RegisterPlacements(std::shared_ptr<IPlayer> player, PlacementCollection& placements,
                                             std::shared_ptr<SeasonalQuestFeature> feature) {
    (void)player;
    if (!feature) {
        return;
    }
    std::weak_ptr<SeasonalQuestFeature> weak = feature;
    placements[QuestPlacement]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        // A paused feature still gets its popup from here, while Create refuses one.
        if (held && held->IsInitializedAndEnabled()) {
            queue.Add(std::make_shared<SeasonalQuestAction>(held, args.GetPlacement(), args.Funnel()), QuestPriority);
        }
    });
    placements[BackToLobbyPlacement]->AddListener([weak](IUiActionQueue&, PlacementArgs&) {
        const auto held = weak.lock();
        // Initialized but not enabled is the one state that starts a quest: an enabled feature
        // keeps its running one, and an uninitialized feature is left alone.
        if (held && held->IsInitialized() && !held->IsInitializedAndEnabled()) {
            held->StartNewQuest();
            held->UpdateIcons();
        }
    });
}

} // namespace Corvella::Tillora
