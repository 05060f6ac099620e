#pragma once

// A fixed set of worker threads running queued work in order of arrival. Worker threads have no
// synchronization context, so code awaiting there continues on whichever thread completes what it awaited.
// A work item that throws is reported to UnobservedErrors and the worker goes on.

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

    mutable std::mutex mutex_;
    std::condition_variable available_;
    std::deque<std::function<void()>> queue_;
    bool stopping_ = false;
    std::vector<std::thread> workers_;
};

} // namespace Corvella
