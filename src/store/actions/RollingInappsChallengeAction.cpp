#include "store/actions/RollingInappsChallengeAction.h"

#include "account/InAppMessageAction.h"
#include "framework/logging/NullLogger.h"
#include "promotions/features/IRollingInappsChallengeFeature.h"

#include <utility>
#include <vector>

namespace Corvella::Tillora {

namespace {

// The challenge's messages never let the player close them before their call to action.
constexpr bool AllowClosure = false;

struct ChallengeListeners {
    std::weak_ptr<IRollingInappsChallengeFeature> feature;
    std::shared_ptr<InAppMessageAction> inApps;
    std::shared_ptr<Logging::ILogger> logger;

    RollingInappsChallengeAction::Messages MessagesNow() const { return {inApps, logger}; }
};

} // namespace

bool RollingInappsChallengeAction::Messages::Run(std::int32_t inAppId, const FunnelPtr& funnel) const {
    if (inApps && inApps->CreateAndRun(inAppId, funnel, AllowClosure)) {
        return true;
    }
    if (logger) {
        logger->LogWarning("[RollingInnapsChallenge] In-app with id {Id} not found or not active", inAppId);
    }
    return false;
}

void RollingInappsChallengeAction::CountProgress(IRollingInappsChallengeFeature& feature, RollingInappItemType type,
                                                 PlacementArgs& args, const Messages& messages) {
    std::vector<std::int32_t> inAppIds;
    if (!feature.TryGetProgressInapps(type, inAppIds)) {
        return;
    }
    for (const std::int32_t inAppId : inAppIds) {
        messages.Run(inAppId, args.Funnel());
    }
}

void RollingInappsChallengeAction::ShowCampaignInapps(IRollingInappsChallengeFeature* feature, PlacementArgs* args,
                                                      const Messages& messages) {
    if (feature == nullptr || args == nullptr) {
        return;
    }
    // Each flag is set, and the challenge's state saved, before its message runs: a message that starts at once
    // (or a kill right after) never finds its campaign still unmarked, so none shows twice.
    for (const std::shared_ptr<IRollingInappsChallengeCampaign>& campaign : feature->GetValidCampaigns()) {
        if (!feature->IsCampaignStarted(campaign.get())) {
            feature->SetCampaignStarted(campaign.get());
            messages.Run(feature->GetStartInappId(campaign.get()), args->Funnel());
        }
        if (!feature->IsCampaignActive(*campaign) && !feature->IsRewardShowed(campaign.get())) {
            const std::int32_t closing = campaign->IsCompleted() ? feature->GetRewardInappId(campaign.get())
                                                                 : feature->GetEndInappId(campaign.get());
            feature->SetCampaignRewardShowed(campaign.get());
            messages.Run(closing, args->Funnel());
        }
    }
}

void RollingInappsChallengeAction::RegisterPlacements(FirstRun firstRun, PlacementCollection& placements,
                                                      const std::shared_ptr<IRollingInappsChallengeFeature>& feature,
                                                      const std::shared_ptr<InAppMessageAction>& inApps,
                                                      std::shared_ptr<Logging::ILogger> logger) {
    const ChallengeListeners listeners{feature, inApps, logger ? std::move(logger) : Logging::NullLogger::Instance()};

    placements["AppLoaded"]->AddListener(
        [listeners, firstRun = std::move(firstRun)](IUiActionQueue&, PlacementArgs& args) {
            const auto challenge = listeners.feature.lock();
            if (challenge && !(firstRun && firstRun()) && challenge->IsInitializedAndEnabled()) {
                ShowCampaignInapps(challenge.get(), &args, listeners.MessagesNow());
            }
        });
    const auto counting = [&placements, &listeners](const char* placementId, RollingInappItemType type) {
        placements[placementId]->AddListener([listeners, type](IUiActionQueue&, PlacementArgs& args) {
            if (const auto challenge = listeners.feature.lock()) {
                CountProgress(*challenge, type, args, listeners.MessagesNow());
            }
        });
    };
    counting("LevelCompleted", RollingInappItemType::LevelCompleted);
    counting("BoosterUsed", RollingInappItemType::BoosterUsed);
    // Only a premium choice counts.
    placements["ChoiceSelected"]->AddListener([listeners](IUiActionQueue&, PlacementArgs& args) {
        if (const auto challenge = listeners.feature.lock(); challenge && args.BoolParam()) {
            CountProgress(*challenge, RollingInappItemType::PremiumChoiceSelected, args, listeners.MessagesNow());
        }
    });
    counting("QuestLevelCollected", RollingInappItemType::QuestMilestoneCompleted);
    counting("GaeBarCollected", RollingInappItemType::GaeMilestoneCompleted);
    // Once per card received.
    placements["StampCardReceived"]->AddListener([listeners](IUiActionQueue&, PlacementArgs& args) {
        const auto challenge = listeners.feature.lock();
        for (std::int32_t card = 0; challenge && card < args.IntParam(); ++card) {
            CountProgress(*challenge, RollingInappItemType::StampCardReceived, args, listeners.MessagesNow());
        }
    });
    counting("DesignPointsMilestoneReached", RollingInappItemType::DesignPointsReceived);
    counting("RewardedAdsCompleted", RollingInappItemType::RewardedVideosWatched);
    placements["BackToLobby"]->AddListener([listeners](IUiActionQueue&, PlacementArgs& args) {
        if (const auto challenge = listeners.feature.lock()) {
            challenge->SelectNewCampaigns();
            ShowCampaignInapps(challenge.get(), &args, listeners.MessagesNow());
        }
    });
}

} // namespace Corvella::Tillora
