#pragma once

#include "framework/core/Task.h"

namespace Corvella::States {

// Something that needs asynchronous set-up before it is used; whoever owns it awaits InitializeAsync once.
class IAsyncInitializable {
public:
    virtual ~IAsyncInitializable() = default;
    virtual Task<> InitializeAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella::States
