#pragma once

// What the rest of the game reads and asks of a location object of the farm scene: its id, whether it still
// exists in the scene, and the state changes of its task containers. The location scene objects implement
// it; the content controller only holds them.

#include "farm/data/LocationData_SO.h"

#include "framework/core/ICompletionAware.h"
#include "player/tools/StateData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class ILocationBehaviour {
public:
    virtual ~ILocationBehaviour() = default;
    virtual std::string Id() const = 0;
    // False once the scene object is destroyed.
    virtual bool IsAlive() const = 0;
    // Some task object of the location carries that name.
    virtual bool ContainsItem(const std::string& itemName) const = 0;

    // Every task container, then every fake task container, whose id is `objectsStates.objId` goes to state
    // `objectsStates.stateId`: animated over `duration` seconds (the container's own duration when negative),
    // or at once, with or without cross-fade, then applying its dependent task states. `callback` (optional)
    // is told when it has completed.
    virtual void SetState(const TilloraShared::Objects::StateData& objectsStates, bool animated, bool crossfade,
                          std::shared_ptr<ICompletionAware> callback, float duration) = 0;
    // Every task container and fake task container with id `taskName` goes to state `stateNum` at once,
    // without cross-fade, then applying its dependent task states.
    virtual void SetState(std::int32_t stateNum, const std::string& taskName) = 0;

    // Every task container back to its first state at once, without callbacks (a freshly created location).
    virtual void ResetAllStatesUnsafe() = 0;
    // The location data the object was loaded for (a degraded entry when its lighter variant was asked for).
    virtual LocationDataPtr LocationData() const = 0;
    virtual void SetLocationData(LocationDataPtr data) = 0;
};

using LocationBehaviourPtr = std::shared_ptr<ILocationBehaviour>;

} // namespace Corvella::Tillora
