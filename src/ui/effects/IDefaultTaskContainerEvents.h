#pragma once

// The two process-wide notices of the farm's task containers: a container has set its state
// (`SetStateEvent`), and a container's animated state change has ended (`TaskCompletedEvent`). The farm
// subsystem's `DefaultTaskContainer` implements them.

#include "framework/core/Event.h"

namespace Corvella::Effects {

class IDefaultTaskContainerEvents {
public:
    virtual ~IDefaultTaskContainerEvents() = default;
    virtual Event<>& SetStateEvent() = 0;
    virtual Event<>& TaskCompletedEvent() = 0;
};

} // namespace Corvella::Effects
