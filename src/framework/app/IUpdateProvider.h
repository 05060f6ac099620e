#pragma once

#include "framework/app/IUpdatable.h"
#include "framework/core/IDisposable.h"

#include <chrono>
#include <memory>

namespace Corvella {

// Hands out per-frame and periodic callbacks. Disposing the returned subscription ends the callbacks.
class IUpdateProvider {
public:
    virtual ~IUpdateProvider() = default;
    // An interval of zero calls the updatable every frame.
    virtual std::shared_ptr<IDisposable> Subscribe(std::shared_ptr<IUpdatable> updatable,
                                                   std::chrono::nanoseconds interval) = 0;
};

} // namespace Corvella
