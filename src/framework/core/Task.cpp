/*
 * Settles tasks, continues whatever waits on them and builds the ready-made, delayed and joined
 * ones. A continuation is either stored by TryAddContinuation or, when completion came first, run
 * at once. RunContinuation then chooses between a context, the thread pool and the calling thread.
 * Forget and the blocking waits use the same route as coroutines, attaching plain callbacks
 * instead of suspended frames.
 */
#include "framework/core/Task.h"

#include "framework/core/UnobservedErrors.h"

namespace Corvella {
namespace detail {

CapturedContext CapturedContext::Current() {
    auto* context = SynchronizationContext::Current();
    // The id lets RunContinuation post without touching the pointer, which may dangle once the
    // queue is gone. Id 0 stands for another kind of context or none; casting a null context also
    // yields null.
    const auto* queue = dynamic_cast<const MainThreadQueue*>(context);
    return {context, queue ? queue->Id() : 0};
}

// A frame with neither a context nor the asynchronous flag resumes directly on the calling thread.
// On the other routes it first becomes a callback, so the last branch below only sees
// continuations that began as callbacks. The function is noexcept, so an error from posting or
// from the callback is reported instead of reaching whoever completed the task.
void RunContinuation(Continuation continuation, bool runAsynchronously) noexcept {
    try {
        if (continuation.frame) {
            if (!continuation.context && !runAsynchronously) {
                continuation.frame.Take().resume();
                return;
            }
            // Posted: owned by the callback until it runs, destroyed when dropped unrun.
            continuation.callback = ResumeCallback(continuation.frame.Take());
        }
        // The id has to be tested before the pointer, because the pointer stays non-null after its
        // queue is destroyed.
        if (continuation.context.queueId != 0) {
            // A destroyed queue drops the callback here, which destroys a suspended frame in it.
            MainThreadQueue::PostIfAlive(continuation.context.queueId, continuation.callback);
        } else if (continuation.context) {
            continuation.context.context->Post(std::move(continuation.callback));
        } else if (runAsynchronously) {
            ThreadPool::Default().Queue(std::move(continuation.callback));
        } else {
            continuation.callback();
        }
    } catch (...) {
        UnobservedErrors::Report(std::current_exception());
    }
}

std::exception_ptr TaskStateBase::Exception() const noexcept {
    return Status() == TaskStatus::Faulted ? exception_ : nullptr;
}

CancellationToken TaskStateBase::CanceledToken() const noexcept {
    return Status() == TaskStatus::Canceled ? canceledToken_ : CancellationToken{};
}

void TaskStateBase::ThrowIfNotSucceeded() const {
    switch (Status()) {
    case TaskStatus::RanToCompletion:
        return;
    case TaskStatus::Faulted:
    case TaskStatus::Canceled:
        std::rethrow_exception(thrown_);
    default:
        throw InvalidOperationException("The task has not completed yet.");
    }
}

// Two errors are kept: exception_ is what Exception() returns, thrown_ is what awaiting rethrows.
// They differ for WhenAll, where failures E1 and E2 give an aggregate of both as the first and E1
// as the second.
bool TaskStateBase::TrySetException(std::exception_ptr exception, std::exception_ptr thrown) {
    if (!exception) {
        throw ArgumentNullException("exception");
    }
    return TryComplete(TaskStatus::Faulted, [&] {
        // This must come before the move below; without a separate thrown error it copies
        // exception, which would be null afterwards.
        thrown_ = thrown ? std::move(thrown) : exception;
        exception_ = std::move(exception);
    });
}

bool TaskStateBase::TrySetCanceled(const CancellationToken& token, std::exception_ptr thrown) {
    if (!thrown) {
        thrown = std::make_exception_ptr(TaskCanceledException(token));
    }
    return TryComplete(TaskStatus::Canceled, [&] {
        canceledToken_ = token;
        thrown_ = std::move(thrown);
    });
}

// An exception_ptr can't be inspected directly, so the inner try rethrows it to sort
// cancellations, including derived types, from failures. The outer try catches errors raised while
// settling, which would otherwise end the program through noexcept. The error must not be null.
bool TaskStateBase::TrySetFromException(std::exception_ptr error) noexcept {
    try {
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException& canceled) {
            return TrySetCanceled(canceled.CancellationToken(), error);
        } catch (...) {
            return TrySetException(error);
        }
    } catch (...) {
        UnobservedErrors::Report(std::current_exception());
        return false;
    }
}

// Taking the frame empties it, so RunContinuation sees a plain callback here and doesn't wrap it a
// second time.
void TaskStateBase::Run(const std::shared_ptr<TaskStateBase>& self, Continuation continuation) const {
    if (runAsynchronously_ && !continuation.context) {
        // Queued continuations keep the state until they run.
        if (continuation.frame) {
            continuation.callback = [self, resume = ResumeCallback(continuation.frame.Take())] { resume(); };
        } else {
            continuation.callback = [self, callback = std::move(continuation.callback)] { callback(); };
        }
    }
    RunContinuation(std::move(continuation), runAsynchronously_);
}

// On false the argument has not been moved from: the caller still owns the frame or callback and
// has to continue it. TaskAwaiter and AddContinuation both depend on this.
bool TaskStateBase::TryAddContinuation(Continuation& continuation) {
    std::lock_guard lock(mutex_);
    if (IsCompleted()) {
        return false;
    }
    // The first continuation has a slot of its own, so a task with a single awaiter needs no
    // vector allocation.
    if (!hasFirst_) {
        first_ = std::move(continuation);
        hasFirst_ = true;
    } else {
        more_.push_back(std::move(continuation));
    }
    return true;
}

// If the task has already completed, a callback without a context runs inside this call, so the
// caller must not hold a lock that the callback takes.
void TaskStateBase::AddContinuation(Continuation continuation) {
    if (!TryAddContinuation(continuation)) {
        RunContinuation(std::move(continuation), false);
    }
}

const std::shared_ptr<TaskStateBase>& RequireState(const std::shared_ptr<TaskStateBase>& state) {
    if (!state) {
        throw InvalidOperationException("The task handle is empty.");
    }
    return state;
}

void YieldAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    // The callback owns the suspended frame from here on. Once it is queued, another thread may
    // resume the coroutine and destroy this awaitable, so no member may be used after that.
    ResumeCallback resume(handle);
    if (auto* context = SynchronizationContext::Current()) {
        context->Post(resume);
    } else {
        ThreadPool::Default().Queue(resume);
    }
}

