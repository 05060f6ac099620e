#pragma once

// The shared state behind Task<T> and TaskCompletionSource<T>: the outcome (set once, first attempt wins) and
// the continuations waiting for it. Internal to the task runtime; code elsewhere uses Task.h.

#include "framework/core/CancellationToken.h"
#include "framework/core/SynchronizationContext.h"

#include <atomic>
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace Corvella {

enum class TaskStatus : std::int32_t {
    Created = 0,
    WaitingForActivation = 1,
    Running = 3,
    RanToCompletion = 5,
    Canceled = 6,
    Faulted = 7,
};

enum class TaskCreationOptions : std::int32_t {
    None = 0,
    // Continuations that did not capture a context go to the thread pool instead of running inline on the
    // thread that completes the task.
    RunContinuationsAsynchronously = 64,
};

namespace detail {

// A captured synchronization context. For a MainThreadQueue it also remembers the queue's id, so that a
// continuation completing after the queue was destroyed is dropped instead of posted to freed memory.
struct CapturedContext {
    SynchronizationContext* context = nullptr;
    std::uint64_t queueId = 0;

    static CapturedContext Current();
    explicit operator bool() const noexcept { return context != nullptr; }
};

// A coroutine frame suspended on a task, owned until it is resumed: dropped unrun, it is destroyed (as a
// ResumeCallback's frame is).
class SuspendedFrame {
public:
    SuspendedFrame() noexcept = default;
    explicit SuspendedFrame(std::coroutine_handle<> handle) noexcept : handle_(handle) {}
    SuspendedFrame(SuspendedFrame&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    SuspendedFrame& operator=(SuspendedFrame&& other) noexcept {
        if (this != &other) {
            Destroy();
            handle_ = std::exchange(other.handle_, {});
        }
        return *this;
    }
    ~SuspendedFrame() { Destroy(); }

    explicit operator bool() const noexcept { return static_cast<bool>(handle_); }
    // Hands the frame over (to be resumed, or to a ResumeCallback).
    std::coroutine_handle<> Take() noexcept { return std::exchange(handle_, {}); }

private:
    void Destroy() noexcept {
        if (auto handle = std::exchange(handle_, {})) {
            handle.destroy();
        }
    }
    std::coroutine_handle<> handle_;
};

// What runs when a task completes: `callback`, or the resumption of `frame` for a coroutine awaiting the task
// (which needs no allocation when it resumes inline); posted to the captured context when there is one, else
// run on the completing thread (or on the thread pool for RunContinuationsAsynchronously).
struct Continuation {
    Continuation() = default;
    Continuation(CapturedContext c, std::function<void()> run) noexcept : context(c), callback(std::move(run)) {}
    Continuation(CapturedContext c, SuspendedFrame suspended) noexcept : context(c), frame(std::move(suspended)) {}

    CapturedContext context;
    std::function<void()> callback;
    SuspendedFrame frame;
};

// Resumes a suspended coroutine. It owns the frame until it runs: when the last copy is destroyed without
// having run (a context or the thread pool dropped it unrun), the frame is destroyed, which ends the
// coroutine's own task Canceled.
class ResumeCallback {
public:
    explicit ResumeCallback(std::coroutine_handle<> handle) : frame_(std::make_shared<Frame>(handle)) {}
    void operator()() const {
        if (auto handle = std::exchange(frame_->handle, {})) {
            handle.resume();
        }
    }

private:
    struct Frame {
        explicit Frame(std::coroutine_handle<> h) noexcept : handle(h) {}
        Frame(const Frame&) = delete;
        Frame& operator=(const Frame&) = delete;
        ~Frame() {
            if (handle) {
                handle.destroy();
            }
        }
        std::coroutine_handle<> handle;
    };
    std::shared_ptr<Frame> frame_;
};

// Runs a continuation as described above. Never throws: a failing callback is reported to UnobservedErrors.
void RunContinuation(Continuation continuation, bool runAsynchronously) noexcept;

class TaskStateBase : public std::enable_shared_from_this<TaskStateBase> {
public:
    explicit TaskStateBase(bool runContinuationsAsynchronously = false) noexcept
        : runAsynchronously_(runContinuationsAsynchronously) {}
    TaskStateBase(const TaskStateBase&) = delete;
    TaskStateBase& operator=(const TaskStateBase&) = delete;
    virtual ~TaskStateBase() = default;

    TaskStatus Status() const noexcept { return status_.load(std::memory_order_acquire); }
    bool IsCompleted() const noexcept {
        const auto s = Status();
        return s == TaskStatus::RanToCompletion || s == TaskStatus::Faulted || s == TaskStatus::Canceled;
    }
    // The failure of a faulted task; null otherwise.
    std::exception_ptr Exception() const noexcept;
    // The token a cancelled task was cancelled with.
    CancellationToken CanceledToken() const noexcept;

    // Returns when the task ran to completion; rethrows its failure or its cancellation error; throws
    // InvalidOperationException while it is pending.
    void ThrowIfNotSucceeded() const;

    bool TrySetResult() {
        return TryComplete(TaskStatus::RanToCompletion, [] {});
    }
    // `exception` is what Exception() reports; `thrown` (default: the same) is what awaiting rethrows.
    bool TrySetException(std::exception_ptr exception, std::exception_ptr thrown = nullptr);
    // `thrown` (default: a TaskCanceledException with the token) is what awaiting rethrows.
    bool TrySetCanceled(const CancellationToken& token, std::exception_ptr thrown = nullptr);
    // Completes from an escaped exception: Canceled for OperationCanceledException, else Faulted.
    bool TrySetFromException(std::exception_ptr error) noexcept;

    // Adds the continuation; false (leaving it untouched) when the task has already completed.
    bool TryAddContinuation(Continuation& continuation);
    // Adds the continuation, or runs it now when the task has already completed.
    void AddContinuation(Continuation continuation);

protected:
    template <typename Fill> bool TryComplete(TaskStatus status, Fill&& fill) {
        const auto self = shared_from_this(); // a continuation may drop the last other reference
        Continuation first;
        bool hasFirst = false;
        std::vector<Continuation> more;
        {
            std::lock_guard lock(mutex_);
            if (IsCompleted()) {
                return false;
            }
            fill();
            status_.store(status, std::memory_order_release);
            hasFirst = std::exchange(hasFirst_, false);
            if (hasFirst) {
                first = std::move(first_);
            }
            more.swap(more_);
        }
        if (hasFirst) {
            Run(self, std::move(first));
        }
        for (auto& continuation : more) {
            Run(self, std::move(continuation));
        }
        return true;
    }

private:
    void Run(const std::shared_ptr<TaskStateBase>& self, Continuation continuation) const;

    mutable std::mutex mutex_;
    std::atomic<TaskStatus> status_{TaskStatus::WaitingForActivation};
    const bool runAsynchronously_;
    // The continuations in the order they were added: most tasks have one awaiter, kept without allocating.
    bool hasFirst_ = false;
    std::exception_ptr exception_;
    std::exception_ptr thrown_;
    CancellationToken canceledToken_;
    Continuation first_;
    std::vector<Continuation> more_;
};

template <typename T> class TaskState final : public TaskStateBase {
public:
    using TaskStateBase::TaskStateBase;

    template <typename U> bool TrySetResult(U&& value) {
        return TryComplete(TaskStatus::RanToCompletion, [&] { value_.emplace(std::forward<U>(value)); });
    }

    const T& Value() const {
        ThrowIfNotSucceeded();
        return *value_;
    }

private:
    std::optional<T> value_;
};

template <typename T> using TaskStateOf = std::conditional_t<std::is_void_v<T>, TaskStateBase, TaskState<T>>;

} // namespace detail
} // namespace Corvella
