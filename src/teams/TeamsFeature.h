#pragma once

// Teams while the game has no team server: the REST service keeps its address and is never called, and the
// feature never runs a campaign (see DormantFeature).

#include "features/framework/product/DormantFeature.h"

#include "framework/app/Message.h"

#include <memory>
#include <string>

namespace Corvella::Tillora {

struct RestTeamsServiceOptions {
    std::string ServiceUrl;
};

class ITeamsService {
public:
    virtual ~ITeamsService() = default;
    virtual const std::string& ServiceUrl() const = 0;
};

// The cheat panels' side of the teams service.
class ITeamsServiceCheats {
public:
    virtual ~ITeamsServiceCheats() = default;
};

class RestTeamsService final : public ITeamsService, public ITeamsServiceCheats {
public:
    explicit RestTeamsService(RestTeamsServiceOptions options) : options_(std::move(options)) {}
    const std::string& ServiceUrl() const override { return options_.ServiceUrl; }

private:
    RestTeamsServiceOptions options_;
};

class TeamsFeature final : public DormantFrameworkFeature {
public:
    TeamsFeature(std::shared_ptr<Features::IFeatureContext> context, std::shared_ptr<ITeamsService> service,
                 std::shared_ptr<ITeamsServiceCheats> cheats, Features::FeatureOptions options)
        : DormantFrameworkFeature(std::move(context), std::move(options)), service_(std::move(service)),
          cheats_(std::move(cheats)) {}
    const std::shared_ptr<ITeamsService>& Service() const noexcept { return service_; }

private:
    std::shared_ptr<ITeamsService> service_;
    std::shared_ptr<ITeamsServiceCheats> cheats_;
};

// Sent on the messenger each time the player helps a member of the team.
class TeamHelpProvidedMessage : public Message {
public:
    using Message::Message;
};

} // namespace Corvella::Tillora
