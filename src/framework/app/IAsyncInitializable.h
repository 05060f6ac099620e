#pragma once

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

namespace Corvella {

// Something that needs asynchronous set-up before it is used; its owner awaits InitializeAsync once.
class IAsyncInitializable {
public:
    virtual ~IAsyncInitializable() = default;
    virtual Task<> InitializeAsync(CancellationToken cancellationToken) = 0;
};

} // namespace Corvella
