#pragma once

// A loaded location of the farm as the location effects change it: the states of its task objects. The farm
// scene's location objects implement it (beside what the rest of the game reads of them); the effects reach one
// through ILocationEffectServices::FindLocation. Main thread only.

#include "framework/core/ICompletionAware.h"
#include "player/tools/StateData.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Effects {

class ILocationStateTarget {
public:
    virtual ~ILocationStateTarget() = default;
    // Every task object of the location whose id is `objectsStates.objId` goes to state `objectsStates.stateId`:
    // animated over `duration` seconds (the object's own duration when negative) or at once, with or without
    // cross-fade; `callback` (optional) is told when it has completed.
    virtual void SetState(const TilloraShared::Objects::StateData& objectsStates, bool animated, bool crossfade,
                          std::shared_ptr<ICompletionAware> callback, float duration) = 0;
    // Every task object with id `taskName` goes to state `stateNum` at once.
    virtual void SetState(std::int32_t stateNum, const std::string& taskName) = 0;
};

} // namespace Corvella::Effects
