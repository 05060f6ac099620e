/*
 * Runs one interstitial through the feature and then hands over what follows it. InvokeAsync
 * starts the flow; if it is still running, Run awaits it and either schedules the reward action's
 * result or lets GrantReward add the bundle. The pause of the coins counter is shared static
 * state: once GrantReward has paused it, each way out has to resume it, at once on refusal or
 * exception and through CallLater on success. The listeners registered at the end pass task and
 * level completions to the feature.
 */
#include "ads/actions/AdsInterstitialAction.h"

#include "ads/AdsCoinsCounter.h"
#include "ads/rules/AdsData.h"
#include "ads/rules/AdsFeature.h"
#include "player/record/IPlayer.h"
#include "puzzle/plugins/LiveOpsMessages.h"
#include "ui/popups/shared/NonBlockingRewardAction.h"

#include "framework/app/Messenger.h"
#include "platform/tween/engine/EngineTweens.h"

#include <utility>

namespace Corvella::Tillora {

namespace {

// One override for the whole process, created on first use. While it is empty, CallLater falls
// back to its defaults.
AdsInterstitialAction::DelayedCall& CounterDelayedCall() {
    static AdsInterstitialAction::DelayedCall call;
    return call;
}

// Takes the first scheduler there is: the override, then the engine's tweens, then a direct call.
// The direct call keeps the callback from being lost, so a paused counter still resumes when no
// tweens are installed.
void CallLater(float seconds, std::function<void()> callback) {
    if (const auto& call = CounterDelayedCall()) {
        call(seconds, std::move(callback));
    } else if (Engine::EngineTweens::IsInstalled()) {
        Engine::EngineTweens::Manager().DelayedCall(seconds, std::move(callback), true);
    } else {
        callback();
    }
}

} // namespace

// Delegates with an empty bundle, for which GrantReward returns before it touches the counter.
AdsInterstitialAction::AdsInterstitialAction(std::shared_ptr<AdsFeature> feature, AdsData* window,
                                             std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                             bool ignoreCooldown)
    : AdsInterstitialAction(std::move(feature), window, std::move(placement), std::move(funnel), SkuBundle(),
                            ignoreCooldown) {}

// The placement type is copied from the window here, so it stays as it was at queueing time. The
// window itself is a raw pointer that the action does not own, and it must still be valid when
// InvokeAsync passes it to the flow.
AdsInterstitialAction::AdsInterstitialAction(std::shared_ptr<AdsFeature> feature, AdsData* window,
                                             std::shared_ptr<Placement> placement, FunnelPtr funnel, SkuBundle reward,
                                             bool ignoreCooldown)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)), window_(window),
      placementType_(window != nullptr ? window->InterstitialPlacement() : std::string()), reward_(std::move(reward)),
      ignoreCooldown_(ignoreCooldown) {}

AdsInterstitialAction::AdsInterstitialAction(std::shared_ptr<AdsFeature> feature, std::string placementType,
                                             std::shared_ptr<Placement> placement, FunnelPtr funnel,
                                             bool ignoreCooldown)
    : PlacementAction(std::move(placement), std::move(funnel)), feature_(std::move(feature)),
      placementType_(std::move(placementType)), ignoreCooldown_(ignoreCooldown) {}

void AdsInterstitialAction::SetDelayedCall(DelayedCall delayedCall) {
    CounterDelayedCall() = std::move(delayedCall);
}

Task<> AdsInterstitialAction::InvokeAsync(CancellationToken cancellationToken) {
    (void)cancellationToken;
    // The strong reference taken here moves on into Run, which keeps the feature alive until the
    // ad is over.
    std::shared_ptr<AdsFeature> feature = feature_.lock();
    if (!feature) {
        return Task<>::CompletedTask();
    }
    Task<> flow = feature->ShowInterstitialAsync(placementType_, window_, ignoreCooldown_);
    // Ended at once: refused by its check or held back by the window's frequency; nothing follows.
    if (flow.IsCompleted()) {
        return flow;
    }
    // shared_from_this requires that the action is already owned by a shared_ptr, as the
    // make_shared calls of the listeners ensure. Run is static and takes its owners by value, so
    // the coroutine frame keeps both alive across the await.
    return Run(shared_from_this(), std::move(feature), std::move(flow));
}

