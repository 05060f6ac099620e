/*
 * Works out the colour of a location's plate from the task progress. `Update` collects cheap
 * inputs each frame and calls the costlier `StateOf` only when they differ from the last ones or
 * carry no version. Whatever `StateOf` reads must therefore show up in `StateInputs`, or the plate
 * keeps an outdated state.
 */
#include "farm/scene/location/LocationNamePlate.h"

#include "farm/scene/location/LocationSceneServices.h"
#include "platform/graphics/SpriteRenderer.h"

namespace Corvella::Tillora {

LocationPlateState LocationNamePlate::StateOf(const LocationBehaviour& location) {
    ILocationSceneServices* services = ILocationSceneServices::Current();
    if (services == nullptr || !services->HasPlayer()) {
        return LocationPlateState::Open;
    }
    LocationDataPtr own = location.LocationData();
    if (!own) {
        own = services->GetLocationDataById(location.Id());
    }
    const std::string farm = own ? own->FarmType() : std::string();
    std::size_t tasks = 0;
    std::size_t done = 0;
    bool offered = false;
    for (const auto& container : location.TaskContainers()) {
        if (const DefaultTaskContainer* task = container.Get()) {
            ++tasks;
            done += LocationBehaviour::IsTaskCompleted(task->ID(), farm) ? 1 : 0;
            offered = offered || services->IsTaskOffered(task->ID(), farm);
        }
    }
    // With 3 tasks, 3 done gives Restored and 1 done gives Open below. The `tasks > 0` part keeps
    // a location without task objects from counting as restored, since 0 equals 0.
    if (tasks > 0 && done == tasks) {
        return LocationPlateState::Restored;
    }
    if (done > 0 || offered || !own) {
        return LocationPlateState::Open;
    }
    // Reached once the player's current location comes at it or after it.
    const LocationDataPtr current = services->GetLocationDataById(services->CurrentLocationId(farm));
    // With the current location at order 4, an own order of 3 or 4 is Open and 5 is NotOpenYet. An
    // unknown current location also gives NotOpenYet.
    return current && current->LocationOrderNumber() >= own->LocationOrderNumber() ? LocationPlateState::Open
                                                                                   : LocationPlateState::NotOpenYet;
}

LocationNamePlate::StateInputs LocationNamePlate::InputsOf(const LocationBehaviour& location) {
    StateInputs inputs;
    inputs.location = &location;
    // Kept as an address for comparison only and not read through, so it need not keep the data
    // alive.
    inputs.data = location.LocationData().get();
    for (const auto& container : location.TaskContainers()) {
        inputs.tasks += container.Get() != nullptr ? 1 : 0;
    }
    if (const ILocationSceneServices* services = ILocationSceneServices::Current()) {
        inputs.services = services;
        inputs.version = services->TaskStatusesVersion();
        // Location data can become reachable without any task status changing, so the version
        // alone would miss it.
        inputs.hasLocationList = services->HasLocationList();
    }
    return inputs;
}

void LocationNamePlate::Update() {
    const LocationBehaviour* location = GetComponentInParent<LocationBehaviour>();
    if (location == nullptr) {
        return;
    }
    // Without a version every frame asks again.
    StateInputs inputs = InputsOf(*location);
    // `stateInputs_` is empty on the first pass, which compares as different and forces the first
    // calculation.
    if (!inputs.version || inputs != stateInputs_) {
        state_ = StateOf(*location);
        stateInputs_ = std::move(inputs);
    }
    // Set every frame, even when the state was reused, so a changed colour setting shows at once.
    if (auto* plate = GetGameObject()->GetComponent<Engine::SpriteRenderer>()) {
        plate->SetColor(state_ == LocationPlateState::Restored ? _restoredColor
                        : state_ == LocationPlateState::Open   ? _openColor
                                                               : _notOpenYetColor);
    }
}

} // namespace Corvella::Tillora