void ThreadPoolAwaitable::await_suspend(std::coroutine_handle<> handle) const {
    ThreadPool::Default().Queue(ResumeCallback(handle));
}

namespace {

// One pending delay: completed by its timer, cancelled by its token, or cancelled when its timer is dropped
// unrun (the timer queue was destroyed).
struct DelayOperation {
    std::shared_ptr<TaskStateBase> state = std::make_shared<TaskStateBase>();
    // Guards registration and fired, since the timer can fire before Delay has attached the
    // token's registration.
    std::mutex mutex;
    CancellationTokenRegistration registration;
    bool fired = false;

    // Relies on the state keeping its first outcome, so that this changes nothing after the timer
    // or the token has settled it.
    ~DelayOperation() { state->TrySetCanceled({}); }

    // Fire and Attach may run in either order. If Fire comes first, it disposes of an empty
    // registration and sets fired, and Attach then disposes of the real one; otherwise Fire takes
    // over the stored one. Disposal happens after unlocking, so no token code runs under the
    // mutex.
    void Fire() {
        CancellationTokenRegistration registered;
        {
            std::lock_guard lock(mutex);
            fired = true;
            registered = std::move(registration);
        }
        registered.Dispose();
        state->TrySetResult();
    }

    void Attach(CancellationTokenRegistration registered) {
        {
            std::lock_guard lock(mutex);
            if (!fired) {
                registration = std::move(registered);
                return;
            }
        }
        registered.Dispose();
    }
};

} // namespace
} // namespace detail

Task<> Task<void>::CompletedTask() {
    // All callers share this one settled state, so the handles returned here compare equal.
    static const Task<> completed = [] {
        auto state = std::make_shared<detail::TaskStateBase>();
        state->TrySetResult();
        return Task<>(std::move(state));
    }();
    return completed;
}

