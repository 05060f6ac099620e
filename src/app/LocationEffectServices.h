#pragma once

// What the farm's location effects reach of the game: the player profile (its variables one at a time, its
// saved farm object states) and the current farm's locations through the content controller (none until
// the farm is composed in the game: a location that is not loaded does nothing). The player is given
// initialized (PlayGame builds the services right after the profile is initialized).

#include "farm/data/ContentController.h"
#include "player/profile/Player.h"
#include "ui/effects/location/ILocationEffectServices.h"

#include <functional>
#include <memory>

namespace Corvella::App {

class LocationEffectServices final : public Effects::ILocationEffectServices {
public:
    LocationEffectServices(std::weak_ptr<Tillora::Player> player,
                           std::function<const Tillora::ContentController*()> contentController)
        : player_(std::move(player)), contentController_(std::move(contentController)) {}

    bool IsApplicationPlaying() const override { return true; }
    bool HasPlayerVariables() const override;
    bool TryGetPlayerVariable(std::string_view name, std::string& value) const override;
    bool AddVariableSafe(std::string_view name, const std::string& value) override;
    std::optional<TilloraShared::Objects::StateData> SavedState(std::string_view objId) const override;
    Effects::ILocationStateTarget* FindLocation(const std::string& id) const override;

private:
    std::weak_ptr<Tillora::Player> player_;
    std::function<const Tillora::ContentController*()> contentController_;
};

} // namespace Corvella::App
