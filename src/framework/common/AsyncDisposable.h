#pragma once

// AsyncDisposable: a Disposable whose resources are released asynchronously. DisposeAsync() awaits
// DisposeAsyncCore() and then runs the worker Dispose(false), which sets the disposed flag (the resources
// were already released by the asynchronous part). An error of DisposeAsyncCore() fails the returned task
// and the worker is not called. The object must stay alive until the returned task completes (hold it by
// std::shared_ptr across the wait).

#include "framework/common/Disposable.h"
#include "framework/core/IAsyncDisposable.h"
#include "framework/core/Task.h"

namespace Corvella {

class AsyncDisposable : public Disposable, public IAsyncDisposable {
public:
    Task<> DisposeAsync() override;

protected:
    AsyncDisposable() = default;

    // Completes at once in the base; subclasses release their resources here.
    virtual Task<> DisposeAsyncCore();
};

} // namespace Corvella
