/*
 * The default core returns a completed task, so DisposeAsync goes straight on to Dispose(false).
 */
#include "framework/common/AsyncDisposable.h"

namespace Corvella {

Task<> AsyncDisposable::DisposeAsync() {
    co_await DisposeAsyncCore();
    Dispose(false);
}

Task<> AsyncDisposable::DisposeAsyncCore() {
    return Task<>::CompletedTask();
}

} // namespace Corvella
