#pragma once

// What the challenge center's feature does when its campaign reports: the messages on the messenger, the
// analytics events (through the adapter, when there is one), the rewards added to the player's inventory with
// the challenge center's bonus type, and the saved state marked dirty. Each notice is guarded: an error is logged
// and the state flags still change. The feature's switches, funnels and state flags are given as functions.
// Also the choice of the campaigns a player may get: the default ones on the first day after install, the others
// afterwards. Main thread only.

#include "challenges/center/ChallengeCenterAnalytics.h"
#include "challenges/center/ChallengeCenterCampaign.h"

#include "framework/app/IMessenger.h"
#include "framework/logging/ILogger.h"
#include "player/record/IPlayerInventory.h"

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct ChallengeCenterEventsSources {
    std::shared_ptr<IMessenger> Messenger;
    std::shared_ptr<IChallengeCenterAnalytics> Analytics;
    std::shared_ptr<Logging::ILogger> Logger;
    // The player's inventory; none: no reward can be granted.
    std::function<IPlayerInventory*()> Inventory;
    std::function<bool()> Enabled;
    std::function<bool()> Paused;
    std::function<std::shared_ptr<const Corvella::Funnel>(const std::string& source)> Funnel;
    // The feature's state changed: dirty (to save), and with `changed` its listeners told.
    std::function<void(bool changed)> StateChanged;
    // Holds the player record's change notices while the result lives (empty, or none: nothing is held).
    std::function<std::shared_ptr<void>()> HoldPlayerChanges;
};

class ChallengeCenterEvents final : public IChallengeCenterCampaignOwner {
public:
    explicit ChallengeCenterEvents(ChallengeCenterEventsSources sources) : sources_(std::move(sources)) {}

    bool IsFeatureEnabled() const override { return sources_.Enabled && sources_.Enabled(); }
    bool IsFeaturePaused() const override { return sources_.Paused && sources_.Paused(); }
    std::shared_ptr<void> HoldPlayerChanges() override {
        return sources_.HoldPlayerChanges ? sources_.HoldPlayerChanges() : nullptr;
    }
    FunnelPtr CreateFunnel(const std::string& source) const override;
    void OnChallengeActivated(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                              const FunnelPtr& funnel) override;
    void OnChallengeProgressChanged(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                                    const FunnelPtr& funnel) override;
    void OnChallengeCompleted(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                              const FunnelPtr& funnel) override;
    void OnChallengeSkipped(ChallengeCenterCampaign& campaign, ChallengeRef challenge,
                            const FunnelPtr& funnel) override;
    void OnDailyChallengesReset(ChallengeCenterCampaign& campaign) override;
    void OnChallengeRewardCollected(ChallengeCenterCampaign& campaign, ChallengeRef challenge, const SkuBundle& reward,
                                    const FunnelPtr& funnel) override;
    bool GrantReward(const SkuBundle& reward, const std::string& sender, const FunnelPtr& funnel) override;
    void MarkStateDirty(bool changed) override;
    bool HasNonDefaultCampaigns() const override { return hasNonDefaultCampaigns_; }

    // The campaigns a player `sinceInstall` after the install may get: the default ones within the first day,
    // the others afterwards (and whether there are any, kept for the restore's keep-or-drop rule).
    std::vector<const ChallengeCenterCampaignDto*>
    FilterCampaigns(const std::vector<ChallengeCenterCampaignDto>& campaigns, std::chrono::nanoseconds sinceInstall);
    // The same rule over built campaigns, in their order.
    std::vector<std::shared_ptr<ChallengeCenterCampaign>>
    FilterCampaigns(const std::vector<std::shared_ptr<ChallengeCenterCampaign>>& campaigns,
                    std::chrono::nanoseconds sinceInstall);

    // The analytics views of a challenge and its campaign.
    static ChallengeAnalyticsView ViewOf(const Features::ChallengeCenterChallenge& challenge);
    static ChallengeCampaignAnalyticsView ViewOf(const ChallengeCenterCampaign& campaign);

private:
    template <typename TCall> void Guard(const char* name, TCall call) const;
    template <typename TOut, typename TIn, typename TIsDefault>
    std::vector<TOut> Filter(const std::vector<TIn>& campaigns, std::chrono::nanoseconds sinceInstall,
                             TIsDefault isDefault);

    ChallengeCenterEventsSources sources_;
    bool hasNonDefaultCampaigns_ = false;
};

} // namespace Corvella::Tillora
