#include "framework/core/TimerQueue.h"

#include "framework/core/Exceptions.h"
#include "framework/core/ThreadPool.h"
#include "framework/core/UnobservedErrors.h"

#include <atomic>

namespace Corvella {

namespace detail {

// One timer: its callback until it fires or is cancelled, whichever comes first.
class TimerEntry {
public:
    explicit TimerEntry(std::function<void()> callback) : callback_(std::move(callback)) {}

    bool Cancel() {
        std::function<void()> released;
        {
            std::lock_guard lock(mutex_);
            if (done_) {
                return false;
            }
            done_ = true;
            released.swap(callback_);
        }
        return true; // `released` is destroyed here, outside the lock
    }

    void Fire() {
        std::function<void()> callback;
        {
            std::lock_guard lock(mutex_);
            if (done_) {
                return;
            }
            done_ = true;
            callback.swap(callback_);
        }
        try {
            callback();
        } catch (...) {
            UnobservedErrors::Report(std::current_exception());
        }
    }

    bool IsPending() {
        std::lock_guard lock(mutex_);
        return !done_;
    }

private:
    std::mutex mutex_;
    bool done_ = false;
    std::function<void()> callback_;
};

void TimerSchedule::Add(std::chrono::nanoseconds due, std::shared_ptr<TimerEntry> entry) {
    entries_.emplace(Key{due, sequence_++}, std::move(entry));
}

void TimerSchedule::DropCancelled() {
    while (!entries_.empty() && !entries_.begin()->second->IsPending()) {
        entries_.erase(entries_.begin());
    }
}

std::shared_ptr<TimerEntry> TimerSchedule::TakeDue(std::chrono::nanoseconds now) {
    DropCancelled();
    if (entries_.empty() || entries_.begin()->first.first > now) {
        return nullptr;
    }
    auto entry = std::move(entries_.begin()->second);
    entries_.erase(entries_.begin());
    return entry;
}

bool TimerSchedule::NextDue(std::chrono::nanoseconds& due) {
    DropCancelled();
    if (entries_.empty()) {
        return false;
    }
    due = entries_.begin()->first.first;
    return true;
}

std::size_t TimerSchedule::PendingCount() {
    std::size_t count = 0;
    for (const auto& [key, entry] : entries_) {
        count += entry->IsPending() ? 1 : 0;
    }
    return count;
}

std::map<TimerSchedule::Key, std::shared_ptr<TimerEntry>> TimerSchedule::TakeAll() {
    auto entries = std::move(entries_);
    entries_.clear();
    return entries;
}

void CancelEntries(std::map<TimerSchedule::Key, std::shared_ptr<TimerEntry>> entries) {
    // Releasing a callback may run code that schedules again, so no queue lock is held here.
    for (auto& [key, entry] : entries) {
        entry->Cancel();
    }
}

} // namespace detail

bool TimerHandle::Cancel() const {
    return entry_ && entry_->Cancel();
}

bool TimerHandle::IsPending() const {
    return entry_ && entry_->IsPending();
}

namespace {
std::atomic<ITimerQueue*> installedQueue{nullptr};
}

ITimerQueue& ITimerQueue::Current() {
    if (auto* queue = installedQueue.load(std::memory_order_acquire)) {
        return *queue;
    }
    return Default();
}

ITimerQueue& ITimerQueue::Default() {
    // The pool is made first so that it outlives the timer thread that queues to it.
    ThreadPool::Default();
    static RealTimerQueue queue;
    return queue;
}

TimerQueueScope::TimerQueueScope(ITimerQueue& queue) noexcept
    : previous_(installedQueue.exchange(&queue, std::memory_order_acq_rel)) {}

TimerQueueScope::~TimerQueueScope() {
    installedQueue.store(previous_, std::memory_order_release);
}

RealTimerQueue::RealTimerQueue() : thread_([this] { Loop(); }) {}

RealTimerQueue::~RealTimerQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
    detail::CancelEntries(schedule_.TakeAll());
}

