#pragma once

// Ending and waiting for tasks outside coroutines.
//
// Forget(task, onError): drops a task on purpose. When it ends, a cancellation is ignored; any other failure
// goes to `onError`, or to UnobservedErrors when no handler is given.
//
// RunUntilComplete(task, queue, timeout): for tests and harnesses on the main thread. Pumps the queue
// (installed as the current context meanwhile) until the task completes, waiting for posts from other threads
// in between, and returns the task's result (or rethrows its failure). TimeoutException when it has not
// completed within the time-out; a task that completes by pumping alone never waits for real time.
//
// RunUntilComplete(task, pump, maxIterations): the same with a caller-given pump, e.g. one engine frame;
// calls pump() until the task completes, at most maxIterations times.
//
// GetResult(task, timeout): blocks a thread that is not needed to complete the task (never the main thread of
// a task that continues there) until it completes, then returns its result.

#include "framework/core/MainThreadQueue.h"
#include "framework/core/Task.h"
#include "framework/core/UnobservedErrors.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>

namespace Corvella {

void Forget(const Task<>& task, std::function<void(std::exception_ptr)> onError = {});

namespace detail {

// Waits until a task completes, from any thread.
class CompletionWaiter {
public:
    explicit CompletionWaiter(const Task<>& task);
    // True when the task completed within the time-out.
    bool WaitFor(std::chrono::milliseconds timeout);

private:
    struct Signal {
        std::mutex mutex;
        std::condition_variable done;
        bool completed = false;
    };
    std::shared_ptr<Signal> signal_;
};

// Pumps `queue` until the task completes or the time-out passes; true when it completed.
bool PumpUntilComplete(const Task<>& task, MainThreadQueue& queue, std::chrono::milliseconds timeout);

[[noreturn]] void ThrowNotCompleted(const std::string& what);

} // namespace detail

template <typename T>
decltype(auto) RunUntilComplete(const Task<T>& task, MainThreadQueue& queue,
                                std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    if (!detail::PumpUntilComplete(task, queue, timeout)) {
        detail::ThrowNotCompleted("The task did not complete within " + std::to_string(timeout.count()) + " ms.");
    }
    return task.Result();
}

template <typename T, typename Pump>
requires std::is_invocable_v<Pump&>
decltype(auto) RunUntilComplete(const Task<T>& task, Pump&& pump, int maxIterations) {
    for (int i = 0; i < maxIterations && !task.IsCompleted(); ++i) {
        pump();
    }
    if (!task.IsCompleted()) {
        detail::ThrowNotCompleted("The task did not complete within " + std::to_string(maxIterations) + " iterations.");
    }
    return task.Result();
}

template <typename T>
decltype(auto) GetResult(const Task<T>& task, std::chrono::milliseconds timeout = std::chrono::seconds{10}) {
    if (!detail::CompletionWaiter(task).WaitFor(timeout)) {
        detail::ThrowNotCompleted("The task did not complete within " + std::to_string(timeout.count()) + " ms.");
    }
    return task.Result();
}

} // namespace Corvella
