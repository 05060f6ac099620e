#include "framework/core/ThreadPool.h"

#include "framework/core/Exceptions.h"
#include "framework/core/UnobservedErrors.h"

#include <algorithm>

namespace Corvella {

namespace {

// How long a worker that has just run an item watches the queue before it parks. A pause takes from a few to
// about sixty nanoseconds depending on the processor, so this is a few to about sixty microseconds: long enough
// for the next link of a chain of continuations to arrive, short enough that a pool with nothing to do goes quiet
// at once.
constexpr int kSpinPauses = 1000;

inline void CpuRelax() noexcept {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#elif defined(__aarch64__)
    asm volatile("yield");
#endif
}

} // namespace

std::size_t ThreadPool::DefaultThreadCount() {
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
        stopping_.store(true);
        dropped.swap(queue_);
        queued_.store(0);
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
    bool wake = true;
    {
        std::lock_guard lock(mutex_);
        if (stopping_.load(std::memory_order_relaxed)) {
            return;
        }
        queue_.push_back(std::move(work));
        queued_.store(queue_.size(), std::memory_order_release);
        // A watching worker not yet counted on for an earlier item takes this one when it looks next.
        if (spinning_ > leftToSpinners_) {
            ++leftToSpinners_;
            wake = false;
        }
    }
    if (wake) {
        available_.notify_one();
    }
}

bool ThreadPool::IsWorkerThread() const {
    const auto id = std::this_thread::get_id();
    return std::any_of(workers_.begin(), workers_.end(), [id](const std::thread& t) { return t.get_id() == id; });
}

void ThreadPool::SpinForWork() const noexcept {
    for (int i = 0; i < kSpinPauses; ++i) {
        if (queued_.load(std::memory_order_acquire) != 0 || stopping_.load(std::memory_order_relaxed)) {
            return;
        }
        CpuRelax();
    }
}

void ThreadPool::WorkerLoop() {
    bool ranItem = false;
    for (;;) {
        std::function<void()> work;
        {
            std::unique_lock lock(mutex_);
            if (ranItem && queue_.empty() && !stopping_.load(std::memory_order_relaxed)) {
                ++spinning_;
                lock.unlock();
                SpinForWork();
                lock.lock();
                --spinning_;
                // The items left to the watching workers are now left to one fewer; one this worker takes below
                // is among them, or was announced to a parked worker that will find the queue as it is.
                leftToSpinners_ = std::min(leftToSpinners_, spinning_);
            }
            available_.wait(lock, [this] { return stopping_.load(std::memory_order_relaxed) || !queue_.empty(); });
            if (stopping_.load(std::memory_order_relaxed)) {
                return;
            }
            work = std::move(queue_.front());
            queue_.pop_front();
            queued_.store(queue_.size(), std::memory_order_relaxed);
            leftToSpinners_ = std::min(leftToSpinners_, queue_.size());
        }
        try {
            work();
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
        ranItem = true;
    }
}

ThreadPool& ThreadPool::Default() {
    static ThreadPool pool;
    return pool;
}

} // namespace Corvella
