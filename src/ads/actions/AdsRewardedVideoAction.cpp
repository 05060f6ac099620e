/*
 * Shows one rewarded video along one of two paths, chosen in InvokeAsync by whether the action was
 * built with a feature. On the feature path the grant runs inside the feature's flow and leaves
 * its results in a shared record, from which the next action is scheduled once the flow has ended.
 * On the other path callbacks go to the ads interface, and the returned task completes when the
 * close callback runs.
 */
#include "ads/actions/AdsRewardedVideoAction.h"

#include "ads/rules/AdsData.h"
#include "ads/rules/AdsFeature.h"
#include "player/record/IPlayer.h"
#include "store/actions/SkuBundleRewardAction.h"

#include "framework/core/TaskCompletionSource.h"

#include <exception>
#include <utility>

namespace Corvella::Tillora {

// No reward or reward action is set here, so the grant finds an empty bundle and gives nothing. A
// null window leaves the ad placement empty.
AdsRewardedVideoAction::AdsRewardedVideoAction(std::shared_ptr<AdsFeature> feature, AdsData* window,
                                               std::shared_ptr<Placement> placement, FunnelPtr funnel)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)), window_(window),
      adPlacement_(window != nullptr ? window->RewardedVideoPlacement() : std::string()) {}

// The bundle is added to the inventory inside the flow and, if accepted, presented after it.
AdsRewardedVideoAction::AdsRewardedVideoAction(std::shared_ptr<IPlayer> player, std::shared_ptr<AdsFeature> feature,
                                               std::string placementType, std::string sender,
                                               std::shared_ptr<Placement> placement, FunnelPtr funnel, SkuBundle reward,
                                               bool skipProgressNotification)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      player_(std::move(player)), adPlacement_(std::move(placementType)), sender_(std::move(sender)),
      reward_(std::move(reward)), skipProgressNotification_(skipProgressNotification) {}

// Passes a null skip action, so a video that ends without its reward schedules nothing.
AdsRewardedVideoAction::AdsRewardedVideoAction(std::shared_ptr<IPlayer> player, std::shared_ptr<AdsFeature> feature,
                                               std::string placementType, std::string sender,
                                               std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                               NextAction rewardAction, bool skipProgressNotification)
    : AdsRewardedVideoAction(std::move(player), std::move(feature), std::move(placementType), std::move(sender),
                             std::move(placement), std::move(funnel), std::move(rewardAction), nullptr,
                             skipProgressNotification) {}

// The bundle stays empty: the reward action decides what follows a rewarded video, the skip action
// what follows an unrewarded one.
AdsRewardedVideoAction::AdsRewardedVideoAction(std::shared_ptr<IPlayer> player, std::shared_ptr<AdsFeature> feature,
                                               std::string placementType, std::string sender,
                                               std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                               NextAction rewardAction, NextAction skipAction,
                                               bool skipProgressNotification)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      player_(std::move(player)), adPlacement_(std::move(placementType)), sender_(std::move(sender)),
      rewardAction_(std::move(rewardAction)), skipAction_(std::move(skipAction)),
      skipProgressNotification_(skipProgressNotification) {}

// Leaves feature_ null, which is what sends InvokeAsync to RunSeamFlow. The reward is a callback
// here, not a bundle.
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
    if (feature_) {
        return RunFeatureFlow(shared_from_this());
    }
    return RunSeamFlow();
}

