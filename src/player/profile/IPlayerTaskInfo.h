#pragma once

// What the task rules ask of the profile about the player's progress: the last completed task of the current
// farm.

#include "player/record/TaskStatus.h"

namespace Corvella::Tillora {

class IPlayerTaskInfo {
public:
    virtual ~IPlayerTaskInfo() = default;
    // The last completed status of the current farm's list; false (status untouched) without one.
    virtual bool TryGetLastTaskFromSave(TaskStatus& status) const = 0;
};

} // namespace Corvella::Tillora
