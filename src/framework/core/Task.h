#pragma once

// Task<T>: the result of asynchronous work, and the return type of coroutines. See README.md ("Writing async
// code") for the rules in short; the essentials:
//
// - Eager: calling a coroutine runs its body at once, up to its first co_await of something unfinished.
// - A Task is a copyable handle to shared state; any number of awaiters may await it, before or after it
//   completes. Task<T> converts to Task<> (the same task, result not visible).
// - co_await on a completed task continues inline. Otherwise the awaiter resumes on the
//   SynchronizationContext that was current when it began to wait (Posted there), or, without one, on the
//   thread that completes the task. ConfigureAwait(false) skips the context.
// - A coroutine ends RanToCompletion when it returns, Canceled when an OperationCanceledException escapes
//   it, and Faulted for any other exception. Awaiting rethrows the failure; awaiting a cancelled task throws
//   the escaped OperationCanceledException, or TaskCanceledException for other cancellations.
// - Result() never blocks: it throws InvalidOperationException while the task is pending (use
//   RunUntilComplete or GetResult in harnesses).
// - Lifetime: a running coroutine owns its frame. A frame suspended on a task is kept by that task until it
//   completes. A frame whose resumption is dropped unrun is destroyed: when its MainThreadQueue is gone by
//   the time the task completes, or when a context or the thread pool is destroyed with the resumption still
//   queued. Its locals are then destroyed in reverse order, as on return, and its task ends Canceled, so its
//   own awaiters go on too. A task that never completes keeps its awaiters (and
//   what they hold) alive: complete or cancel every completion source you create.

#include "framework/core/CancellationToken.h"
#include "framework/core/SynchronizationContext.h"
#include "framework/core/TaskState.h"
#include "framework/core/ThreadPool.h"
#include "framework/core/TimerQueue.h"

#include <chrono>
#include <coroutine>
#include <exception>
#include <memory>
#include <type_traits>
#include <utility>

namespace Corvella {

template <typename T = void> class Task;

namespace detail {

template <typename T> class TaskPromise;

template <typename T> struct IsTaskType : std::false_type {};
template <typename T> struct IsTaskType<Task<T>> : std::true_type { using type = T; };

// The awaiter of co_await task and co_await task.ConfigureAwait(...).
template <typename T> class TaskAwaiter {
public:
    TaskAwaiter(std::shared_ptr<TaskStateBase> state, bool continueOnCapturedContext)
        : state_(std::move(state)), continueOnCapturedContext_(continueOnCapturedContext) {}

    bool await_ready() const noexcept { return state_->IsCompleted(); }

    bool await_suspend(std::coroutine_handle<> handle) {
        Continuation continuation{continueOnCapturedContext_ ? CapturedContext::Current() : CapturedContext{},
                                  SuspendedFrame(handle)};
        bool added = false;
        try {
            added = state_->TryAddContinuation(continuation);
        } catch (...) {
            continuation.frame.Take(); // the coroutine receives the error; its frame must stay
            throw;
        }
        if (added) {
            return true; // may already be resuming on another thread: touch nothing of this awaiter here
        }
        continuation.frame.Take();
        return false; // completed meanwhile: continue inline
    }

    decltype(auto) await_resume() const {
        if constexpr (std::is_void_v<T>) {
            state_->ThrowIfNotSucceeded();
        } else {
            return T(static_cast<const TaskState<T>&>(*state_).Value());
        }
    }

private:
    std::shared_ptr<TaskStateBase> state_;
    bool continueOnCapturedContext_;
};

template <typename T> struct ConfiguredTaskAwaitable {
    std::shared_ptr<TaskStateBase> state;
    bool continueOnCapturedContext;
    TaskAwaiter<T> operator co_await() const { return TaskAwaiter<T>(state, continueOnCapturedContext); }
};

// co_await Task<>::Yield(): continues later on the current context, or on the thread pool without one.
struct YieldAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// co_await SwitchToThreadPool(): continues on a thread-pool thread.
struct ThreadPoolAwaitable {
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle) const;
    void await_resume() const noexcept {}
};

// The state of a task handle; InvalidOperationException for an empty handle.
const std::shared_ptr<TaskStateBase>& RequireState(const std::shared_ptr<TaskStateBase>& state);

} // namespace detail

