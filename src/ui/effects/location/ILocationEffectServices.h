#pragma once

// What the farm's location-bound effects reach of the game, at the moment they play: whether the
// application is playing, one player variable by name (read without copying the variable store), the
// player's AddVariableSafe, one saved farm object state by id, and the current farm's loaded locations by id.
// The application implements it over the player and the content controller and installs it as
// `EffectServices::farm`. Main thread only.

#include "player/tools/StateData.h"
#include "ui/effects/EffectEnvironment.h"
#include "ui/effects/location/ILocationStateTarget.h"

#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Effects {

class ILocationEffectServices {
public:
    virtual ~ILocationEffectServices() = default;

    virtual bool IsApplicationPlaying() const = 0;
    // False when there is no player (or it has no variable store).
    virtual bool HasPlayerVariables() const = 0;
    // The stored text of the variable; false when there is none (or no player).
    virtual bool TryGetPlayerVariable(std::string_view name, std::string& value) const = 0;
    // Player.AddVariableSafe: stores the text (a change notice and a marked record only when it differs);
    // false when there is no player.
    virtual bool AddVariableSafe(std::string_view name, const std::string& value) = 0;
    // The first saved object state, in the saved map's order, whose objId is `objId`.
    virtual std::optional<TilloraShared::Objects::StateData> SavedState(std::string_view objId) const = 0;
    // The first location of the current farm whose id is `id` (exact), or null when it is not loaded.
    virtual ILocationStateTarget* FindLocation(const std::string& id) const = 0;
};

// The installed services, or null.
inline ILocationEffectServices* CurrentLocationServices() {
    const EffectServices* services = EffectEnvironment::Current();
    return services != nullptr ? services->farm.get() : nullptr;
}

} // namespace Corvella::Effects
