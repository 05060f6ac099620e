#pragma once

// TaskCompletionSource<T>: a task completed by hand. Copies share the same task. The first of result, failure
// or cancellation wins; later Try* calls return false, later Set* calls throw InvalidOperationException.
// Thread-safe. Continuations of awaiters that captured no context run inline on the completing thread,
// unless the source was made with RunContinuationsAsynchronously (they then go to the thread pool).

#include "framework/core/Task.h"

#include <type_traits>
#include <utility>

namespace Corvella {

template <typename T = void> class TaskCompletionSource {
public:
    explicit TaskCompletionSource(TaskCreationOptions options = TaskCreationOptions::None)
        : state_(std::make_shared<detail::TaskStateOf<T>>(options == Asynchronous)) {}

    Corvella::Task<T> Task() const { return Corvella::Task<T>(state_); }

    // TrySetResult(value), or TrySetResult() for a source without a result.
    template <typename... Value> bool TrySetResult(Value&&... value) const {
        return state_->TrySetResult(std::forward<Value>(value)...);
    }
    // Throws ArgumentNullException for a null error.
    bool TrySetException(std::exception_ptr error) const {
        if (!error) {
            throw ArgumentNullException("exception");
        }
        return state_->TrySetException(std::move(error));
    }
    bool TrySetCanceled(const CancellationToken& token = {}) const { return state_->TrySetCanceled(token); }

    template <typename... Value> void SetResult(Value&&... value) const {
        ThrowIfLost(TrySetResult(std::forward<Value>(value)...));
    }
    void SetException(std::exception_ptr error) const { ThrowIfLost(TrySetException(std::move(error))); }
    void SetCanceled(const CancellationToken& token = {}) const { ThrowIfLost(TrySetCanceled(token)); }

private:
    static constexpr auto Asynchronous = TaskCreationOptions::RunContinuationsAsynchronously;

    static void ThrowIfLost(bool won) {
        if (!won) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    std::shared_ptr<detail::TaskStateOf<T>> state_;
};

} // namespace Corvella
