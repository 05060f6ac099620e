#pragma once

#include "framework/core/Event.h"

namespace Corvella {

// Something that announces that its content changed.
class INotifyChanged {
public:
    virtual ~INotifyChanged() = default;
    virtual Event<>& Changed() = 0;
};

} // namespace Corvella
