#include "framework/platform/AsyncOperationExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

namespace Corvella {

Task<void> AsyncOperationExtensions::ToTask(const std::shared_ptr<Engine::AsyncOperation>& op,
                                            CancellationToken cancellationToken) {
    if (!op) {
        throw ArgumentNullException("op");
    }
    if (op->IsDone()) {
        return Task<void>::CompletedTask();
    }
    if (cancellationToken.IsCancellationRequested()) {
        return Task<void>::FromCanceled(cancellationToken);
    }
    return ToTaskCore(op, std::move(cancellationToken));
}

Task<void> AsyncOperationExtensions::ToTaskCore(std::shared_ptr<Engine::AsyncOperation> op,
                                                CancellationToken cancellationToken) {
    TaskCompletionSource<void> done;
    // Both end with this frame: the wait stops listening once it is over.
    auto completed = op->WhenCompleted([done](Engine::AsyncOperation&) { done.TrySetResult(); });
    auto cancelled = cancellationToken.Register([done, cancellationToken] { done.TrySetCanceled(cancellationToken); });
    // Completes on the thread that ended the wait; the caller's own await brings it back to its context.
    co_await done.Task().ConfigureAwait(false);
}

} // namespace Corvella
