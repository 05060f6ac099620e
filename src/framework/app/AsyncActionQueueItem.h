#pragma once

// One submitted action inside a queue: the caller's completion source plus a status machine
// Created -> Invoked -> Completed | Failed | Cancelled, or Created -> Cancelled. Every transition is one atomic
// compare-exchange, so a cancellation racing with the start settles the caller's task exactly once.

#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <atomic>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

namespace Corvella {

enum class ActionQueueItemStatus : std::int32_t { Created = 0, Invoked = 1, Completed = 2, Failed = 3, Cancelled = 4 };

class IActionQueueItem {
public:
    virtual ~IActionQueueItem() = default;
    virtual std::shared_ptr<IAsyncActionBase> Action() const = 0;
    // Status Created and neither the caller's token nor the stop token cancelled.
    virtual bool CanInvoke() const = 0;
    // The caller's task.
    virtual Corvella::Task<> Task() const = 0;
    // The caller's token.
    virtual Corvella::CancellationToken CancellationToken() const = 0;
    // Runs the action; the task never fails (the outcome goes to the caller's task) except when the item was
    // already invoked.
    virtual Corvella::Task<> InvokeAsync() = 0;
    // Binds the item to the caller's token and the queue's stop token (status must be Created).
    virtual void Reset(Corvella::CancellationToken token, Corvella::CancellationToken stopToken) = 0;
    // Cancels a waiting item; false when it was already cancelled or has started.
    virtual bool Cancel(const Corvella::CancellationToken& token) = 0;
    virtual ActionQueueItemStatus Status() const noexcept = 0;
    virtual std::string ToString() const = 0;
};

namespace detail {
// "Created" ... "Cancelled", or "Unknown (n)".
std::string ActionQueueItemStatusName(std::int32_t status);
// Logs Error "Internal error: {Error}" with an InvalidOperationException of the same text.
void LogActionQueueInternalError(Logging::ILogger& logger, std::int32_t status, std::int32_t expected);
void LogActionQueueTrace(Logging::ILogger& logger, std::string_view messageTemplate, const std::string& action);
void LogActionFailed(Logging::ILogger& logger, const std::string& action, const std::exception_ptr& error);
} // namespace detail

template <typename T>
class ActionQueueItemBase : public IActionQueueItem, public std::enable_shared_from_this<ActionQueueItemBase<T>> {
public:
    ActionQueueItemBase(std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<IAsyncAction<T>> action)
        : logger_(std::move(logger)), action_(std::move(action)),
          completion_(TaskCreationOptions::RunContinuationsAsynchronously) {}
    ~ActionQueueItemBase() override { TakeRegistration().Dispose(); }

    std::shared_ptr<IAsyncActionBase> Action() const override { return action_; }
    bool CanInvoke() const override {
        return Status() == ActionQueueItemStatus::Created && !token_.IsCancellationRequested() &&
               !stopToken_.IsCancellationRequested();
    }
    Corvella::Task<> Task() const override { return completion_.Task(); }
    Corvella::Task<T> TypedTask() const { return completion_.Task(); }
    Corvella::CancellationToken CancellationToken() const override { return token_; }
    ActionQueueItemStatus Status() const noexcept override {
        return static_cast<ActionQueueItemStatus>(status_.load(std::memory_order_acquire));
    }

    void Reset(Corvella::CancellationToken token, Corvella::CancellationToken stopToken) override {
        const auto status = status_.load();
        if (status != Created) {
            throw InvalidOperationException("Incorrect status value " + std::to_string(status) + " (0 expected)");
        }
        stopToken_ = std::move(stopToken);
        TakeRegistration().Dispose();
        token_ = std::move(token);
        if (token_.CanBeCanceled()) {
            std::weak_ptr<ActionQueueItemBase> weak = this->shared_from_this();
            auto registration = token_.Register([weak](const Corvella::CancellationToken& cancelled) {
                if (auto self = weak.lock()) {
                    self->Cancel(cancelled);
                }
            });
            std::lock_guard lock(registrationMutex_);
            if (status_.load() == Created) {
                registration_ = std::move(registration);
            }
        }
    }

    bool Cancel(const Corvella::CancellationToken& token) override {
        std::int32_t expected = Created;
        if (status_.compare_exchange_strong(expected, Cancelled)) {
            detail::LogActionQueueTrace(*logger_, "Action cancelled: {Action}", ActionText());
            if (completion_.TrySetCanceled(token)) {
                TakeRegistration().Dispose();
            }
            return true;
        }
        if (expected != Cancelled) {
            detail::LogActionQueueInternalError(*logger_, expected, Created);
        }
        return false;
    }

