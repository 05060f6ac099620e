#pragma once

// TaskExtensions::WithCancellation(task, token): stop waiting for a task when a token fires, without
// cancelling the task itself.
//
// - A task that has already completed, or a token that can never be cancelled: the task itself.
// - A token already cancelled: a task already cancelled with that token.
// - Otherwise a wrapper that ends with the task's own outcome (result, failure or cancellation, passed on as
//   awaiting the task passes them on), or with an OperationCanceledException carrying the token when the token
//   fires first. The wrapper unregisters from the token before it ends, on both paths; the task runs on
//   unobserved after a cancellation. The wrapper completes on the thread that completes the task or cancels
//   the token (it captures no context); whoever awaits the wrapper resumes on their own context as usual.

#include "framework/core/Task.h"

#include <type_traits>

namespace Corvella {

namespace detail {
// Moves a finished task's value into the wrapper's state; null for a task without a value.
using CopyTaskValue = void (*)(const TaskStateBase& from, TaskStateBase& to);

// Completes `wrapper` with the outcome of `task`, or with an OperationCanceledException carrying `token` when
// the token fires first (see WithCancellation). No coroutine: one continuation on the task and one callback
// on the token, whichever comes first completes the wrapper.
void CompleteWithCancellation(const std::shared_ptr<TaskStateBase>& task, const CancellationToken& token,
                              std::shared_ptr<TaskStateBase> wrapper, CopyTaskValue copyValue);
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
        auto wrapper = std::make_shared<detail::TaskState<T>>();
        detail::CompleteWithCancellation(task.StatePointer(), token, wrapper,
                                         [](const detail::TaskStateBase& from, detail::TaskStateBase& to) {
                                             static_cast<detail::TaskState<T>&>(to).TrySetResult(
                                                 static_cast<const detail::TaskState<T>&>(from).Value());
                                         });
        return Task<T>(std::move(wrapper));
    }
};

} // namespace Corvella
