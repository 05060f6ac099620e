#pragma once

// Cooperative cancellation. A CancellationTokenSource owns the right to cancel; the CancellationToken values it
// hands out let code ask whether cancellation was requested and register callbacks that run when it is.
//
// - A default token (None()) can never be cancelled; Register on it does nothing.
// - Cancel() runs the registered callbacks once, on the cancelling thread, newest first; the failures of all
//   of them are gathered into one AggregateException thrown by Cancel() after every callback has run.
// - A callback registered on an already cancelled token runs at once, on the registering thread.
// - Disposing a registration removes its callback; when that callback is running on another thread at that
//   moment, Dispose waits until it has finished (not when called from inside the callback itself).
// - Callbacks must not block on the thread that disposes their registration.

#include "framework/core/Exceptions.h"
#include "framework/core/IDisposable.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <vector>

namespace Corvella {

class CancellationToken;
class CancellationTokenRegistration;

namespace detail {
class CancellationState;
}

class CancellationToken {
public:
    // The token that is never cancelled (same as None()).
    CancellationToken() noexcept = default;
    // true: a token that is already cancelled; false: None().
    explicit CancellationToken(bool canceled);

    static CancellationToken None() noexcept { return {}; }

    bool CanBeCanceled() const noexcept { return state_ != nullptr; }
    bool IsCancellationRequested() const noexcept;
    // Throws OperationCanceledException carrying this token when cancellation was requested.
    void ThrowIfCancellationRequested() const;

    // Registers a callback that runs when cancellation is requested (at once when it already was).
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void()> callback) const;
    // The same, with the token handed to the callback, so that the callback need not hold the token itself.
    [[nodiscard]] CancellationTokenRegistration Register(std::function<void(const CancellationToken&)> callback) const;

    // Tokens are equal when they come from the same source (all None() tokens are equal).
    friend bool operator==(const CancellationToken& a, const CancellationToken& b) noexcept {
        return a.state_ == b.state_;
    }

private:
    friend class CancellationTokenSource;
    friend class detail::CancellationState;
    explicit CancellationToken(std::shared_ptr<detail::CancellationState> state) noexcept : state_(std::move(state)) {}

    std::shared_ptr<detail::CancellationState> state_;
};

// A registered callback. Move-only; disposing (or destroying) it unregisters the callback.
class CancellationTokenRegistration : public IDisposable {
public:
    CancellationTokenRegistration() noexcept = default;
    CancellationTokenRegistration(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration& operator=(CancellationTokenRegistration&& other) noexcept;
    CancellationTokenRegistration(const CancellationTokenRegistration&) = delete;
    CancellationTokenRegistration& operator=(const CancellationTokenRegistration&) = delete;
    ~CancellationTokenRegistration() override { Dispose(); }

    // Unregisters the callback, waiting for it when it is running on another thread. Idempotent.
    void Dispose() override;
    // Unregisters the callback without blocking and calls `done` once it is certain the callback is not and
    // will not be running: at once, or on the cancelling thread right after the running callback returns.
    void DisposeThen(std::function<void()> done);

    // The token the callback was registered on (None() for an empty registration).
    CancellationToken Token() const;

private:
    friend class CancellationToken;
    CancellationTokenRegistration(std::weak_ptr<detail::CancellationState> state, std::uint64_t id) noexcept
        : state_(std::move(state)), id_(id) {}

    std::weak_ptr<detail::CancellationState> state_;
    std::uint64_t id_ = 0;
};

class CancellationTokenSource : public IDisposable {
public:
    CancellationTokenSource();
    // A source that cancels itself once `delay` has passed on the current timer queue.
    explicit CancellationTokenSource(std::chrono::nanoseconds delay);
    CancellationTokenSource(CancellationTokenSource&&) noexcept = default;
    CancellationTokenSource& operator=(CancellationTokenSource&& other) noexcept;
    CancellationTokenSource(const CancellationTokenSource&) = delete;
    CancellationTokenSource& operator=(const CancellationTokenSource&) = delete;
    // Disposes; it does not cancel.
    ~CancellationTokenSource() override;

    // Throws ObjectDisposedException after Dispose().
    CancellationToken Token() const;
    bool IsCancellationRequested() const noexcept;

    // Requests cancellation (only the first call has an effect). Throws AggregateException with the failures of
    // the callbacks, and ObjectDisposedException after Dispose().
    void Cancel();
    // Cancels once `delay` has passed on the current timer queue (see TimerQueue.h), replacing an earlier
    // CancelAfter; InfiniteTimeSpan stops the pending one. No effect once cancelled. Negative delays other
    // than InfiniteTimeSpan are rejected.
    void CancelAfter(std::chrono::nanoseconds delay);

    // A source that is cancelled as soon as any of the tokens is (at once when one already is). Its own
    // Cancel() does not reach the given tokens.
    static CancellationTokenSource CreateLinkedTokenSource(std::initializer_list<CancellationToken> tokens);
    static CancellationTokenSource CreateLinkedTokenSource(const std::vector<CancellationToken>& tokens);
    template <typename... Tokens>
    static CancellationTokenSource CreateLinkedTokenSource(const CancellationToken& first, const Tokens&... rest) {
        return CreateLinkedTokenSource(std::vector<CancellationToken>{first, rest...});
    }

    // Stops a pending CancelAfter and drops the links to other tokens. Tokens already handed out keep their
    // state. Idempotent.
    void Dispose() override;

private:
    std::shared_ptr<detail::CancellationState> state_;
};

// Thrown where work stops because cancellation was requested. A coroutine that lets it escape ends Canceled.
class OperationCanceledException : public Exception {
public:
    explicit OperationCanceledException(Corvella::CancellationToken token = {});
    OperationCanceledException(std::string message, Corvella::CancellationToken token,
                               std::exception_ptr inner = nullptr);
    const Corvella::CancellationToken& CancellationToken() const noexcept { return token_; }
    CORVELLA_EXCEPTION_KIND(OperationCanceledException)

private:
    Corvella::CancellationToken token_;
};

// What awaiting (or reading the result of) a cancelled task throws.
class TaskCanceledException : public OperationCanceledException {
public:
    explicit TaskCanceledException(Corvella::CancellationToken token = {});
    CORVELLA_EXCEPTION_KIND(TaskCanceledException)
};

// Whether the error is an OperationCanceledException (or derived from one); false for none.
bool IsOperationCanceled(const std::exception_ptr& error) noexcept;

} // namespace Corvella