template <> class Task<void> {
public:
    using promise_type = detail::TaskPromise<void>;

    // An empty handle, referring to no task; only IsValid() may be asked of it.
    Task() noexcept = default;
    explicit Task(std::shared_ptr<detail::TaskStateBase> state) noexcept : state_(std::move(state)) {}

    bool IsValid() const noexcept { return state_ != nullptr; }
    TaskStatus Status() const { return State().Status(); }
    bool IsCompleted() const { return State().IsCompleted(); }
    bool IsCompletedSuccessfully() const { return Status() == TaskStatus::RanToCompletion; }
    bool IsFaulted() const { return Status() == TaskStatus::Faulted; }
    bool IsCanceled() const { return Status() == TaskStatus::Canceled; }
    // The failure of a faulted task (for WhenAll: an AggregateException of every failure); null otherwise.
    std::exception_ptr Exception() const { return State().Exception(); }
    // Returns when the task ran to completion; rethrows its failure or cancellation error; throws
    // InvalidOperationException while it is pending.
    void Result() const { State().ThrowIfNotSucceeded(); }

    detail::TaskAwaiter<void> operator co_await() const { return {detail::RequireState(state_), true}; }
    detail::ConfiguredTaskAwaitable<void> ConfigureAwait(bool continueOnCapturedContext) const {
        return {detail::RequireState(state_), continueOnCapturedContext};
    }

    // Handles are equal when they refer to the same task.
    friend bool operator==(const Task& a, const Task& b) noexcept { return a.state_ == b.state_; }

    // The shared state, for the runtime's own helpers.
    const std::shared_ptr<detail::TaskStateBase>& StatePointer() const noexcept { return state_; }

    static Task CompletedTask();
    static Task FromException(std::exception_ptr error);
    // The token must be cancelled (ArgumentOutOfRangeException otherwise).
    static Task FromCanceled(const CancellationToken& token);
    template <typename U> static Task<std::decay_t<U>> FromResult(U&& value);

    // Completes once `delay` has passed on the current timer queue (ITimerQueue::Current()); zero completes at
    // once, InfiniteTimeSpan never. Ends Canceled as soon as the token is cancelled. Negative delays other
    // than InfiniteTimeSpan throw ArgumentOutOfRangeException.
    static Task Delay(std::chrono::nanoseconds delay, CancellationToken token = {});
    static detail::YieldAwaitable Yield() noexcept { return {}; }

    // Runs `func` on the thread pool; a func returning a Task is awaited there and its outcome passed on.
    // A token cancelled before the func starts cancels the task.
    template <typename F> static auto Run(F func, CancellationToken token = {});

protected:
    const detail::TaskStateBase& State() const { return *detail::RequireState(state_); }

    std::shared_ptr<detail::TaskStateBase> state_;
};

template <typename T> class Task : public Task<void> {
public:
    using promise_type = detail::TaskPromise<T>;

    Task() noexcept = default;
    explicit Task(std::shared_ptr<detail::TaskState<T>> state) noexcept : Task<void>(std::move(state)) {}

    // The result; rethrows the failure or cancellation error; throws InvalidOperationException while pending.
    const T& Result() const { return static_cast<const detail::TaskState<T>&>(State()).Value(); }

    detail::TaskAwaiter<T> operator co_await() const { return {detail::RequireState(state_), true}; }
    detail::ConfiguredTaskAwaitable<T> ConfigureAwait(bool continueOnCapturedContext) const {
        return {detail::RequireState(state_), continueOnCapturedContext};
    }

    static Task FromResult(T value) {
        auto state = std::make_shared<detail::TaskState<T>>();
        state->TrySetResult(std::move(value));
        return Task(std::move(state));
    }
    static Task FromException(std::exception_ptr error) {
        return Task(std::static_pointer_cast<detail::TaskState<T>>(FromErrorState<T>(std::move(error))));
    }
    static Task FromCanceled(const CancellationToken& token) {
        return Task(std::static_pointer_cast<detail::TaskState<T>>(FromCanceledState<T>(token)));
    }
    template <typename F> static Task Run(F func, CancellationToken token = {});

private:
    template <typename U> static std::shared_ptr<detail::TaskStateBase> FromErrorState(std::exception_ptr error) {
        auto state = std::make_shared<detail::TaskState<U>>();
        if (!error) {
            throw ArgumentNullException("exception");
        }
        state->TrySetException(std::move(error));
        return state;
    }
    template <typename U>
    static std::shared_ptr<detail::TaskStateBase> FromCanceledState(const CancellationToken& token) {
        if (!token.IsCancellationRequested()) {
            throw ArgumentOutOfRangeException("cancellationToken");
        }
        auto state = std::make_shared<detail::TaskState<U>>();
        state->TrySetCanceled(token);
        return state;
    }
};

