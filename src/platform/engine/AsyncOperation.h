#pragma once

// An operation the engine runs over several frames (a scene load, a web request, an asset load) and marks
// done. Whoever runs it calls SetProgress and Complete on the main thread; IsDone and Progress may be read
// from any thread.

#include "framework/core/Event.h"

#include <atomic>
#include <functional>
#include <memory>

namespace Corvella::Engine {

class AsyncOperation {
public:
    AsyncOperation() = default;
    virtual ~AsyncOperation() = default;
    AsyncOperation(const AsyncOperation&) = delete;
    AsyncOperation& operator=(const AsyncOperation&) = delete;

    bool IsDone() const noexcept { return done_.load(std::memory_order_acquire); }
    // 0 to 1; 1 once done.
    float Progress() const noexcept { return progress_.load(std::memory_order_acquire); }
    std::int32_t Priority() const noexcept { return priority_; }
    void SetPriority(std::int32_t priority) noexcept { priority_ = priority; }

    // Raised once, on the main thread, when the operation is done.
    Event<AsyncOperation&>& Completed() noexcept { return completed_; }
    // Subscribes to Completed; when the operation is already done the handler runs at once instead.
    [[nodiscard]] EventSubscription WhenCompleted(std::function<void(AsyncOperation&)> handler);

    // Progress below 1; values outside [0, 1) are clamped. Ignored once done.
    void SetProgress(float progress);
    // Marks the operation done (progress 1) and raises Completed. A second call does nothing.
    void Complete();

private:
    std::atomic<bool> done_{false};
    std::atomic<float> progress_{0.0f};
    std::int32_t priority_ = 0;
    Event<AsyncOperation&> completed_;
};

} // namespace Corvella::Engine
