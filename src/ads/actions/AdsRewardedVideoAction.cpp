#include "ads/actions/AdsRewardedVideoAction.h"

#include "framework/core/TaskCompletionSource.h"

#include <utility>

namespace Corvella::Tillora {

AdsRewardedVideoAction::AdsRewardedVideoAction(std::shared_ptr<IRewardedVideoAds> ads, std::string adPlacement,
                                               std::string sender, std::shared_ptr<Placement> placement,
                                               FunnelPtr funnel, std::function<void()> rewardStep,
                                               bool skipProgressNotification,
                                               std::function<void(bool watched)> closedStep)
    : PlacementAction(std::move(placement), std::move(funnel)), ads_(std::move(ads)),
      adPlacement_(std::move(adPlacement)), sender_(std::move(sender)), rewardStep_(std::move(rewardStep)),
      skipProgressNotification_(skipProgressNotification), closedStep_(std::move(closedStep)) {}

Task<> AdsRewardedVideoAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    TaskCompletionSource<> ended(TaskCreationOptions::RunContinuationsAsynchronously);
    // The video may end after the queue has dropped the action: the steps travel with the callbacks.
    auto finished = std::make_shared<bool>(false);
    auto close = [ended, finished, closedStep = closedStep_](bool watched) {
        if (std::exchange(*finished, true)) {
            return;
        }
        if (closedStep) {
            closedStep(watched);
        }
        ended.TrySetResult();
    };
    if (!ads_) {
        close(false);
        return ended.Task();
    }
    ads_->ShowRewardedVideo(
        adPlacement_, sender_, Funnel(),
        [rewardStep = rewardStep_, finished] {
            if (!*finished && rewardStep) {
                rewardStep();
            }
        },
        close);
    return ended.Task();
}

} // namespace Corvella::Tillora
