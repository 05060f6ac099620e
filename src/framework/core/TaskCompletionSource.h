#pragma once

// TaskCompletionSource<T>: a task completed by hand. Copies share the same task. The first of result, failure
// or cancellation wins; later Try* calls return false, later Set* calls throw InvalidOperationException.
// Thread-safe. Continuations of awaiters that captured no context run inline on the completing thread,
// unless the source was made with RunContinuationsAsynchronously (they then go to the thread pool).

#include "framework/core/Task.h"

#include <type_traits>
#include <utility>

namespace Corvella {

template <typename T = void>
class TaskCompletionSource {
public:
    explicit TaskCompletionSource(TaskCreationOptions options = TaskCreationOptions::None)
        : state_(std::make_shared<detail::TaskStateOf<T>>(options == TaskCreationOptions::RunContinuationsAsynchronously)) {}

    Corvella::Task<T> Task() const { return Corvella::Task<T>(state_); }

    template <typename U = T>
        requires(!std::is_void_v<T>)
    bool TrySetResult(U&& value) const {
        return state_->TrySetResult(std::forward<U>(value));
    }
    bool TrySetResult() const
        requires std::is_void_v<T>
    {
        return state_->TrySetResult();
    }
    // Throws ArgumentNullException for a null error.
    bool TrySetException(std::exception_ptr error) const {
        if (!error) {
            throw ArgumentNullException("exception");
        }
        return state_->TrySetException(std::move(error));
    }
    bool TrySetCanceled(const CancellationToken& token = {}) const { return state_->TrySetCanceled(token); }

    template <typename U = T>
        requires(!std::is_void_v<T>)
    void SetResult(U&& value) const {
        ThrowIfLost(TrySetResult(std::forward<U>(value)));
    }
    void SetResult() const
        requires std::is_void_v<T>
    {
        ThrowIfLost(TrySetResult());
    }
    void SetException(std::exception_ptr error) const { ThrowIfLost(TrySetException(std::move(error))); }
    void SetCanceled(const CancellationToken& token = {}) const { ThrowIfLost(TrySetCanceled(token)); }

private:
    static void ThrowIfLost(bool won) {
        if (!won) {
            throw InvalidOperationException(
                "An attempt was made to transition a task to a final state when it had already completed.");
        }
    }

    std::shared_ptr<detail::TaskStateOf<T>> state_;
};

} // namespace Corvella
