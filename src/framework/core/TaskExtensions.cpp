#include "framework/core/TaskExtensions.h"

namespace Corvella {

namespace detail {

Task<> WaitForTaskOrCancellation(Task<> task, CancellationToken token) {
    TaskCompletionSource<bool> canceled; // its value is never set
    auto registration = token.Register([canceled](const CancellationToken& t) { canceled.TrySetCanceled(t); });
    const Task<> first = co_await WhenAny(task, canceled.Task()).ConfigureAwait(false);
    registration.Dispose();
    if (first != task) {
        throw OperationCanceledException(token);
    }
}

} // namespace detail

namespace {
Task<> WrapVoid(Task<> task, CancellationToken token) {
    co_await detail::WaitForTaskOrCancellation(task, std::move(token)).ConfigureAwait(false);
    co_await task.ConfigureAwait(false);
}
} // namespace

Task<> TaskExtensions::WithCancellation(const Task<>& task, const CancellationToken& token) {
    if (task.IsCompleted() || !token.CanBeCanceled()) {
        return task;
    }
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled(token);
    }
    return WrapVoid(task, token);
}

} // namespace Corvella
