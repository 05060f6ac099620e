#pragma once

#include "framework/core/Task.h"

namespace Corvella {

// Something whose end of life is asynchronous. DisposeAsync() is idempotent; its task completes when the
// object has released what it holds.
class IAsyncDisposable {
public:
    virtual ~IAsyncDisposable() = default;
    virtual Task<> DisposeAsync() = 0;
};

} // namespace Corvella
