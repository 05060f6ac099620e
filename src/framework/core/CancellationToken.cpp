/*
 * Implements cooperative cancellation. A source and its tokens share one CancellationState, which
 * holds the flag, the registered callbacks, the timer and the links to other tokens. Register adds
 * a callback there, or runs it at once when the flag is already set; Cancel sets the flag and then
 * runs the callbacks one by one on the calling thread. Timers and linked tokens reach a state
 * through weak references and call the same Cancel. Disposing a source drops its timer and links
 * but does not cancel its tokens.
 */
#include "framework/core/CancellationToken.h"

#include "framework/core/TimerQueue.h"
#include "framework/core/UnobservedErrors.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <utility>

namespace Corvella {

namespace detail {

// The shared state of one source and its tokens. Callbacks are never run or destroyed under the lock, so a
// callback may register, dispose registrations or cancel other sources freely.
class CancellationState : public std::enable_shared_from_this<CancellationState> {
public:
    using Callback = std::function<void(const CancellationToken&)>;

    // The acquire load pairs with the release store in Cancel, so a thread that sees the flag
    // without taking the lock also sees what was written before it was set.
    bool IsCancellationRequested() const noexcept { return canceled_.load(std::memory_order_acquire); }

    // Returns the registration id, or 0 when cancellation was already requested and the callback has run.
    std::uint64_t Add(Callback callback) {
        {
            std::lock_guard lock(mutex_);
            // Cancel sets the flag under this same lock, so a callback is either stored in time
            // for Cancel to find it or run below; none is lost in between.
            if (!IsCancellationRequested()) {
                const auto id = ++nextId_;
                callbacks_.emplace_back(id, std::move(callback));
                return id;
            }
        }
        callback(Token());
        return 0;
    }

    // Once this returns, the callback is not running on another thread, so the caller may free
    // what it uses. Called from inside the callback itself it returns at once, as waiting there
    // would never end.
    void Remove(std::uint64_t id) {
        Callback removed;
        std::unique_lock lock(mutex_);
        if (TakeCallback(id, removed)) {
            lock.unlock();
            return; // `removed` is destroyed outside the lock
        }
        if (runningId_ == id && runningThread_ != std::this_thread::get_id()) {
            // Waits for the id to change rather than to become 0, because Cancel may already be
            // running the next callback when this thread wakes.
            finished_.wait(lock, [&] { return runningId_ != id; });
        }
    }

    // The non-blocking counterpart of Remove: if the callback is running on another thread, done
    // is left for that thread to call afterwards; otherwise done runs here.
    void RemoveThen(std::uint64_t id, std::function<void()> done) {
        Callback removed;
        {
            std::lock_guard lock(mutex_);
            if (!TakeCallback(id, removed) && runningId_ == id && runningThread_ != std::this_thread::get_id()) {
                afterRunning_.push_back(std::move(done));
                return;
            }
        }
        // Destroys the callback and its captures before done reports that the registration is
        // over.
        removed = nullptr;
        if (done) {
            done();
        }
    }

    void Cancel() {
        {
            std::lock_guard lock(mutex_);
            // Only the first call goes on to run callbacks. A later one returns at once, possibly
            // while the first is still running them.
            if (IsCancellationRequested()) {
                return;
            }
            canceled_.store(true, std::memory_order_release);
        }
        const auto token = Token();
        std::vector<std::exception_ptr> errors;
        for (;;) {
            Callback callback;
            {
                // The lock is taken anew for each callback, so a callback may remove another that
                // is still waiting, and that one then never runs. Taking from the back runs the
                // newest first: 1, 2, 3 run as 3, 2, 1.
                std::lock_guard lock(mutex_);
                if (callbacks_.empty()) {
                    break;
                }
                // The running id is set under the lock that also takes the entry out, so Remove
                // finds the callback either in the list or marked as running, never in neither
                // place.
                runningId_ = callbacks_.back().first;
                runningThread_ = std::this_thread::get_id();
                callback = std::move(callbacks_.back().second);
                callbacks_.pop_back();
            }
            try {
                callback(token);
            } catch (...) {
                // A throwing callback does not stop the others; the errors are collected and
                // thrown together at the end.
                errors.push_back(std::current_exception());
            }
            // The captures are destroyed while the id still counts as running, so a thread waiting
            // in Remove returns only after they are gone.
            callback = nullptr;
            std::vector<std::function<void()>> after;
            {
                std::lock_guard lock(mutex_);
                runningId_ = 0;
                after.swap(afterRunning_);
            }
            finished_.notify_all();
            for (auto& done : after) {
                try {
                    done();
                } catch (...) {
                    errors.push_back(std::current_exception());
                }
            }
        }
        if (!errors.empty()) {
            throw AggregateException(std::move(errors));
        }
    }

