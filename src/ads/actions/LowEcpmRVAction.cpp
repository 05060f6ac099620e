#include "ads/actions/LowEcpmRVAction.h"

#include "framework/core/TaskCompletionSource.h"

#include <utility>

namespace Corvella::Tillora {

LowEcpmRVAction::LowEcpmRVAction(std::shared_ptr<LowEcpmRVFeature> feature, std::string placementType,
                                 std::string sender, std::shared_ptr<Placement> placement, double ecpm,
                                 FunnelPtr funnel, std::function<void()> rewardStep, std::function<void()> skipStep,
                                 std::function<void(bool rewarded)> closedStep)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      placementType_(std::move(placementType)), sender_(std::move(sender)), ecpm_(ecpm),
      rewardStep_(std::move(rewardStep)), skipStep_(std::move(skipStep)), closedStep_(std::move(closedStep)) {}

bool LowEcpmRVAction::CampaignTakes(const LowEcpmRVFeature* feature, double ecpm) {
    std::shared_ptr<const LowEcpmRVCampaign> campaign;
    return feature != nullptr && feature->TryGetCampaign(campaign) && campaign != nullptr && campaign->ecpm() >= ecpm &&
           campaign->IsReadyToPresent();
}

Task<> LowEcpmRVAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    TaskCompletionSource<> ended(TaskCreationOptions::RunContinuationsAsynchronously);
    auto finished = std::make_shared<bool>(false);
    auto end = [ended, finished, closedStep = closedStep_](const std::function<void()>& step, bool rewarded) {
        if (std::exchange(*finished, true)) {
            return;
        }
        if (step) {
            step();
        }
        if (closedStep) {
            closedStep(rewarded);
        }
        ended.TrySetResult();
    };
    if (!feature_) {
        end(skipStep_, false);
        return ended.Task();
    }
    feature_->Present(
        placementType_, sender_, ecpm_, Funnel(), [end, step = rewardStep_] { end(step, true); },
        [end, step = skipStep_] { end(step, false); });
    return ended.Task();
}

} // namespace Corvella::Tillora