std::chrono::nanoseconds RealTimerQueue::Now() {
    return std::chrono::steady_clock::now().time_since_epoch();
}

TimerHandle RealTimerQueue::Schedule(std::chrono::nanoseconds dueIn, std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    auto entry = std::make_shared<detail::TimerEntry>(std::move(callback));
    bool wake = false;
    {
        std::lock_guard lock(mutex_);
        const std::chrono::nanoseconds due = Now() + std::max(dueIn, std::chrono::nanoseconds{0});
        schedule_.Add(due, entry);
        // The thread looks at the schedule again when it wakes at wakesAt_ (or sooner).
        wake = due < wakesAt_;
    }
    if (wake) {
        changed_.notify_all();
    }
    return TimerHandle(entry);
}

void RealTimerQueue::Loop() {
    std::unique_lock lock(mutex_);
    while (!stopping_) {
        if (auto entry = schedule_.TakeDue(Now())) {
            lock.unlock(); // nothing of a timer is run or released under the queue's lock
            ThreadPool::Default().Queue([entry = std::move(entry)] { entry->Fire(); });
            lock.lock();
            continue;
        }
        std::chrono::nanoseconds due{};
        if (schedule_.NextDue(due)) {
            wakesAt_ = due;
            changed_.wait_until(lock, std::chrono::steady_clock::time_point(
                                          std::chrono::duration_cast<std::chrono::steady_clock::duration>(due)));
        } else {
            wakesAt_ = std::chrono::nanoseconds::max();
            changed_.wait(lock);
        }
        wakesAt_ = std::chrono::nanoseconds::min();
    }
}

ManualTimerQueue::ManualTimerQueue() : ManualTimerQueue(std::make_shared<ManualClock>()) {}

ManualTimerQueue::ManualTimerQueue(std::shared_ptr<ManualClock> clock) : clock_(std::move(clock)) {
    if (!clock_) {
        throw ArgumentNullException("clock");
    }
}

ManualTimerQueue::~ManualTimerQueue() {
    std::map<detail::TimerSchedule::Key, std::shared_ptr<detail::TimerEntry>> entries;
    {
        std::lock_guard lock(mutex_);
        entries = schedule_.TakeAll();
    }
    detail::CancelEntries(std::move(entries));
}

std::chrono::nanoseconds ManualTimerQueue::Now() const {
    return clock_->Monotonic().time_since_epoch();
}

TimerHandle ManualTimerQueue::Schedule(std::chrono::nanoseconds dueIn, std::function<void()> callback) {
    if (!callback) {
        throw ArgumentNullException("callback");
    }
    auto entry = std::make_shared<detail::TimerEntry>(std::move(callback));
    std::lock_guard lock(mutex_);
    schedule_.Add(Now() + std::max(dueIn, std::chrono::nanoseconds{0}), entry);
    return TimerHandle(entry);
}

std::size_t ManualTimerQueue::Advance(std::chrono::nanoseconds by) {
    if (by < std::chrono::nanoseconds{0}) {
        throw ArgumentOutOfRangeException("by");
    }
    const auto target = Now() + by;
    std::size_t fired = 0;
    for (;;) {
        std::shared_ptr<detail::TimerEntry> entry;
        {
            std::lock_guard lock(mutex_);
            std::chrono::nanoseconds due{};
            if (!schedule_.NextDue(due) || due > target) {
                break;
            }
            if (due > Now()) {
                clock_->Advance(due - Now());
            }
            entry = schedule_.TakeDue(Now());
        }
        if (entry) {
            entry->Fire();
            ++fired;
        }
    }
    if (const auto now = Now(); target > now) {
        clock_->Advance(target - now);
    }
    return fired;
}

std::size_t ManualTimerQueue::RunDue() {
    return Advance(std::chrono::nanoseconds{0});
}

std::size_t ManualTimerQueue::PendingCount() {
    std::lock_guard lock(mutex_);
    return schedule_.PendingCount();
}

} // namespace Corvella