// co_await SwitchToThreadPool() moves the rest of the coroutine to a thread-pool thread.
inline detail::ThreadPoolAwaitable SwitchToThreadPool() noexcept {
    return {};
}

namespace detail {

// Publishes a finished coroutine's outcome after its frame is gone, so that its locals are destroyed before
// any awaiter continues.
struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    template <typename Promise> void await_suspend(std::coroutine_handle<Promise> handle) const noexcept {
        auto publish = handle.promise().TakeOutcome();
        handle.destroy();
        publish();
    }
    void await_resume() const noexcept {}
};

template <typename T> class TaskPromiseBase {
public:
    TaskPromiseBase() : state_(std::make_shared<TaskStateOf<T>>()) {}
    TaskPromiseBase(const TaskPromiseBase&) = delete;
    TaskPromiseBase& operator=(const TaskPromiseBase&) = delete;
    // Reached with the state still here only when the frame is destroyed while suspended.
    ~TaskPromiseBase() {
        if (auto state = std::move(state_)) {
            state->TrySetCanceled({});
        }
    }

    Task<T> get_return_object() const { return Task<T>(state_); }
    std::suspend_never initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void unhandled_exception() noexcept { error_ = std::current_exception(); }

protected:
    std::shared_ptr<TaskStateOf<T>> state_;
    std::exception_ptr error_;
};

template <typename T> class TaskPromise final : public TaskPromiseBase<T> {
public:
    template <typename U = T> void return_value(U&& value) { value_.emplace(std::forward<U>(value)); }

    auto TakeOutcome() noexcept {
        return [state = std::move(this->state_), error = std::move(this->error_), value = std::move(value_)]() mutable {
            if (error) {
                state->TrySetFromException(std::move(error));
            } else {
                state->TrySetResult(std::move(*value));
            }
        };
    }

private:
    std::optional<T> value_;
};

template <> class TaskPromise<void> final : public TaskPromiseBase<void> {
public:
    void return_void() noexcept {}

    auto TakeOutcome() noexcept {
        return [state = std::move(this->state_), error = std::move(this->error_)]() mutable {
            if (error) {
                state->TrySetFromException(std::move(error));
            } else {
                state->TrySetResult();
            }
        };
    }
};

template <typename R, typename F> Task<R> RunOnThreadPool(F func, CancellationToken token) {
    co_await SwitchToThreadPool();
    token.ThrowIfCancellationRequested();
    using Raw = std::invoke_result_t<F&>;
    if constexpr (IsTaskType<Raw>::value) {
        if constexpr (std::is_void_v<R>) {
            co_await func();
        } else {
            co_return co_await func();
        }
    } else if constexpr (std::is_void_v<R>) {
        func();
    } else {
        co_return func();
    }
}

template <typename F>
using RunResultOf =
    typename std::conditional_t<IsTaskType<std::invoke_result_t<F&>>::value, IsTaskType<std::invoke_result_t<F&>>,
                                std::type_identity<std::invoke_result_t<F&>>>::type;

} // namespace detail

template <typename U> Task<std::decay_t<U>> Task<void>::FromResult(U&& value) {
    return Task<std::decay_t<U>>::FromResult(std::forward<U>(value));
}

template <typename F> auto Task<void>::Run(F func, CancellationToken token) {
    return detail::RunOnThreadPool<detail::RunResultOf<F>>(std::move(func), std::move(token));
}

template <typename T> template <typename F> Task<T> Task<T>::Run(F func, CancellationToken token) {
    return detail::RunOnThreadPool<T>(std::move(func), std::move(token));
}

} // namespace Corvella

#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskCombinators.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"