    CancellationToken Token() { return CancellationToken(shared_from_this()); }

    // Source-side fields, used by CancellationTokenSource only, under the same lock.
    void SetTimer(TimerHandle timer) {
        TimerHandle previous;
        {
            std::lock_guard lock(mutex_);
            // A new timer replaces the old one, so with two CancelAfter calls the later delay
            // counts. The old timer is cancelled after the lock is released.
            previous = std::exchange(timer_, std::move(timer));
        }
        previous.Cancel();
    }

    void AddLinks(std::vector<CancellationTokenRegistration> links) {
        std::lock_guard lock(mutex_);
        for (auto& link : links) {
            links_.push_back(std::move(link));
        }
    }

    bool IsDisposed() const {
        std::lock_guard lock(mutex_);
        return disposed_;
    }

    void DisposeSource() {
        TimerHandle timer;
        std::vector<CancellationTokenRegistration> links;
        {
            std::lock_guard lock(mutex_);
            disposed_ = true;
            timer = std::exchange(timer_, {});
            // The links are moved out and released after the lock, since ending one can wait for a
            // running callback that calls Cancel on this state and needs this mutex. A second call
            // finds nothing left to release.
            links.swap(links_);
        }
        timer.Cancel();
        links.clear();
    }

private:
    bool TakeCallback(std::uint64_t id, Callback& out) {
        auto it = std::find_if(callbacks_.begin(), callbacks_.end(), [id](const auto& e) { return e.first == id; });
        if (it == callbacks_.end()) {
            return false;
        }
        // Moved out instead of destroyed here, because the caller holds the lock and must let the
        // callback go after releasing it.
        out = std::move(it->second);
        callbacks_.erase(it);
        return true;
    }

