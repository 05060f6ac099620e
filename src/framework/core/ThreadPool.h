#pragma once

// A fixed set of worker threads running queued work in order of arrival. Worker threads have no
// synchronization context, so code awaiting there continues on whichever thread completes what it awaited.
// A work item that throws is reported to UnobservedErrors and the worker goes on.
//
// A worker that has just finished an item and finds the queue empty watches it for a short, bounded while
// (a few thousand pause instructions, tens of microseconds) before it parks: an item queued then is handed to it
// without waking a parked worker, which saves the wake-up and the scheduler's switch per hand-off of a chain of
// continuations. A pool that had no work for that long is parked and costs nothing.

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvella {

class ThreadPool {
public:
    // Hardware concurrency, at least 2.
    static std::size_t DefaultThreadCount();

    explicit ThreadPool(std::size_t threadCount = DefaultThreadCount());
    // Stops the workers after the items they are running; items still queued are dropped (destroyed unrun).
    ~ThreadPool();
    ThreadPool(const ThreadPool&) = delete;
    ThreadPool& operator=(const ThreadPool&) = delete;

    void Queue(std::function<void()> work);

    std::size_t ThreadCount() const noexcept { return workers_.size(); }
    // True on one of this pool's worker threads.
    bool IsWorkerThread() const;

    // The process-wide pool used by Task<>::Run, Yield without a context and SwitchToThreadPool.
    static ThreadPool& Default();

private:
    void WorkerLoop();
    // Watches the queue without the lock until an item is queued, the pool stops, or the bound runs out.
    void SpinForWork() const noexcept;

    mutable std::mutex mutex_;
    std::condition_variable available_;
    std::deque<std::function<void()>> queue_;
    // Written under the lock; read without it by spinning workers.
    std::atomic<bool> stopping_{false};
    std::atomic<std::size_t> queued_{0};
    // Under the lock: the workers watching the queue, and how many of the queued items were left to them
    // instead of waking a parked worker (never more than either).
    std::size_t spinning_ = 0;
    std::size_t leftToSpinners_ = 0;
    std::vector<std::thread> workers_;
};

} // namespace Corvella