Task<> Task<void>::FromException(std::exception_ptr error) {
    if (!error) {
        throw ArgumentNullException("exception");
    }
    auto state = std::make_shared<detail::TaskStateBase>();
    state->TrySetException(std::move(error));
    return Task<>(std::move(state));
}

Task<> Task<void>::FromCanceled(const CancellationToken& token) {
    if (!token.IsCancellationRequested()) {
        throw ArgumentOutOfRangeException("cancellationToken");
    }
    auto state = std::make_shared<detail::TaskStateBase>();
    state->TrySetCanceled(token);
    return Task<>(std::move(state));
}

Task<> Task<void>::Delay(std::chrono::nanoseconds delay, CancellationToken token) {
    const bool infinite = delay == InfiniteTimeSpan;
    if (delay < std::chrono::nanoseconds{0} && !infinite) {
        throw ArgumentOutOfRangeException("delay");
    }
    // Tested before the zero delay, so a zero delay with a cancelled token ends Canceled rather
    // than completed.
    if (token.IsCancellationRequested()) {
        return FromCanceled(token);
    }
    if (delay == std::chrono::nanoseconds{0}) {
        return CompletedTask();
    }
    if (infinite && !token.CanBeCanceled()) {
        return Task<>(std::make_shared<detail::TaskStateBase>()); // never completes
    }
    auto operation = std::make_shared<detail::DelayOperation>();
    // The task holds only the state, not the operation. Otherwise an outstanding handle would keep
    // the operation alive and its destructor could not cancel the task when the timer is dropped.
    Task<> task(operation->state);
    if (infinite) {
        // Only the token can end it; the registration keeps the operation.
        operation->Attach(
            token.Register([operation](const CancellationToken& t) { operation->state->TrySetCanceled(t); }));
        return task;
    }
    // The timer keeps the operation; the token's callback only refers to it, so that a dropped timer still
    // releases it.
    TimerHandle timer = ITimerQueue::Current().Schedule(delay, [operation] { operation->Fire(); });
    if (token.CanBeCanceled()) {
        std::weak_ptr<detail::DelayOperation> weak = operation;
        operation->Attach(token.Register([weak, timer](const CancellationToken& t) {
            // The state is cancelled before the timer: cancelling the timer first could release
            // the last owner of the operation, whose destructor would then settle the task without
            // this token.
            if (auto op = weak.lock()) {
                op->state->TrySetCanceled(t);
            }
            timer.Cancel();
        }));
    }
    return task;
}

} // namespace Corvella

// ---- combinators and waiting ----

