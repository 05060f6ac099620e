#pragma once

// The challenge center: a framework feature with one active campaign among those of its configuration
// ("ChallengeCenter": the data set and the saved state's key; no downloadable content). The default campaigns are
// offered within the first day after install, the others afterwards. Once enabled with an active campaign, its daily
// and general lists are selected. The campaign's reports reach the messenger, the analytics adapter and the player's
// inventory through ChallengeCenterEvents.
//
// Every change of the campaign's state is written into the player's feature states at once (not on the feature's
// next pass), so that the save that follows it holds it. Rewards happen exactly once, also across a kill: with the
// player record's change notices held, the grant goes to the player's inventory; only when the inventory took it is
// the challenge marked collected, taken off its list and the state written; then the record announces one change,
// before anyone is told of the reward, so that any save of the player holds the grant and the collected flag
// together, or neither (the challenge then still waits to be collected).
//
//   auto feature = Features::AbstractFeature::Create<ChallengeCenterFeature>(context, factory, analytics, services);
//   ChallengeCenterFeature::CampaignPtr campaign;
//   if (feature->TryGetCampaign(campaign)) { campaign->RefreshDailyChallenges(); }
//
// Main thread only.

#include "challenges/center/ChallengeCenterCampaign.h"
#include "challenges/center/ChallengeCenterEvents.h"
#include "challenges/center/ChallengeCenterFactory.h"

#include "features/config/schema/ChallengeCenterSchema.h"
#include "features/framework/CampaignFeature.h"

#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace Corvella::Tillora {

class IChallengeCenterAnalytics;

struct ChallengeCenterFeatureServices {
    // The one random source of the campaigns' weighted draws (none: one of a fixed seed per campaign).
    std::shared_ptr<IRandom> Random;
    // The device's offset from UTC at an instant (empty: UTC); a skip lasts until the next local midnight.
    std::function<std::chrono::seconds(UtcTime)> LocalOffset;
};

class ChallengeCenterFeature final
    : public Features::SingleCampaignFeature<ChallengeCenterConfig, ChallengeCenterState, ChallengeCenterCampaign,
                                             ChallengeCenterCampaignDto, ChallengeCenterCampaignState> {
public:
    static constexpr const char* Key = "ChallengeCenter";

    // ArgumentNullException "challengeFactory" without a factory; the analytics are optional.
    ChallengeCenterFeature(std::shared_ptr<Features::IFeatureContext> context,
                           std::shared_ptr<const ChallengeCenterFactory> challengeFactory,
                           std::shared_ptr<IChallengeCenterAnalytics> analytics,
                           ChallengeCenterFeatureServices services = {});
    ~ChallengeCenterFeature() override;

    const std::shared_ptr<const ChallengeCenterFactory>& ChallengeFactory() const noexcept { return factory_; }
    const std::shared_ptr<IChallengeCenterAnalytics>& AnalyticsAdapter() const noexcept { return analytics_; }
    bool HasNonDefaultCampaigns() const { return events_->HasNonDefaultCampaigns(); }

    // The screens' calls: they only mark the state to be saved.
    void ChallengeProgressViewed() { SetDirty(); }
    void ChallengeExpired() { SetDirty(); }

protected:
    void OnEnable() override;
    std::shared_ptr<ChallengeCenterState> GetSerializableState() override;
    std::vector<CampaignPtr> FilterCampaigns(UtcTime time) override;
    void OnCampaignStarted(ChallengeCenterCampaign& campaign) override;
    void OnCampaignCompleted(ChallengeCenterCampaign& campaign) override;
    std::shared_ptr<ChallengeCenterCampaign> CreateCampaign(const ChallengeCenterCampaignDto& record) override;
    std::optional<ChallengeCenterCampaignState> TryDeserializeCampaign(const ChallengeCenterState& state) override;

private:
    ChallengeCenterEventsSources EventsSources();
    void StateChanged(bool changed);
    // The state text into the player's feature states at once.
    void WriteState();
    std::chrono::nanoseconds SinceInstall(UtcTime time) const;

    std::shared_ptr<const ChallengeCenterFactory> factory_;
    std::shared_ptr<IChallengeCenterAnalytics> analytics_;
    ChallengeCenterFeatureServices services_;
    std::unique_ptr<ChallengeCenterEvents> events_;
};

} // namespace Corvella::Tillora
