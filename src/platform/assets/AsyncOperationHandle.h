#pragma once

// The handle of an addressable operation: shared by every copy, valid until released. Status None while it
// runs, then Succeeded with its Result or Failed with its OperationException. Completed handlers run once when
// the operation ends, on the thread that calls AddressableAssets::Update; added after the end they run at once.

#include "framework/core/Event.h"

#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <variant>

namespace Corvella::Engine {

enum class AsyncOperationStatus : std::int32_t { None = 0, Succeeded = 1, Failed = 2 };

class OperationState {
public:
    virtual ~OperationState() = default;
    AsyncOperationStatus status = AsyncOperationStatus::None;
    std::exception_ptr error;
    float percent = 0;
    bool valid = true;
    std::string debugName;
    Event<> completed;
    // A successful load that still holds a reference to the asset of this key.
    std::string heldKey;
    bool holdsReference = false;

    bool IsDone() const noexcept { return status != AsyncOperationStatus::None; }
    void Finish(AsyncOperationStatus result, std::exception_ptr failure = nullptr) {
        if (IsDone()) {
            return;
        }
        status = result;
        error = std::move(failure);
        percent = 1;
        completed.Raise();
        completed.Clear();
    }
};

template <typename T> class TypedOperationState final : public OperationState {
public:
    T result{};
};

template <typename T = std::monostate> class AsyncOperationHandle {
public:
    AsyncOperationHandle() = default;
    explicit AsyncOperationHandle(std::shared_ptr<TypedOperationState<T>> state) : state_(std::move(state)) {}

    bool IsValid() const noexcept { return state_ && state_->valid; }
    AsyncOperationStatus Status() const noexcept { return IsValid() ? state_->status : AsyncOperationStatus::None; }
    bool IsDone() const noexcept { return IsValid() && state_->IsDone(); }
    float PercentComplete() const noexcept { return IsValid() ? state_->percent : 0.0f; }
    const std::string& DebugName() const {
        static const std::string none;
        return state_ ? state_->debugName : none;
    }
    // The result once succeeded (a default value otherwise).
    const T& Result() const {
        static const T none{};
        return IsValid() && state_->status == AsyncOperationStatus::Succeeded ? state_->result : none;
    }
    std::exception_ptr OperationException() const { return IsValid() ? state_->error : nullptr; }

    // The handler gets this handle.
    [[nodiscard]] EventSubscription Completed(std::function<void(const AsyncOperationHandle&)> handler) {
        if (!state_) {
            return {};
        }
        if (state_->IsDone()) {
            handler(*this);
            return {};
        }
        std::weak_ptr<TypedOperationState<T>> weak = state_;
        return state_->completed.Subscribe([weak, handler = std::move(handler)] {
            if (auto s = weak.lock()) {
                handler(AsyncOperationHandle(s));
            }
        });
    }

    const std::shared_ptr<TypedOperationState<T>>& State() const noexcept { return state_; }
    friend bool operator==(const AsyncOperationHandle& a, const AsyncOperationHandle& b) noexcept {
        return a.state_ == b.state_;
    }

private:
    std::shared_ptr<TypedOperationState<T>> state_;
};

} // namespace Corvella::Engine
