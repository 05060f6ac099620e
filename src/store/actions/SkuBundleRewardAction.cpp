#include "store/actions/SkuBundleRewardAction.h"

#include "framework/core/TaskCompletionSource.h"

#include <utility>

namespace Corvella::Tillora {

SkuBundleRewardAction::SkuBundleRewardAction(const SkuBundle& reward, std::shared_ptr<Placement> placement,
                                             FunnelPtr funnel, std::string headerText, std::string bodyText,
                                             bool autoCollect, float delayBeforeAutocollect, float customFadeDuration,
                                             std::shared_ptr<IRewardPresentation> presentation)
    : PlacementAction(std::move(placement), std::move(funnel)), reward_(reward), headerText_(std::move(headerText)),
      bodyText_(std::move(bodyText)), autoCollect_(autoCollect), delayBeforeAutocollect_(delayBeforeAutocollect),
      customFadeDuration_(customFadeDuration), presentation_(std::move(presentation)) {}

Task<> SkuBundleRewardAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    if (reward_.Count() == 0 || !presentation_) {
        return Task<>::CompletedTask();
    }
    TaskCompletionSource<> closed;
    presentation_->ShowReward(reward_, headerText_, bodyText_, autoCollect_, delayBeforeAutocollect_,
                              [closed] { closed.TrySetResult(); });
    return closed.Task();
}

} // namespace Corvella::Tillora