    mutable std::mutex mutex_;
    std::condition_variable finished_;
    std::atomic<bool> canceled_{false};
    std::uint64_t nextId_ = 0;
    std::vector<std::pair<std::uint64_t, Callback>> callbacks_; // in registration order
    // 0 while no callback is running; ids start at 1, so the two can't be confused.
    std::uint64_t runningId_ = 0;
    std::thread::id runningThread_;
    // Completions left by RemoveThen while a callback was running; Cancel takes them out after
    // that callback and calls them unlocked.
    std::vector<std::function<void()>> afterRunning_;
    bool disposed_ = false;
    TimerHandle timer_;
    std::vector<CancellationTokenRegistration> links_;
};

} // namespace detail

namespace {

// Tokens created as cancelled share this one state, built on first use. It collects no callbacks,
// since Add runs them at once when the flag is set.
std::shared_ptr<detail::CancellationState> CanceledState() {
    static const auto state = [] {
        auto s = std::make_shared<detail::CancellationState>();
        s->Cancel();
        return s;
    }();
    return state;
}

} // namespace

// ---- CancellationToken ----

CancellationToken::CancellationToken(bool canceled) : state_(canceled ? CanceledState() : nullptr) {}

bool CancellationToken::IsCancellationRequested() const noexcept {
    return state_ && state_->IsCancellationRequested();
}

void CancellationToken::ThrowIfCancellationRequested() const {
    if (IsCancellationRequested()) {
        throw OperationCanceledException(*this);
    }
}

CancellationTokenRegistration CancellationToken::Register(std::function<void()> callback) const {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    return Register(std::function<void(const CancellationToken&)>(
        [callback = std::move(callback)](const CancellationToken&) { callback(); }));
}

CancellationTokenRegistration
CancellationToken::Register(std::function<void(const CancellationToken&)> callback) const {
    // Checked before the state, so an empty callback is an error even on a token that can never be
    // cancelled.
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    if (!state_) {
        return {};
    }
    const auto id = state_->Add(std::move(callback));
    if (id == 0) {
        return {};
    }
    return CancellationTokenRegistration(state_, id);
}

// ---- CancellationTokenRegistration ----

CancellationTokenRegistration::CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept
    : state_(std::move(other.state_)), id_(std::exchange(other.id_, 0)) {}

CancellationTokenRegistration&
CancellationTokenRegistration::operator=(CancellationTokenRegistration&& other) noexcept {
    if (this != &other) {
        // The old registration ends first, which may block until its callback has finished on
        // another thread.
        Dispose();
        state_ = std::move(other.state_);
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

void CancellationTokenRegistration::Dispose() {
    // Clearing the id first makes a repeated Dispose do nothing.
    const auto id = std::exchange(id_, 0);
    if (id == 0) {
        return;
    }
    if (auto state = std::exchange(state_, {}).lock()) {
        state->Remove(id);
    }
}

void CancellationTokenRegistration::DisposeThen(std::function<void()> done) {
    const auto id = std::exchange(id_, 0);
    auto state = std::exchange(state_, {}).lock();
    // With nothing left to remove, done still runs, so a caller waiting for it, such as
    // CancellableTcs::DisposeAsync, completes in this case too.
    if (id == 0 || !state) {
        if (done) {
            done();
        }
        return;
    }
    state->RemoveThen(id, std::move(done));
}

CancellationToken CancellationTokenRegistration::Token() const {
    auto state = state_.lock();
    return state ? state->Token() : CancellationToken{};
}

// ---- CancellationTokenSource ----

CancellationTokenSource::CancellationTokenSource() : state_(std::make_shared<detail::CancellationState>()) {}

CancellationTokenSource::CancellationTokenSource(std::chrono::nanoseconds delay) : CancellationTokenSource() {
    CancelAfter(delay);
}

CancellationTokenSource& CancellationTokenSource::operator=(CancellationTokenSource&& other) noexcept {
    if (this != &other) {
        Dispose();
        state_ = std::move(other.state_);
    }
    return *this;
}

CancellationTokenSource::~CancellationTokenSource() {
    Dispose();
}

CancellationToken CancellationTokenSource::Token() const {
    // A moved-from source has no state and is treated like a disposed one.
    if (!state_ || state_->IsDisposed()) {
        throw ObjectDisposedException("CancellationTokenSource");
    }
    return state_->Token();
}

bool CancellationTokenSource::IsCancellationRequested() const noexcept {
    return state_ && state_->IsCancellationRequested();
}

void CancellationTokenSource::Cancel() {
    if (!state_ || state_->IsDisposed()) {
        throw ObjectDisposedException("CancellationTokenSource");
    }
    state_->Cancel();
}

void CancellationTokenSource::CancelAfter(std::chrono::nanoseconds delay) {
    if (!state_ || state_->IsDisposed()) {
        throw ObjectDisposedException("CancellationTokenSource");
    }
    // InfiniteTimeSpan is exempt from the range check; further down it removes a pending timer
    // without setting a new one.
    if (delay < std::chrono::nanoseconds{0} && delay != InfiniteTimeSpan) {
        throw ArgumentOutOfRangeException("delay");
    }
    if (state_->IsCancellationRequested()) {
        return;
    }
    if (delay == InfiniteTimeSpan) {
        state_->SetTimer({});
        return;
    }
    // The weak reference keeps a pending timer from prolonging the state's life; if the state is
    // gone when it fires, nothing happens.
    std::weak_ptr<detail::CancellationState> weak = state_;
    state_->SetTimer(ITimerQueue::Current().Schedule(delay, [weak] {
        if (auto state = weak.lock()) {
            state->Cancel(); // failures of callbacks reach UnobservedErrors through the timer queue
        }
    }));
}

CancellationTokenSource
CancellationTokenSource::CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens) {
    return CreateLinkedTokenSource(std::vector<CancellationToken>(tokens));
}

CancellationTokenSource CancellationTokenSource::CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens) {
    CancellationTokenSource source;
    std::weak_ptr<detail::CancellationState> weak = source.state_;
    std::vector<CancellationTokenRegistration> links;
    for (const auto& token : tokens) {
        if (!token.CanBeCanceled()) {
            continue;
        }
        links.push_back(token.Register([weak] {
            if (auto state = weak.lock()) {
                // If callbacks of the linked source fail, the AggregateException thrown here is
                // collected in turn by the Cancel that is running this link.
                state->Cancel();
            }
        }));
        // A token that is already cancelled runs its link inside Register, so the new source is
        // cancelled by now and further links would be useless.
        if (source.IsCancellationRequested()) {
            break;
        }
    }
    // The state owns the links from here on, so they last until the source is disposed.
    source.state_->AddLinks(std::move(links));
    return source;
}

void CancellationTokenSource::Dispose() {
    if (state_) {
        state_->DisposeSource();
    }
}

// ---- exceptions ----

OperationCanceledException::OperationCanceledException(Corvella::CancellationToken token)
    : OperationCanceledException("The operation was canceled.", std::move(token)) {}

OperationCanceledException::OperationCanceledException(std::string message, Corvella::CancellationToken token,
                                                       std::exception_ptr inner)
    : Exception(std::move(message), std::move(inner)), token_(std::move(token)) {}

TaskCanceledException::TaskCanceledException(Corvella::CancellationToken token)
    : OperationCanceledException("A task was canceled.", std::move(token)) {}

// Also true for a TaskCanceledException, which derives from the type caught here; a null pointer
// gives false, as it can't be rethrown.
bool IsOperationCanceled(const std::exception_ptr& error) noexcept {
    if (!error) {
        return false;
    }
    try {
        std::rethrow_exception(error);
    } catch (const OperationCanceledException&) {
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace Corvella
