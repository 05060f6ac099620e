#pragma once

// The live-operations features a level's plugins look up, in the form they take while the game runs without
// them: no quest, no tournament, no VIP subscription, no tile style, and a device that is online.
// The application registers them until the real features are composed.

#include "puzzle/plugins/FeatureServices.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/TournamentServices.h"

#include <memory>
#include <string>

namespace Corvella::App {

class DormantSeasonalQuestFeature final : public Tillora::ISeasonalQuestFeature {
public:
    bool TryGetCollectedItemsCount(std::int32_t& count) const override {
        count = 0;
        return false;
    }
    bool IsInitializedAndEnabled() const override { return false; }
    bool IsPaused() const override { return false; }
    std::shared_ptr<Tillora::ISeasonalQuest> CurrentQuest() const override { return nullptr; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return nullptr; }
};

class DormantVipBenefitsFeature final : public Tillora::IVipBenefitsFeature {
public:
    bool HasActiveVipSubscription() const override { return false; }
};

class DormantTileFeature final : public Tillora::ITileFeature {
public:
    bool IsInitializedAndEnabled() const override { return false; }
    std::int32_t SelectedTileId() const override { return 0; }
};

class DormantTournamentsFeature final : public Tillora::ITournamentsFeature, public Tillora::ITeamsTournamentsFeature {
public:
    explicit DormantTournamentsFeature(std::shared_ptr<Logging::ILogger> logger) : logger_(std::move(logger)) {}
    bool TryGetTournament(std::shared_ptr<Tillora::ITournament>& tournament) const override {
        tournament.reset();
        return false;
    }
    bool TryGetCampaign(std::shared_ptr<Tillora::IFeatureCampaign>& campaign) const override {
        campaign.reset();
        return false;
    }
    bool IsPaused() const override { return false; }
    std::shared_ptr<Logging::ILogger> Logger() const override { return logger_; }

private:
    std::shared_ptr<Logging::ILogger> logger_;
};

class OnlineNetworkReachability final : public Tillora::INetworkReachability {
public:
    bool IsInternetReachable() const override { return true; }
};

} // namespace Corvella::App
