#pragma once

// What the event-log client's intake, its start-up worker, its write loop and its send loop share, under one
// lock: the channel of records, the queue of closed batches, the send signal and the loops' states. Timer
// callbacks hold it weakly, so a wait that fires after the client has gone does nothing.

#include "analytics/eventlog/AnalyticsEntry.h"

#include "framework/core/TimerQueue.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <memory>
#include <mutex>

namespace Corvella::Analytics::EventLog {

struct EventLogLoopState {
    bool Waiting = false;
    bool TimedOut = false;
    bool Ended = false;
    std::uint64_t Generation = 0;
};

struct REdorizAnalyticsSharedState : std::enable_shared_from_this<REdorizAnalyticsSharedState> {
    mutable std::mutex Mutex;
    mutable std::condition_variable Changed;
    std::deque<std::unique_ptr<AnalyticsEntry>> Channel;
    bool ChannelCompleted = false;
    bool Dropping = false;
    bool DropReported = false;
    std::deque<std::filesystem::path> SendQueue;
    std::int32_t SendSignals = 0;
    bool Disposed = false;
    bool WorkerDone = false;
    EventLogLoopState Writer;
    EventLogLoopState Sender;

    // Idle: the worker is done, the write loop waits with an empty channel (or has ended), and the send loop
    // waits without a pending signal (or has ended, or does not run).
    bool IsIdle(bool uploads) const {
        if (!WorkerDone) {
            return false;
        }
        const bool writerIdle = Writer.Ended || (Writer.Waiting && Channel.empty());
        const bool senderIdle = !uploads || Sender.Ended || (Sender.Waiting && SendSignals == 0);
        return writerIdle && senderIdle;
    }

    // Waits (the lock held on entry and on return) until `ready` holds, disposal is requested or `timeout`
    // passes on the current timer queue. True unless the wait ended by the time-out.
    template <typename Ready>
    bool WaitFor(std::unique_lock<std::mutex>& lock, EventLogLoopState& loop, std::chrono::nanoseconds timeout,
                 Ready ready) {
        if (Disposed || ready()) {
            return true;
        }
        const std::uint64_t generation = ++loop.Generation;
        loop.TimedOut = false;
        EventLogLoopState* state = &loop;
        lock.unlock();
        std::weak_ptr<REdorizAnalyticsSharedState> weak = weak_from_this();
        std::function<void()> onTimeout = [weak, state, generation] {
            if (auto self = weak.lock()) {
                std::lock_guard guard(self->Mutex);
                if (state->Generation == generation) {
                    state->TimedOut = true;
                    state->Waiting = false;
                    self->Changed.notify_all();
                }
            }
        };
        const TimerHandle timer = ITimerQueue::Current().Schedule(timeout, onTimeout);
        lock.lock();
        loop.Waiting = true;
        Changed.notify_all();
        Changed.wait(lock, [&] { return Disposed || ready() || loop.TimedOut; });
        loop.Waiting = false;
        const bool signalled = Disposed || ready();
        ++loop.Generation;
        lock.unlock();
        timer.Cancel();
        lock.lock();
        return signalled;
    }
};

} // namespace Corvella::Analytics::EventLog