Task<> AdsInterstitialAction::Run(std::shared_ptr<AdsInterstitialAction> self, std::shared_ptr<AdsFeature> feature,
                                  Task<> flow) {
    co_await flow;
    // A reward action replaces the bundle: GrantReward is skipped even when the action returns
    // null.
    if (self->rewardAction_) {
        if (UiActionPtr next = self->rewardAction_()) {
            self->ScheduleNextAction(std::move(next));
        }
        co_return;
    }
    self->GrantReward(*feature);
}

void AdsInterstitialAction::GrantReward(AdsFeature& feature) {
    if (reward_.IsEmpty()) {
        return;
    }
    const std::shared_ptr<IPlayer>& player = feature.Player();
    if (!player) {
        return;
    }
    // Paused before the inventory changes. The checks that return without a resume must stay above
    // this line.
    AdsCoinsCounter::Pause();
    bool accepted = false;
    try {
        accepted = player->Inventory().Add(
            reward_, SkuTransactionContext("AppOpen", Sender, Funnel(), SkuTransactionFlags::None));
    } catch (...) {
        // The counter is released before the exception goes on to Run's task.
        AdsCoinsCounter::Resume(false);
        throw;
    }
    if (!accepted) {
        // Nothing to count up to: a counter left paused would freeze for the rest of the level.
        AdsCoinsCounter::Resume(false);
        return;
    }
    // The coins are the player's now: on the file at once, so that a kill cannot take them back.
    feature.SaveRecordNow();
    ScheduleNextAction(std::make_shared<NonBlockingRewardAction>(reward_, GetPlacement(), Funnel(), false));
    // The SKU is read now and captured by value, so the callback needs neither the action nor the
    // feature, which may both be gone 2 s later. First() has an entry to return because an empty
    // bundle left the method above.
    CallLater(CounterResumeDelaySeconds, [sku = static_cast<SkuId>(reward_.First().Sku)] {
        // Resumed before the message is sent, so that the counter is no longer paused when it is
        // asked to count up.
        AdsCoinsCounter::Resume(true);
        Messenger::Send(TriggerSkuCounterUpdateMessage(sku, Sender));
    });
}

void AdsInterstitialAction::RegisterPlacements(PlacementCollection& placements,
                                               const std::shared_ptr<AdsFeature>& feature) {
    if (!feature) {
        return;
    }
    std::weak_ptr<AdsFeature> weak = feature;
    placements["TaskCompleted"]->AddListener([weak](IUiActionQueue& queue, PlacementArgs& args) {
        const auto held = weak.lock();
        if (!held) {
            return;
        }
        // Counted ahead of the window lookup, and also for tasks that queue no ad.
        held->UpdateTaskCompleted();
        AdsData* window = nullptr;
        if (held->TryGetAdsData("TaskCompleted", window)) {
            queue.Add(std::make_shared<AdsInterstitialAction>(held, window, args.GetPlacement(), args.Funnel(), false),
                      0);
            return;
        }
        double ecpm = 0;
        double threshold = 0;
        // Evaluated left to right, so the two values are compared only after both calls have
        // succeeded. With a threshold of 5.0, an eCPM of 5.0 queues nothing and 5.1 queues the ad.
        if (held->CanShowInterstitial("TaskCompleted", ecpm) && held->TryGetTaskCompletedEcpmThreshold(threshold) &&
            ecpm > threshold) {
            queue.Add(std::make_shared<AdsInterstitialAction>(held, std::string("TaskCompleted"), args.GetPlacement(),
                                                              args.Funnel(), false),
                      0);
        }
    });
    placements["LevelCompleted"]->AddListener([weak](IUiActionQueue&, PlacementArgs&) {
        if (const auto held = weak.lock()) {
            held->UpdateLevelCompleted();
        }
    });
}

} // namespace Corvella::Tillora
