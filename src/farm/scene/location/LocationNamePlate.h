#pragma once

// The plate that carries a location's name on the farm (a sprite under its label), coloured by the location's
// state: not open yet (the player's progress has not reached it), open, or restored (every task object of it
// done). It finds its location among its parents and follows the player's progress frame by frame: the state is
// worked out again when the player's task statuses moved (ILocationSceneServices::TaskStatusesVersion), or the
// location, its data, its task objects or the services did.

#include "farm/scene/location/LocationBehaviour.h"

#include "platform/engine/Behaviour.h"
#include "platform/engine/Color.h"
#include "platform/engine/Object.h"

#include <cstdint>
#include <optional>

namespace Corvella::Tillora {

enum class LocationPlateState { NotOpenYet, Open, Restored };

class LocationNamePlate : public Engine::Behaviour {
public:
    LocationNamePlate() = default;
    LocationNamePlate(const LocationNamePlate&) = default;

    // Template settings.
    Engine::Color _notOpenYetColor{0.35f, 0.35f, 0.38f, 0.9f};
    Engine::Color _openColor{0.16f, 0.3f, 0.26f, 0.9f};
    Engine::Color _restoredColor{0.62f, 0.5f, 0.14f, 0.9f};

    // The state of `location` by the player's progress (without the game's services: open).
    static LocationPlateState StateOf(const LocationBehaviour& location);
    LocationPlateState State() const noexcept { return state_; }

protected:
    void Update() override;

private:
    // What the state was worked out from.
    struct StateInputs {
        const void* services = nullptr;
        std::optional<std::uint64_t> version;
        const LocationBehaviour* location = nullptr;
        const void* data = nullptr;
        bool hasLocationList = false;
        std::size_t tasks = 0;
        bool operator==(const StateInputs&) const = default;
    };
    static StateInputs InputsOf(const LocationBehaviour& location);

    LocationPlateState state_ = LocationPlateState::Open;
    std::optional<StateInputs> stateInputs_;
};

} // namespace Corvella::Tillora
