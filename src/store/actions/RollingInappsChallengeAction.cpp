/*
 * Turns game events into queued in-app messages for the rolling in-app challenge.
 * RegisterPlacements adds listeners that lock the challenge on each event, then call CountProgress
 * for a step of progress or ShowCampaignInapps for campaign start and closing messages. Both go
 * through Messages::Queue, which adds a step to the placement's queue; when its turn comes, the
 * step waits out a running story, runs the message and logs one that did not run.
 */
#include "store/actions/RollingInappsChallengeAction.h"

#include "account/InAppMessageAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/NullLogger.h"
#include "placements/PlacementAction.h"
#include "promotions/features/IRollingInappsChallengeFeature.h"

#include <utility>
#include <vector>

namespace Corvella::Tillora {

namespace {

// The challenge's messages never let the player close them before their call to action.
constexpr bool AllowClosure = false;

// Copied into each listener. The challenge is held weakly, so the placements do not keep it alive
// and a listener does nothing once it is gone; the message runner and logger are shared and stay
// alive with the listeners.
struct ChallengeListeners {
    std::weak_ptr<IRollingInappsChallengeFeature> feature;
    std::shared_ptr<InAppMessageAction> inApps;
    std::shared_ptr<Logging::ILogger> logger;
    RollingInappsChallengeAction::StoryRunning storyRunning;

    RollingInappsChallengeAction::Messages MessagesNow() const { return {inApps, logger, storyRunning}; }
};

// One message as a step of the placement's queue: the queue holds it until its task has ended.
class RollingInappsChallengeMessageStep final : public PlacementAction {
public:
    RollingInappsChallengeMessageStep(std::int32_t inAppId, RollingInappsChallengeAction::Messages messages,
                                      std::shared_ptr<Placement> placement, FunnelPtr funnel)
        : PlacementAction(std::move(placement), std::move(funnel)), inAppId_(inAppId), messages_(std::move(messages)) {}

    Task<> InvokeAsync(CancellationToken cancellationToken) override {
        return RunToItsClose(inAppId_, messages_, Funnel(), std::move(cancellationToken));
    }

private:
    // A static coroutine taking its arguments by value: they live in the coroutine's own frame, so
    // the code after a co_await does not reach back into the step object.
    static Task<> RunToItsClose(std::int32_t inAppId, RollingInappsChallengeAction::Messages messages, FunnelPtr funnel,
                                CancellationToken cancellationToken) {
        // A queue cancelled before this step's turn (the player sent straight into a level at the start) shows
        // nothing more: the message would hold the way into the level.
        cancellationToken.ThrowIfCancellationRequested();
        // Over a story the message would stand in its way (and the story's own taps would land on the message).
        while (messages.storyRunning && messages.storyRunning()) {
            // The story is asked again after each wait: one that ends 1.2 s after the first look
            // is noticed at the fourth look, about 1.5 s in.
            co_await Task<>::Delay(RollingInappsChallengeAction::StoryWait, cancellationToken);
        }
        // Stays false both without a message runner and when RunAsync reports that the message did
        // not run, so both cases end in the same warning and the step finishes normally.
        bool ran = false;
        if (messages.inApps) {
            ran = co_await messages.inApps->RunAsync(inAppId, std::move(funnel), AllowClosure, cancellationToken);
        }
        if (!ran && messages.logger) {
            messages.logger->LogWarning("[RollingInnapsChallenge] In-app with id {Id} not found or not active",
                                        inAppId);
        }
    }

