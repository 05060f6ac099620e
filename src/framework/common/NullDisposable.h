#pragma once

// The shared do-nothing disposable, for APIs that must hand back something disposable when there is
// nothing to release. DisposeAsync() completes at once.

#include "framework/core/IAsyncDisposable.h"
#include "framework/core/IDisposable.h"
#include "framework/core/Task.h"

namespace Corvella {

class NullDisposable final : public IDisposable, public IAsyncDisposable {
public:
    static NullDisposable& Instance() {
        static NullDisposable instance;
        return instance;
    }
    void Dispose() override {}
    Task<> DisposeAsync() override { return Task<>::CompletedTask(); }
};

} // namespace Corvella
