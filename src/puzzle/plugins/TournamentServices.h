#pragma once

// What the level plugins use of the solo and team tournaments.

#include "puzzle/plugins/FeatureServices.h"

#include "framework/app/Message.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>

namespace Corvella::Tillora {

class ITournament {
public:
    virtual ~ITournament() = default;
    virtual bool IsActive() const = 0;
    virtual IFeatureTransactionManager& Transactions() = 0;
    // With a tag the count goes into that tag's open transaction (nothing when none is open).
    virtual void AddScore(const std::string& tag, std::int32_t count, std::shared_ptr<const Funnel> funnel) = 0;
};

// The solo tournaments.
class ITournamentsFeature {
public:
    virtual ~ITournamentsFeature() = default;
    virtual bool TryGetTournament(std::shared_ptr<ITournament>& tournament) const = 0;
    virtual bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>& campaign) const = 0;
    virtual bool IsPaused() const = 0;
    virtual std::shared_ptr<Logging::ILogger> Logger() const = 0;
};

// The tournaments of the player's team.
class ITeamsTournamentsFeature {
public:
    virtual ~ITeamsTournamentsFeature() = default;
    virtual bool TryGetTournament(std::shared_ptr<ITournament>& tournament) const = 0;
    // The team feature's own current campaign (its "spw" sets the team trophies per word).
    virtual bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>& campaign) const = 0;
    virtual bool IsPaused() const = 0;
};

// Score reached a tournament from a level: what the level rush counts as the level's trophies.
// "TournamentProgressChangedMessage(ScoreAdded=<n>)".
class TournamentProgressChangedMessage : public Message {
public:
    explicit TournamentProgressChangedMessage(std::int32_t scoreAdded,
                                              std::shared_ptr<const Corvella::Funnel> funnel = nullptr)
        : Message(std::move(funnel)), scoreAdded_(scoreAdded) {}
    std::int32_t ScoreAdded() const noexcept { return scoreAdded_; }
    std::string ToString() const override {
        return "TournamentProgressChangedMessage(ScoreAdded=" + std::to_string(scoreAdded_) + ")";
    }

private:
    std::int32_t scoreAdded_;
};

} // namespace Corvella::Tillora