    Corvella::Task<> InvokeAsync() override {
        std::int32_t expected = Created;
        if (!status_.compare_exchange_strong(expected, Invoked)) {
            return Corvella::Task<>::FromException(std::make_exception_ptr(
                InvalidOperationException("The action " + ActionText() + " has already been invoked.")));
        }
        return RunAsync(this->shared_from_this());
    }

    std::string ToString() const override {
        return ActionText() + ", State=" + detail::ActionQueueItemStatusName(status_.load()) +
               ", CanInvoke=" + (CanInvoke() ? "True" : "False");
    }

protected:
    // Runs the action with the linked token.
    virtual Corvella::Task<T> InvokeAsync(IAsyncAction<T>& action, Corvella::CancellationToken token) = 0;

private:
    static constexpr std::int32_t Created = 0, Invoked = 1, Completed = 2, Failed = 3, Cancelled = 4;

    std::string ActionText() const { return action_ ? action_->ToString() : std::string("(null)"); }

    CancellationTokenRegistration TakeRegistration() {
        std::lock_guard lock(registrationMutex_);
        return std::move(registration_);
    }

    static Corvella::Task<> RunAsync(std::shared_ptr<ActionQueueItemBase> self) {
        // From here on the caller's token no longer cancels the item; it reaches the action instead. Disposing
        // waits for a cancel callback that is running on another thread.
        self->TakeRegistration().Dispose();
        detail::LogActionQueueTrace(*self->logger_, "{Action}", self->ActionText());

        auto linked = CancellationTokenSource::CreateLinkedTokenSource(self->token_, self->stopToken_);
        std::exception_ptr error;
        std::optional<std::conditional_t<std::is_void_v<T>, bool, T>> result;
        try {
            if constexpr (std::is_void_v<T>) {
                co_await self->InvokeAsync(*self->action_, linked.Token()).ConfigureAwait(false);
                result.emplace(true);
            } else {
                result.emplace(co_await self->InvokeAsync(*self->action_, linked.Token()).ConfigureAwait(false));
            }
        } catch (...) {
            error = std::current_exception();
        }
        linked.Dispose();
        self->Settle(std::move(result), error);
    }

    template <typename R> void Settle(R result, const std::exception_ptr& error) {
        const std::string action = ActionText();
        if (!error) {
            std::int32_t expected = Invoked;
            if (status_.compare_exchange_strong(expected, Completed)) {
                detail::LogActionQueueTrace(*logger_, "Action completed: {Action}", action);
            } else {
                detail::LogActionQueueInternalError(*logger_, expected, Invoked);
            }
            if constexpr (std::is_void_v<T>) {
                completion_.TrySetResult();
            } else {
                completion_.TrySetResult(std::move(*result));
            }
            return;
        }
        Corvella::CancellationToken canceledToken;
        bool canceled = false;
        try {
            std::rethrow_exception(error);
        } catch (const OperationCanceledException& e) {
            canceled = true;
            canceledToken = e.CancellationToken();
        } catch (...) {
        }
        std::int32_t expected = Invoked;
        const bool won = status_.compare_exchange_strong(expected, canceled ? Cancelled : Failed);
        if (!won) {
            detail::LogActionQueueInternalError(*logger_, expected, Invoked);
        }
        if (canceled) {
            if (won) {
                detail::LogActionQueueTrace(*logger_, "Action cancelled: {Action}", action);
            }
            completion_.TrySetCanceled(canceledToken);
        } else {
            if (won) {
                detail::LogActionFailed(*logger_, action, error);
            }
            completion_.TrySetException(error);
        }
    }

    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<IAsyncAction<T>> action_;
    TaskCompletionSource<T> completion_;
    Corvella::CancellationToken token_;
    Corvella::CancellationToken stopToken_;
    std::mutex registrationMutex_;
    CancellationTokenRegistration registration_;
    std::atomic<std::int32_t> status_{Created};
};

// The item of an action; ActionQueueItem<> for actions without a result.
template <typename T = void> class ActionQueueItem final : public ActionQueueItemBase<T> {
public:
    using ActionQueueItemBase<T>::ActionQueueItemBase;
    using ActionQueueItemBase<T>::InvokeAsync;

protected:
    Corvella::Task<T> InvokeAsync(IAsyncAction<T>& action, Corvella::CancellationToken token) override {
        return action.InvokeAsync(std::move(token));
    }
};

} // namespace Corvella