    std::int32_t inAppId_;
    RollingInappsChallengeAction::Messages messages_;
};

} // namespace

void RollingInappsChallengeAction::Messages::Queue(std::int32_t inAppId, IUiActionQueue& queue, PlacementArgs& args,
                                                   std::int32_t priority) const {
    // The step gets its own copy of these Messages, since the listeners pass a temporary that is
    // gone before the step's turn.
    queue.Add(std::make_shared<RollingInappsChallengeMessageStep>(inAppId, *this, args.GetPlacement(), args.Funnel()),
              priority);
}

void RollingInappsChallengeAction::CountProgress(IRollingInappsChallengeFeature& feature, RollingInappItemType type,
                                                 IUiActionQueue& queue, PlacementArgs& args, const Messages& messages) {
    std::vector<std::int32_t> inAppIds;
    // This call is also what tells the challenge of the event, though its name reads like a plain
    // query, so it must run exactly once per event.
    if (!feature.TryGetProgressInapps(type, inAppIds)) {
        return;
    }
    for (const std::int32_t inAppId : inAppIds) {
        messages.Queue(inAppId, queue, args, ProgressPriority);
    }
}

void RollingInappsChallengeAction::ShowCampaignInapps(IRollingInappsChallengeFeature* feature, IUiActionQueue& queue,
                                                      PlacementArgs* args, const Messages& messages) {
    if (feature == nullptr || args == nullptr) {
        return;
    }
    // Each flag is set, and the challenge's state saved, as its message is queued: a message that shows later (or a
    // kill before it shows) never finds its campaign still unmarked, so none shows twice.
    for (const std::shared_ptr<IRollingInappsChallengeCampaign>& campaign : feature->GetValidCampaigns()) {
        if (!feature->IsCampaignStarted(campaign.get())) {
            feature->SetCampaignStarted(campaign.get());
            messages.Queue(feature->GetStartInappId(campaign.get()), queue, *args, CampaignPriority);
        }
        // Not an else of the check above: a campaign not yet started but already over queues its
        // start message first and its closing one after it in the same pass. With both flags set,
        // a later pass queues neither.
        if (!feature->IsCampaignActive(*campaign) && !feature->IsRewardShowed(campaign.get())) {
            const std::int32_t closing = campaign->IsCompleted() ? feature->GetRewardInappId(campaign.get())
                                                                 : feature->GetEndInappId(campaign.get());
            feature->SetCampaignRewardShowed(campaign.get());
            messages.Queue(closing, queue, *args, CampaignPriority);
        }
    }
}

void RollingInappsChallengeAction::RegisterPlacements(FirstRun firstRun, PlacementCollection& placements,
                                                      const std::shared_ptr<IRollingInappsChallengeFeature>& feature,
                                                      const std::shared_ptr<InAppMessageAction>& inApps,
                                                      std::shared_ptr<Logging::ILogger> logger,
                                                      StoryRunning storyRunning) {
    const ChallengeListeners listeners{feature, inApps, logger ? std::move(logger) : Logging::NullLogger::Instance(),
                                       std::move(storyRunning)};

    placements["AppLoaded"]->AddListener(
        [listeners, firstRun = std::move(firstRun)](IUiActionQueue& queue, PlacementArgs& args) {
            // An empty firstRun counts as not the first run. The lock keeps the challenge alive
            // until the listener returns.
            const auto challenge = listeners.feature.lock();
            if (challenge && !(firstRun && firstRun()) && challenge->IsInitializedAndEnabled()) {
                ShowCampaignInapps(challenge.get(), queue, &args, listeners.MessagesNow());
            }
        });
    // Captures by reference because it is used only inside this function, while the listener it
    // adds copies `listeners` and `type`, which it needs after this function has returned.
    const auto counting = [&placements, &listeners](const char* placementId, RollingInappItemType type) {
        placements[placementId]->AddListener([listeners, type](IUiActionQueue& queue, PlacementArgs& args) {
            if (const auto challenge = listeners.feature.lock()) {
                CountProgress(*challenge, type, queue, args, listeners.MessagesNow());
            }
        });
    };
    counting("LevelCompleted", RollingInappItemType::LevelCompleted);
    counting("BoosterUsed", RollingInappItemType::BoosterUsed);
    // Only a premium choice counts.
    placements["ChoiceSelected"]->AddListener([listeners](IUiActionQueue& queue, PlacementArgs& args) {
        if (const auto challenge = listeners.feature.lock(); challenge && args.BoolParam()) {
            CountProgress(*challenge, RollingInappItemType::PremiumChoiceSelected, queue, args,
                          listeners.MessagesNow());
        }
    });
    counting("QuestLevelCollected", RollingInappItemType::QuestMilestoneCompleted);
    counting("GaeBarCollected", RollingInappItemType::GaeMilestoneCompleted);
    // Once per card received.
    placements["StampCardReceived"]->AddListener([listeners](IUiActionQueue& queue, PlacementArgs& args) {
        // Locked once for all cards. An IntParam of 3 calls CountProgress three times; 0 or less,
        // or no challenge, calls it not at all.
        const auto challenge = listeners.feature.lock();
        for (std::int32_t card = 0; challenge && card < args.IntParam(); ++card) {
            CountProgress(*challenge, RollingInappItemType::StampCardReceived, queue, args, listeners.MessagesNow());
        }
    });
    counting("DesignPointsMilestoneReached", RollingInappItemType::DesignPointsReceived);
    counting("RewardedAdsCompleted", RollingInappItemType::RewardedVideosWatched);
    placements["BackToLobby"]->AddListener([listeners](IUiActionQueue& queue, PlacementArgs& args) {
        if (const auto challenge = listeners.feature.lock()) {
            // Selection comes first so that a campaign chosen on this return can queue its start
            // message in the same pass. Unlike AppLoaded, this listener does not ask about the
            // first run.
            challenge->SelectNewCampaigns();
            ShowCampaignInapps(challenge.get(), queue, &args, listeners.MessagesNow());
        }
    });
}

} // namespace Corvella::Tillora
