/*
 * Runs queued callables on a fixed set of threads, started in the constructor and joined in the
 * destructor. Callers append to one mutex-guarded queue and wake a worker, which takes the oldest
 * item and runs it unlocked. Destruction lets running items finish but drops those still waiting.
 */
#include "framework/core/ThreadPool.h"

#include "framework/core/Exceptions.h"
#include "framework/core/UnobservedErrors.h"

#include <algorithm>

namespace Corvella {

std::size_t ThreadPool::DefaultThreadCount() {
    // hardware_concurrency() may return 0 when the count is unknown: 0 or 1 gives 2 threads, 8
    // gives 8.
    return std::max<std::size_t>(2, std::thread::hardware_concurrency());
}

ThreadPool::ThreadPool(std::size_t threadCount) {
    if (threadCount == 0) {
        throw ArgumentOutOfRangeException("threadCount");
    }
    workers_.reserve(threadCount);
    for (std::size_t i = 0; i < threadCount; ++i) {
        workers_.emplace_back([this] { WorkerLoop(); });
    }
}

ThreadPool::~ThreadPool() {
    std::deque<std::function<void()>> dropped;
    {
        std::lock_guard lock(mutex_);
        // Set under the mutex, so a worker between testing its wait condition and sleeping cannot
        // miss the wake-up.
        stopping_ = true;
        dropped.swap(queue_);
    }
    available_.notify_all();
    for (auto& worker : workers_) {
        worker.join();
    }
    // Dropped items are destroyed here, outside the lock: destroying a suspended continuation may queue more.
    dropped.clear();
}

void ThreadPool::Queue(std::function<void()> work) {
    if (!work) {
        throw ArgumentNullException("work");
    }
    {
        std::lock_guard lock(mutex_);
        if (stopping_) {
            return;
        }
        queue_.push_back(std::move(work));
    }
    available_.notify_one();
}

bool ThreadPool::IsWorkerThread() const {
    const auto id = std::this_thread::get_id();
    return std::any_of(workers_.begin(), workers_.end(), [id](const std::thread& t) { return t.get_id() == id; });
}

void ThreadPool::WorkerLoop() {
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            available_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            // Tested before the pop, since the destructor has emptied the queue and front() would
            // have no element.
            if (stopping_) {
                return;
            }
            work = std::move(queue_.front());
            queue_.pop_front();
        }
        try {
            work();
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
    }
}

ThreadPool& ThreadPool::Default() {
    // Built on the first call; its destructor joins the workers at program exit.
    static ThreadPool pool;
    return pool;
}

} // namespace Corvella
