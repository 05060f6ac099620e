/*
 * Decides when the lobby button's unlock is played and queues it, either from the placement
 * listener or as the step after a subscription. Both ways block the button's state updates before
 * the action exists, so the button does not change ahead of its animation. The action keeps the
 * callback that finds the button, not the button itself, and asks again when it runs.
 */
#include "events/saga/actions/SagaLobbyButtonUnlockAction.h"

#include "events/saga/actions/SagaPopupActions.h"
#include "placements/PlacementCollection.h"

namespace Corvella::Tillora {

bool SagaLobbyButtonUnlockAction::ShouldUnlock(const SagaUnlockSources& sources) {
    const auto feature = sources.Feature ? sources.Feature() : nullptr;
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return false;
    }
    // A missing callback counts as a failed condition. A last won level of 1 is refused, 2 passes.
    if (!sources.LastWonLevel || sources.LastWonLevel() <= 1) {
        return false;
    }
    const auto button = sources.Button ? sources.Button() : nullptr;
    if (!button || !button->IsActiveInScene()) {
        return false;
    }
    if (feature->PlaySagaLevelTutorialCompleted()) {
        return false;
    }
    // Asked last because Campaign() may choose a campaign when none is active, which should not
    // happen for a check that fails anyway.
    const auto campaign = feature->Campaign();
    return campaign && campaign->IsSagaLevelsAccessible();
}

UiActionPtr SagaLobbyButtonUnlockAction::MakeAfterSubscription(const SagaUnlockSources& sources,
                                                               std::shared_ptr<Tillora::Placement> placement,
                                                               FunnelPtr funnel) {
    const auto feature = sources.Feature ? sources.Feature() : nullptr;
    if (!feature || !feature->IsInitializedAndEnabled()) {
        return nullptr;
    }
    const auto button = sources.Button ? sources.Button() : nullptr;
    // Unlike ShouldUnlock, this does not ask whether the button is active in the scene;
    // InvokeAsync does so later and ends at once if it is not.
    if (button && !feature->PlaySagaLevelTutorialCompleted()) {
        button->BlockStateUpdateForUnlockAnimation();
        return std::make_shared<SagaLobbyButtonUnlockAction>(std::move(placement), std::move(funnel), sources.Button);
    }
    // The popup data takes a copy of the funnel, because the action below moves it away.
    auto inData = std::make_shared<SagaMainPopupInData>(funnel);
    return std::make_shared<SagaMainPopupAction>(std::move(inData), std::move(placement), std::move(funnel));
}

void SagaLobbyButtonUnlockAction::RegisterPlacements(PlacementCollection& placements, SagaUnlockSources sources) {
    placements[PlacementId]->AddListener([sources](IUiActionQueue& queue, PlacementArgs& args) {
        if (!ShouldUnlock(sources)) {
            return;
        }
        // Button can be called unchecked here: ShouldUnlock returned true only after finding the
        // callback set and the button present.
        sources.Button()->BlockStateUpdateForUnlockAnimation();
        queue.Add(std::make_shared<SagaLobbyButtonUnlockAction>(args.GetPlacement(), args.Funnel(), sources.Button),
                  Priority);
    });
}

SagaLobbyButtonUnlockAction::SagaLobbyButtonUnlockAction(std::shared_ptr<Tillora::Placement> placement,
                                                         FunnelPtr funnel,
                                                         std::function<std::shared_ptr<ISagaLobbyButton>()> button)
    : PlacementAction(std::move(placement), std::move(funnel)), button_(std::move(button)) {}

Task<> SagaLobbyButtonUnlockAction::InvokeAsync(CancellationToken cancellationToken) {
    const auto button = button_ ? button_() : nullptr;
    if (!button || !button->IsActiveInScene()) {
        return Task<>::CompletedTask();
    }
    return button->ShowUnlockAnimation(std::move(cancellationToken));
}

} // namespace Corvella::Tillora
