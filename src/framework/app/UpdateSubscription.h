#pragma once

// The entries of the update dispatcher's table. An entry is the subscription handed to the subscriber:
// disposing it asks the dispatcher to remove it at the start of the next frame.

#include "framework/app/IUpdatable.h"
#include "framework/core/IDisposable.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella {

class UpdateSubscription;

namespace detail {
// What the dispatcher and its subscriptions share: the requests not yet applied. Any thread.
struct UpdateRequestQueue {
    std::mutex Mutex;
    std::vector<std::shared_ptr<UpdateSubscription>> Pending;
    std::atomic<bool> Dirty{false};
    std::atomic<bool> Disposed{false};

    void Enqueue(std::shared_ptr<UpdateSubscription> entry) {
        {
            std::lock_guard lock(Mutex);
            Pending.push_back(std::move(entry));
        }
        Dirty.store(true, std::memory_order_release);
    }
};
} // namespace detail

class UpdateSubscription : public IDisposable, public std::enable_shared_from_this<UpdateSubscription> {
public:
    UpdateSubscription(const UpdateSubscription&) = delete;
    UpdateSubscription& operator=(const UpdateSubscription&) = delete;

    // Requests removal; ignored once the dispatcher is disposed or gone. Any thread.
    void Dispose() override;

    // Position in the dispatcher's table; -1 when not in it. Main thread.
    std::int32_t Index() const noexcept { return index_; }
    bool Remove() const noexcept { return remove_.load(std::memory_order_acquire); }

    // One frame; ts is the frame's tick value.
    virtual void OnNext(std::int32_t ts) = 0;
    // Once, when the entry leaves the table.
    virtual void OnCompleted() = 0;

protected:
    explicit UpdateSubscription(std::weak_ptr<detail::UpdateRequestQueue> collection)
        : collection_(std::move(collection)) {}

private:
    friend class UpdateDispatcher;

    std::weak_ptr<detail::UpdateRequestQueue> collection_;
    std::int32_t index_ = -1;
    bool added_ = false;
    std::atomic<bool> remove_{false};
};

// Calls the updatable every frame.
class DefaultUpdatable : public UpdateSubscription {
public:
    DefaultUpdatable(std::weak_ptr<detail::UpdateRequestQueue> collection, std::shared_ptr<IUpdatable> updatable)
        : UpdateSubscription(std::move(collection)), updatable_(std::move(updatable)) {}

    void OnNext(std::int32_t) override { updatable_->Update(); }
    void OnCompleted() override {}
    const std::shared_ptr<IUpdatable>& Updatable() const noexcept { return updatable_; }

private:
    std::shared_ptr<IUpdatable> updatable_;
};

// Calls the updatable on the first frame at least one interval after the previous call (or after the
// subscription was made); missed intervals are not caught up.
class DefaultUpdatableWithInterval final : public DefaultUpdatable {
public:
    DefaultUpdatableWithInterval(std::weak_ptr<detail::UpdateRequestQueue> collection,
                                 std::shared_ptr<IUpdatable> updatable, std::int32_t intervalMs, std::int32_t now)
        : DefaultUpdatable(std::move(collection), std::move(updatable)), interval_(intervalMs), last_(now) {}

    void OnNext(std::int32_t ts) override;
    std::int32_t IntervalMs() const noexcept { return interval_; }

private:
    std::int32_t interval_;
    std::int32_t last_;
};

} // namespace Corvella
