#pragma once

#include "framework/core/IDisposable.h"

#include <functional>
#include <memory>

namespace Corvella::States {

// The per-frame pump the idle states check the placement queue with. Disposing the subscription ends the
// callbacks.
class IUpdateProvider {
public:
    virtual ~IUpdateProvider() = default;
    virtual std::shared_ptr<IDisposable> Subscribe(std::function<void()> onUpdate) = 0;
};

} // namespace Corvella::States
