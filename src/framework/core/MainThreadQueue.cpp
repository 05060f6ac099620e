#include "framework/core/MainThreadQueue.h"

#include "framework/core/Exceptions.h"
#include "framework/core/UnobservedErrors.h"

#include <unordered_map>

namespace Corvella {

namespace {

// The queues alive now, by id.
struct Registry {
    std::mutex mutex;
    std::uint64_t lastId = 0;
    std::unordered_map<std::uint64_t, MainThreadQueue*> queues;
};

Registry& Queues() {
    static Registry registry;
    return registry;
}

} // namespace

MainThreadQueue::MainThreadQueue() {
    auto& registry = Queues();
    std::lock_guard lock(registry.mutex);
    id_ = ++registry.lastId;
    registry.queues.emplace(id_, this);
}

bool MainThreadQueue::PostIfAlive(std::uint64_t id, std::function<void()>& callback) {
    auto& registry = Queues();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.queues.find(id);
    if (it == registry.queues.end()) {
        return false;
    }
    it->second->Post(std::move(callback));
    return true;
}

MainThreadQueue* MainThreadQueue::FindAlive(std::uint64_t id) {
    auto& registry = Queues();
    std::lock_guard lock(registry.mutex);
    const auto it = registry.queues.find(id);
    return it == registry.queues.end() ? nullptr : it->second;
}

MainThreadQueue::~MainThreadQueue() {
    {
        auto& registry = Queues();
        std::lock_guard lock(registry.mutex);
        registry.queues.erase(id_);
    }
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        closed_ = true;
        dropped.swap(queue_);
    }
    // Destroyed outside the lock: a dropped coroutine may complete tasks whose awaiters post here again, and
    // those posts are dropped too.
    dropped.clear();
}

void MainThreadQueue::Post(std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    std::unique_lock lock(mutex_);
    if (closed_) {
        lock.unlock();
        return; // `callback` is destroyed on return, outside the lock
    }
    queue_.push_back(std::move(callback));
    // Notified under the lock: once the item is in, the owning thread may run it and destroy the queue, so
    // the condition variable must not be touched after the lock is let go.
    changed_.notify_all();
}

std::size_t MainThreadQueue::Pump() {
    std::unique_lock lock(mutex_);
    if (queue_.empty()) {
        // An empty pump (most frames) makes no queue of its own: a new deque allocates even when empty.
        return 0;
    }
    std::deque<std::function<void()>> batch;
    batch.swap(queue_);
    lock.unlock();
    SynchronizationContextScope scope(this);
    std::size_t ran = 0;
    while (!batch.empty()) {
        auto callback = std::move(batch.front());
        batch.pop_front();
        try {
            callback();
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
        ++ran;
    }
    return ran;
}

std::size_t MainThreadQueue::Pending() const {
    std::lock_guard lock(mutex_);
    return queue_.size();
}

bool MainThreadQueue::WaitForPending(std::chrono::milliseconds timeout, const std::function<bool()>& stopWaiting) {
    std::unique_lock lock(mutex_);
    const auto wakeups = wakeups_;
    changed_.wait_for(lock, timeout,
                      [&] { return !queue_.empty() || wakeups_ != wakeups || (stopWaiting && stopWaiting()); });
    return !queue_.empty();
}

void MainThreadQueue::Wake() {
    {
        std::lock_guard lock(mutex_);
        ++wakeups_;
    }
    changed_.notify_all();
}

} // namespace Corvella