// Static with the owner passed by value, so the coroutine frame keeps the action alive across the
// await even if the queue drops it.
Task<> AdsRewardedVideoAction::RunFeatureFlow(std::shared_ptr<AdsRewardedVideoAction> self) {
    // What the grant inside the flow leaves for after it; shared, as the flow holds the grant.
    struct Granted {
        UiActionPtr next;
        bool accepted = false;
        std::exception_ptr error;
    };
    auto granted = std::make_shared<Granted>();
    // A grant that fails fails the flow's guarded part too, so that the video is not counted as paid.
    std::function<void()> grant = [self, granted] {
        try {
            // A reward action takes the place of the bundle: the early return keeps the bundle
            // from being added as well, and accepted stays false.
            if (self->rewardAction_) {
                granted->next = self->rewardAction_();
                return;
            }
            if (self->reward_.IsEmpty()) {
                return;
            }
            // The player given at construction goes before the feature's. With neither, accepted
            // stays false and nothing is presented.
            const std::shared_ptr<IPlayer> player = self->player_ ? self->player_ : self->feature_->Player();
            if (player) {
                granted->accepted = player->Inventory().Add(
                    self->reward_,
                    SkuTransactionContext("RewardedVideo", self->sender_, self->Funnel(), SkuTransactionFlags::None));
            }
        } catch (...) {
            // Stored as well as rethrown: the throw fails the flow, and the stored copy shows the
            // failure after the await even if the flow ends without passing it on.
            granted->error = std::current_exception();
            throw;
        }
    };
    bool rewarded = false;
    std::exception_ptr error;
    try {
        rewarded = co_await self->feature_->ShowRewardedVideoAsync(self->adPlacement_, self->window_, std::move(grant));
    } catch (...) {
        // Only kept here, so that a failed flow and a failed grant share the one error path below.
        error = std::current_exception();
    }
    // The flow's own exception goes first; the grant's is used when the flow ended normally.
    if (!error) {
        error = granted->error;
    }
    if (error) {
        // Emptying the member before the call means the step cannot run a second time. It hears
        // false before the error goes on to the caller.
        if (const auto closed = std::exchange(self->closedStep_, nullptr)) {
            closed(false);
        }
        std::rethrow_exception(error);
    }
    // An action from the grant goes before the bundle's presentation. A bundle that was refused
    // schedules nothing, even though the video was rewarded.
    if (rewarded) {
        if (granted->next) {
            self->ScheduleNextAction(std::move(granted->next));
        } else if (granted->accepted) {
            self->ScheduleNextAction(std::make_shared<Presentation::SkuBundleRewardAction>(
                self->reward_, self->GetPlacement(), self->Funnel(), std::string(), std::string(), false, 0.0f, 0.0f));
        }
    } else if (self->skipAction_) {
        if (UiActionPtr next = self->skipAction_()) {
            self->ScheduleNextAction(std::move(next));
        }
    }
    if (const auto closed = std::exchange(self->closedStep_, nullptr)) {
        closed(rewarded);
    }
}

Task<> AdsRewardedVideoAction::RunSeamFlow() {
    // Code awaiting the task does not run inside the ad callback that completes it.
    TaskCompletionSource<> ended(TaskCreationOptions::RunContinuationsAsynchronously);
    // The video may end after the queue has dropped the action: the steps travel with the callbacks.
    auto finished = std::make_shared<bool>(false);
    auto close = [ended, finished, closedStep = closedStep_](bool watched) {
        // The first close wins: after close(true), a later close(false) does nothing. The flag is
        // set before the step runs, so a close made from within the step returns at once too.
        if (std::exchange(*finished, true)) {
            return;
        }
        if (closedStep) {
            closedStep(watched);
        }
        // Completed after the step, so whoever awaits the task finds the step's work done.
        ended.TrySetResult();
    };
    // Without an ads interface the step still hears false and the task is completed before it is
    // returned, so the caller does not wait for a video that never starts.
    if (!ads_) {
        close(false);
        return ended.Task();
    }
    ads_->ShowRewardedVideo(
        adPlacement_, sender_, Funnel(),
        [rewardStep = rewardStep_, finished] {
            // The reward counts only before the close: one that arrives after it is dropped, as
            // the closed step has already reported the result.
            if (!*finished && rewardStep) {
                rewardStep();
            }
        },
        close);
    return ended.Task();
}

} // namespace Corvella::Tillora
