#pragma once

// Timers behind Task<>::Delay and CancellationTokenSource::CancelAfter. Code schedules on
// ITimerQueue::Current(): the process default counts real time on one timer thread and runs due callbacks on
// the thread pool; tests install a ManualTimerQueue for a scope and move its ManualClock by hand, so that
// every timer fires exactly when the test says.
//
// Cancelling a timer releases its callback at once. Destroying a queue cancels its pending timers (their
// callbacks are released without running).

#include "framework/core/Clock.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>

namespace Corvella {

// A duration meaning "never": a delay or time-out of this length never fires.
inline constexpr std::chrono::milliseconds InfiniteTimeSpan{-1};

namespace detail {
class TimerEntry;
}

// A scheduled timer. Copies refer to the same timer. An empty handle refers to none.
class TimerHandle {
public:
    TimerHandle() = default;
    explicit TimerHandle(std::shared_ptr<detail::TimerEntry> entry) noexcept : entry_(std::move(entry)) {}

    // Stops the timer and releases its callback. False when it had already fired or been cancelled.
    bool Cancel() const;
    // True until the timer has fired or been cancelled.
    bool IsPending() const;

private:
    std::shared_ptr<detail::TimerEntry> entry_;
};

class ITimerQueue {
public:
    virtual ~ITimerQueue() = default;
    // Runs `callback` once `dueIn` has passed (at once-ish for zero or negative). Callbacks must be short;
    // one that throws is reported to UnobservedErrors.
    virtual TimerHandle Schedule(std::chrono::nanoseconds dueIn, std::function<void()> callback) = 0;

    // The installed queue (see TimerQueueScope), else the real-time default.
    static ITimerQueue& Current();
    // The process-wide real-time queue.
    static ITimerQueue& Default();
};

// Installs a timer queue process-wide for the lifetime of the scope and restores the previous one afterwards.
// Meant for tests: every thread sees the installed queue, so scopes must not overlap across threads.
class TimerQueueScope {
public:
    explicit TimerQueueScope(ITimerQueue& queue) noexcept;
    ~TimerQueueScope();
    TimerQueueScope(const TimerQueueScope&) = delete;
    TimerQueueScope& operator=(const TimerQueueScope&) = delete;

private:
    ITimerQueue* previous_;
};

namespace detail {

// Pending entries of one queue, ordered by due time and then by scheduling order.
class TimerSchedule {
public:
    using Key = std::pair<std::chrono::nanoseconds, std::uint64_t>;

    void Add(std::chrono::nanoseconds due, std::shared_ptr<TimerEntry> entry);
    // The earliest pending entry that is due at `now`, removed; null when none.
    std::shared_ptr<TimerEntry> TakeDue(std::chrono::nanoseconds now);
    // Due time of the earliest pending entry; false when none is pending.
    bool NextDue(std::chrono::nanoseconds& due);
    std::size_t PendingCount();
    // Removes every entry; the caller cancels them outside its lock.
    std::map<Key, std::shared_ptr<TimerEntry>> TakeAll();

private:
    void DropCancelled();
    std::map<Key, std::shared_ptr<TimerEntry>> entries_;
    std::uint64_t sequence_ = 0;
};

} // namespace detail

// Real time on a timer thread; due callbacks are queued to ThreadPool::Default().
class RealTimerQueue final : public ITimerQueue {
public:
    RealTimerQueue();
    ~RealTimerQueue() override;
    TimerHandle Schedule(std::chrono::nanoseconds dueIn, std::function<void()> callback) override;

private:
    void Loop();
    static std::chrono::nanoseconds Now();

    std::mutex mutex_;
    std::condition_variable changed_;
    detail::TimerSchedule schedule_;
    bool stopping_ = false;
    // When the timer thread waits, the time it wakes at by itself (the largest value while it waits for no
    // time); otherwise the smallest. A timer due no earlier needs no wake-up (requests schedule a timeout each).
    std::chrono::nanoseconds wakesAt_ = std::chrono::nanoseconds::min();
    std::thread thread_;
};

// Timers driven by a ManualClock. Nothing fires by itself: Advance and RunDue fire due callbacks on the calling
// thread, in due order. Due times are measured on the clock's monotonic time.
class ManualTimerQueue final : public ITimerQueue {
public:
    ManualTimerQueue();
    explicit ManualTimerQueue(std::shared_ptr<ManualClock> clock);
    ~ManualTimerQueue() override;

    TimerHandle Schedule(std::chrono::nanoseconds dueIn, std::function<void()> callback) override;

    // Moves the clock forward by `by`, stopping at each timer that falls due on the way (the clock then reads
    // that timer's due time) and firing it. Timers scheduled by those callbacks fire too when they fall due
    // within the same advance. Returns the number of callbacks run.
    std::size_t Advance(std::chrono::nanoseconds by);
    // Fires the timers that are due at the clock's current time (zero-length ones included).
    std::size_t RunDue();
    // Timers scheduled and neither fired nor cancelled.
    std::size_t PendingCount();

    ManualClock& Clock() const noexcept { return *clock_; }

private:
    std::chrono::nanoseconds Now() const;

    std::shared_ptr<ManualClock> clock_;
    std::mutex mutex_;
    detail::TimerSchedule schedule_;
};

} // namespace Corvella