namespace Corvella {

namespace detail {

// Expects completed states and lets failures outrank cancellations. Success, Canceled, E1, E2
// makes the result Faulted with an aggregate of E1 and E2, and awaiting it throws E1, the first in
// list order rather than in time. False means that none failed or was cancelled, and the result is
// left for the caller to settle.
bool TrySettleUnsuccessful(TaskStateBase& result, const std::vector<std::shared_ptr<TaskStateBase>>& completed) {
    std::vector<std::exception_ptr> errors;
    std::exception_ptr first;
    bool canceled = false;
    for (const auto& state : completed) {
        if (state->Status() == TaskStatus::Faulted) {
            errors.push_back(state->Exception());
            if (!first) {
                // Exception() can differ from what awaiting throws, as for a nested WhenAll, so
                // the latter is fetched by throwing and catching it.
                try {
                    state->ThrowIfNotSucceeded();
                } catch (...) {
                    first = std::current_exception();
                }
            }
        } else if (state->Status() == TaskStatus::Canceled) {
            canceled = true;
        }
    }
    if (!errors.empty()) {
        result.TrySetException(std::make_exception_ptr(AggregateException(std::move(errors))), first);
        return true;
    }
    if (canceled) {
        result.TrySetCanceled({});
        return true;
    }
    return false;
}

CompletionWaiter::CompletionWaiter(const Task<>& task) : signal_(std::make_shared<Signal>()) {
    // The callback shares the Signal instead of referring to the waiter, so a completion after a
    // timeout still finds valid memory. Its empty context keeps it from being posted to a thread
    // that may be the one blocked in WaitFor.
    RequireState(task.StatePointer())->AddContinuation({{}, [signal = signal_] {
                                                            {
                                                                std::lock_guard lock(signal->mutex);
                                                                signal->completed = true;
                                                            }
                                                            signal->done.notify_all();
                                                        }});
}

bool CompletionWaiter::WaitFor(std::chrono::milliseconds timeout) {
    std::unique_lock lock(signal_->mutex);
    // The predicate covers a completion that came before the wait as well as spurious wakeups.
    return signal_->done.wait_for(lock, timeout, [this] { return signal_->completed; });
}

bool PumpUntilComplete(const Task<>& task, MainThreadQueue& queue, std::chrono::milliseconds timeout) {
    // Completion on another thread wakes the wait; the link is cut before returning, so a late completion
    // never touches a queue that may be gone by then.
    struct Link {
        std::mutex mutex;
        MainThreadQueue* queue;
    };
    auto link = std::make_shared<Link>();
    link->queue = &queue;
    RequireState(task.StatePointer())->AddContinuation({{}, [link] {
                                                            std::lock_guard lock(link->mutex);
                                                            if (link->queue) {
                                                                link->queue->Wake();
                                                            }
                                                        }});
    // Cuts the link on every way out, including an exception from Pump. Taking the mutex makes it
    // wait for a Wake already in progress, so the queue is not in use by the callback after the
    // return.
    struct Unlink {
        std::shared_ptr<Link> link;
        ~Unlink() {
            std::lock_guard lock(link->mutex);
            link->queue = nullptr;
        }
    } unlink{link};

    const auto deadline = std::chrono::steady_clock::now() + timeout;
    for (;;) {
        // Pumping comes before both tests, so even a zero timeout runs pending work once, and a
        // task finished by the last pump counts as complete although the deadline has passed.
        queue.Pump();
        if (task.IsCompleted()) {
            return true;
        }
        const auto now = std::chrono::steady_clock::now();
        if (now >= deadline) {
            return false;
        }
        // The cast rounds down, so 0.4 ms left would become a wait of 0 and the loop would spin
        // until the deadline; the extra millisecond prevents that.
        queue.WaitForPending(std::chrono::duration_cast<std::chrono::milliseconds>(deadline - now) +
                                 std::chrono::milliseconds{1},
                             [&task] { return task.IsCompleted(); });
    }
}

void ThrowNotCompleted(const std::string& what) {
    throw TimeoutException(what);
}

} // namespace detail

Task<> WhenAll(const std::vector<Task<>>& tasks) {
    auto states = detail::StatesOf(tasks);
    if (states.empty()) {
        return Task<>::CompletedTask();
    }
    auto result = std::make_shared<detail::TaskStateBase>();
    detail::JoinAll(states, [result](const std::vector<std::shared_ptr<detail::TaskStateBase>>& completed) {
        if (!detail::TrySettleUnsuccessful(*result, completed)) {
            result->TrySetResult();
        }
    });
    return Task<>(result);
}

void Forget(const Task<>& task, std::function<void(std::exception_ptr)> onError) {
    // The callback is stored in the state it watches, so a strong pointer would form a cycle and
    // keep a task that never completes alive for good.
    std::weak_ptr<detail::TaskStateBase> weak = detail::RequireState(task.StatePointer());
    task.StatePointer()->AddContinuation({{}, [weak, onError = std::move(onError)] {
                                              auto state = weak.lock();
                                              // Only failures are passed on; success and
                                              // cancellation end here silently. For a task that
                                              // has already completed, this runs, and may call
                                              // onError, before Forget returns.
                                              if (!state || state->Status() != TaskStatus::Faulted) {
                                                  return;
                                              }
                                              if (!onError) {
                                                  UnobservedErrors::Report(state->Exception());
                                                  return;
                                              }
                                              try {
                                                  onError(state->Exception());
                                              } catch (...) {
                                                  UnobservedErrors::Report(std::current_exception());
                                              }
                                          }});
}

} // namespace Corvella
