/*
 * Bridges the overlay's closed callback to a task: InvokeAsync starts the presentation and hands
 * back a task which that callback completes.
 */
#include "rewards/RewardPresentationAction.h"

#include "framework/core/TaskCompletionSource.h"

#include <utility>

namespace Corvella::Tillora {

RewardPresentationAction::RewardPresentationAction(const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                                   FunnelPtr funnel, std::string headerText, bool autoCollect,
                                                   float delayBeforeAutocollect,
                                                   std::shared_ptr<IRewardPresentation> presentation)
    : PlacementAction(std::move(placement), std::move(funnel)), reward_(reward), headerText_(std::move(headerText)),
      autoCollect_(autoCollect), delayBeforeAutocollect_(delayBeforeAutocollect),
      presentation_(std::move(presentation)) {}

// The token is not observed, so once the overlay is shown only its callback ends the task.
Task<> RewardPresentationAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (reward_.Count() == 0 || !presentation_) {
        return Task<>::CompletedTask();
    }
    TaskCompletionSource<> closed;
    // The callback captures the completion source by value, since it can run after this function
    // has returned and its local is gone.
    presentation_->ShowReward(reward_, headerText_, std::string(), autoCollect_, delayBeforeAutocollect_,
                              [closed] { closed.TrySetResult(); });
    return closed.Task();
}

} // namespace Corvella::Tillora
