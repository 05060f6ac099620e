#include "framework/core/TaskExtensions.h"

#include <mutex>

namespace Corvella {

namespace detail {

namespace {

// One wait. The first of the task's continuation and the token's callback takes the wrapper (and the token
// registration, which it disposes) and completes it; the other finds both gone. A finished wait keeps
// nothing: a task that runs on after the token fired does not keep the wrapper's outcome alive.
struct CancelableWait {
    CancelableWait(std::shared_ptr<TaskStateBase> w, CopyTaskValue copy) : copyValue(copy), wrapper(std::move(w)) {}

    // The wrapper, for the first caller only (null for the second), with the token registration disposed.
    std::shared_ptr<TaskStateBase> Finish() {
        CancellationTokenRegistration registered;
        std::shared_ptr<TaskStateBase> won;
        {
            std::lock_guard lock(mutex);
            registered = std::move(registration);
            won = std::move(wrapper);
        }
        registered.Dispose(); // waits for a callback running on another thread, never from inside it
        return won;
    }

    // Keeps the registration, or drops it at once when the wait has already finished.
    void Attach(CancellationTokenRegistration registered) {
        {
            std::lock_guard lock(mutex);
            if (wrapper) {
                registration = std::move(registered);
                return;
            }
        }
        registered.Dispose();
    }

    // Passes on the task's outcome as awaiting it would: its value, or the error awaiting it rethrows.
    void Mirror(const TaskStateBase& task, TaskStateBase& to) const {
        if (task.Status() == TaskStatus::RanToCompletion) {
            if (copyValue) {
                copyValue(task, to);
            } else {
                to.TrySetResult();
            }
            return;
        }
        try {
            task.ThrowIfNotSucceeded();
        } catch (...) {
            to.TrySetFromException(std::current_exception());
        }
    }

    const CopyTaskValue copyValue;
    std::mutex mutex;
    std::shared_ptr<TaskStateBase> wrapper;
    CancellationTokenRegistration registration;
};

// Held by the continuation on the task (and only there): when the task's state goes without ever completing,
// its continuations go unrun, and nothing could complete the wrapper any more. The wrapper then ends Canceled,
// as a frame whose resumption is dropped does, so that its awaiters go on (a wait that never ends keeps them,
// and what they hold, alive for good).
struct TaskGoneGuard {
    explicit TaskGoneGuard(std::shared_ptr<CancelableWait> w) : wait(std::move(w)) {}
    TaskGoneGuard(const TaskGoneGuard&) = delete;
    TaskGoneGuard& operator=(const TaskGoneGuard&) = delete;
    ~TaskGoneGuard() {
        if (wait) {
            if (const auto won = wait->Finish()) {
                won->TrySetCanceled(CancellationToken{});
            }
        }
    }
    std::shared_ptr<CancelableWait> wait; // null once the continuation ran
};

} // namespace

void CompleteWithCancellation(const std::shared_ptr<TaskStateBase>& task, const CancellationToken& token,
                              std::shared_ptr<TaskStateBase> wrapper, CopyTaskValue copyValue) {
    auto wait = std::make_shared<CancelableWait>(std::move(wrapper), copyValue);
    wait->Attach(token.Register([wait](const CancellationToken& canceled) {
        if (const auto won = wait->Finish()) {
            won->TrySetFromException(std::make_exception_ptr(OperationCanceledException(canceled)));
        }
    }));
    // The continuation runs while the task's state completes (which keeps the state alive), so it refers to
    // the state without owning it: a task that never completes is not kept alive by its own continuation.
    const TaskStateBase* source = task.get();
    auto guard = std::make_shared<TaskGoneGuard>(std::move(wait));
    task->AddContinuation({{}, [guard, source] {
                               const std::shared_ptr<CancelableWait> ran = std::move(guard->wait);
                               if (const auto won = ran->Finish()) {
                                   ran->Mirror(*source, *won);
                               }
                           }});
}

} // namespace detail

Task<> TaskExtensions::WithCancellation(const Task<>& task, const CancellationToken& token) {
    if (task.IsCompleted() || !token.CanBeCanceled()) {
        return task;
    }
    if (token.IsCancellationRequested()) {
        return Task<>::FromCanceled(token);
    }
    auto wrapper = std::make_shared<detail::TaskStateBase>();
    detail::CompleteWithCancellation(task.StatePointer(), token, wrapper, nullptr);
    return Task<>(std::move(wrapper));
}

} // namespace Corvella
