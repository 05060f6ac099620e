/*
 * Gives callers typed tournament, leaderboard and profile features that can be built, held and
 * queried without a server. Each feature passes its context to DormantFrameworkFeature, which
 * supplies the shared state such as the pause flag, and stores its service or backend without
 * calling it. The two tournament features also implement the puzzle side's interfaces, where each
 * lookup clears the caller's pointer and returns false. Callers therefore follow their ordinary
 * "no tournament" path and need no special case.
 */
#pragma once

// Tournaments, the tournaments of teams, the leaderboards and the player's profile while the game has no
// tournament server: each REST service keeps its address and is never called, and each feature never runs a
// campaign (see DormantFeature). The two rolling-banner offers follow their tournament feature.

#include "features/framework/product/DormantFeature.h"
#include "teams/TeamsFeature.h"

#include "puzzle/plugins/TournamentServices.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

// What every tournament-side REST service is built with: the address it would call.
struct RestServiceOptions {
    std::string ServiceUrl;
};

// A REST service of the tournament side that keeps its address and is never called.
class RestServiceStandIn {
public:
    explicit RestServiceStandIn(RestServiceOptions options) : options_(std::move(options)) {}
    // Virtual, so that a service held through this base is destroyed as its real type.
    virtual ~RestServiceStandIn() = default;
    // Returns a reference into the service, valid only as long as the service lives.
    const std::string& ServiceUrl() const noexcept { return options_.ServiceUrl; }

private:
    RestServiceOptions options_;
};

// Adds the default player name and the avatar bounds to the address. The values are handed back
// exactly as given: built with 1 and 20, MinAvatar is 1 and MaxAvatar is 20.
class RestTournamentService final : public RestServiceStandIn {
public:
    RestTournamentService(RestServiceOptions options, std::string defaultName, std::int32_t minAvatar,
                          std::int32_t maxAvatar)
        : RestServiceStandIn(std::move(options)), defaultName_(std::move(defaultName)), minAvatar_(minAvatar),
          maxAvatar_(maxAvatar) {}
    const std::string& DefaultName() const noexcept { return defaultName_; }
    std::int32_t MinAvatar() const noexcept { return minAvatar_; }
    std::int32_t MaxAvatar() const noexcept { return maxAvatar_; }

private:
    std::string defaultName_;
    std::int32_t minAvatar_;
    std::int32_t maxAvatar_;
};

// Adds no members, but as a type of its own it can't be passed where the leaderboard's or the solo
// tournament's service is expected; the compiler rejects the mix-up.
class TeamsTournamentsRestService final : public RestServiceStandIn {
public:
    using RestServiceStandIn::RestServiceStandIn;
};

class LeaderboardRestService final : public RestServiceStandIn {
public:
    using RestServiceStandIn::RestServiceStandIn;
};

class TournamentsFeature final : public DormantFrameworkFeature, public ITournamentsFeature {
public:
    TournamentsFeature(std::shared_ptr<Features::IFeatureContext> context,
                       std::shared_ptr<RestTournamentService> service, Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), service_(std::move(service)) {}
    bool TryGetTournament(std::shared_ptr<ITournament>& tournament) const override {
        // Clears whatever the caller's pointer held, so that a result of an earlier lookup isn't
        // taken for a running tournament by code that tests the pointer instead of the return
        // value.
        tournament.reset();
        return false;
    }
    bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>& campaign) const override {
        campaign.reset();
        return false;
    }
    // Answers the interface with the dormant base's state. The qualified name matters: a plain
    // IsPaused() would call this same method without end. Logger below works the same way.
    bool IsPaused() const override { return DormantFrameworkFeature::IsPaused(); }
    std::shared_ptr<Logging::ILogger> Logger() const override { return DormantFrameworkFeature::Logger(); }
    const std::shared_ptr<RestTournamentService>& Service() const noexcept { return service_; }

private:
    std::shared_ptr<RestTournamentService> service_;
};

// Mirrors the solo feature for teams and also shares ownership of the teams feature, so that
// Teams() stays valid as long as this object does.
class TeamsTournamentsFeature final : public DormantFrameworkFeature, public ITeamsTournamentsFeature {
public:
    TeamsTournamentsFeature(std::shared_ptr<Features::IFeatureContext> context, std::shared_ptr<TeamsFeature> teams,
                            std::shared_ptr<TeamsTournamentsRestService> service, Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), teams_(std::move(teams)),
          service_(std::move(service)) {}
    bool TryGetTournament(std::shared_ptr<ITournament>& tournament) const override {
        tournament.reset();
        return false;
    }
    bool TryGetCampaign(std::shared_ptr<IFeatureCampaign>& campaign) const override {
        campaign.reset();
        return false;
    }
    // Qualified for the same reason as in the solo feature: it must reach the base, not itself.
    bool IsPaused() const override { return DormantFrameworkFeature::IsPaused(); }
    const std::shared_ptr<TeamsFeature>& Teams() const noexcept { return teams_; }
    const std::shared_ptr<TeamsTournamentsRestService>& Service() const noexcept { return service_; }

private:
    std::shared_ptr<TeamsFeature> teams_;
    std::shared_ptr<TeamsTournamentsRestService> service_;
};

// Extends the common options, so one object configures both the dormant base and the refresh
// interval. The default of 240 makes four minutes.
struct LeaderboardFeatureOptions : Features::FeatureOptions {
    // Seconds between two reads of the leaderboard.
    std::int32_t RefreshTime = 240;
};

class LeaderboardFeature final : public DormantFrameworkFeature {
public:
    LeaderboardFeature(std::shared_ptr<Features::IFeatureContext> context,
                       std::shared_ptr<LeaderboardRestService> service, LeaderboardFeatureOptions options)
        : DormantFrameworkFeature(std::move(context), options), service_(std::move(service)),
          refreshTime_(options.RefreshTime) {}
    std::int32_t RefreshTime() const noexcept { return refreshTime_; }

private:
    std::shared_ptr<LeaderboardRestService> service_;
    std::int32_t refreshTime_;
};

class UserProfileFeature final : public DormantFrameworkFeature {
public:
    // Takes no options, unlike the other features here, and leaves the base to its defaults.
    UserProfileFeature(std::shared_ptr<Features::IFeatureContext> context, std::shared_ptr<void> cloudBackend)
        : DormantFrameworkFeature(std::move(context)), cloudBackend_(std::move(cloudBackend)) {}

private:
    // The untyped pointer keeps the backend alive and still frees it with the deleter it was
    // created with, but nothing can be called through it without a cast.
    std::shared_ptr<void> cloudBackend_;
};

} // namespace Corvella::Tillora
