#pragma once

// TaskExtensions::WithCancellation(task, token): stop waiting for a task when a token fires, without
// cancelling the task itself.
//
// - A task that has already completed, or a token that can never be cancelled: the task itself.
// - A token already cancelled: a task already cancelled with that token.
// - Otherwise a wrapper that ends with the task's own outcome (result, failure or cancellation, passed on as
//   awaiting the task passes them on), or with an OperationCanceledException carrying the token when the token
//   fires first. The wrapper unregisters from the token before it ends, on both paths; the task runs on
//   unobserved after a cancellation. Its internal wait does not capture a context; whoever awaits the
//   wrapper resumes on their own context as usual.

#include "framework/core/Task.h"

#include <type_traits>

namespace Corvella {

namespace detail {
// Completes when `task` completes (whatever its outcome), or throws OperationCanceledException with `token`
// when the token fires first.
Task<> WaitForTaskOrCancellation(Task<> task, CancellationToken token);
} // namespace detail

struct TaskExtensions {
    static Task<> WithCancellation(const Task<>& task, const CancellationToken& token);

    template <typename T>
    requires(!std::is_void_v<T>) static Task<T> WithCancellation(const Task<T>& task, const CancellationToken& token) {
        if (task.IsCompleted() || !token.CanBeCanceled()) {
            return task;
        }
        if (token.IsCancellationRequested()) {
            return Task<T>::FromCanceled(token);
        }
        return Wrap(task, token);
    }

private:
    template <typename T> static Task<T> Wrap(Task<T> task, CancellationToken token) {
        co_await detail::WaitForTaskOrCancellation(task, std::move(token)).ConfigureAwait(false);
        co_return co_await task.ConfigureAwait(false);
    }
};

} // namespace Corvella
