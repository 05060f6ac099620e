#pragma once

// The main thread's synchronization context: Post appends a callback under a lock from any thread, and the
// main thread runs the queue with Pump() (the engine once per frame, tests in their own loop). A pump runs the
// callbacks that were queued when it began; callbacks they post wait for the next pump. While pumping, the
// queue is the current context of the pumping thread, so awaits inside the callbacks resume here again.
//
// A callback that throws is reported to UnobservedErrors and the pump goes on with the next one.
// Destroying the queue destroys the callbacks still queued without running them (a suspended coroutine
// among them is destroyed, see Task.h). Awaiters that captured a queue which is gone by the time their task
// completes are dropped the same way instead of being posted.

#include <cstdint>

#include "framework/core/SynchronizationContext.h"

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

namespace Corvella {

class MainThreadQueue final : public SynchronizationContext {
public:
    MainThreadQueue();
    ~MainThreadQueue() override;
    MainThreadQueue(const MainThreadQueue&) = delete;
    MainThreadQueue& operator=(const MainThreadQueue&) = delete;

    void Post(std::function<void()> callback) override;

    // Runs the callbacks queued before this call, in order. Returns how many ran.
    std::size_t Pump();

    // Callbacks waiting for a pump.
    std::size_t Pending() const;

    // Blocks until a callback is queued, `stopWaiting` (tested under the queue's lock) returns true, or the
    // time-out passes. True when something is pending. For harnesses that wait for work from other threads;
    // the main loop never blocks.
    bool WaitForPending(std::chrono::milliseconds timeout, const std::function<bool()>& stopWaiting = {});
    // Makes a waiting WaitForPending test its condition again. Call it after making `stopWaiting` true.
    void Wake();

    // A number unique to this queue within the process.
    std::uint64_t Id() const noexcept { return id_; }
    // Posts to the queue with that id when it still exists and returns true; otherwise leaves `callback` to
    // the caller and returns false.
    static bool PostIfAlive(std::uint64_t id, std::function<void()>& callback);
    // The queue with that id while it exists, else null. The answer stays good only as long as the queue is
    // not destroyed: ask on the thread that owns the queue.
    static MainThreadQueue* FindAlive(std::uint64_t id);

private:
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<std::function<void()>> queue_;
    std::size_t wakeups_ = 0;
    bool closed_ = false;
    std::uint64_t id_;
};

} // namespace Corvella
