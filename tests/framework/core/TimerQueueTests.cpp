/*
 * Checks timers and the delays built on them. Most tests move a manual queue by hand: a timer is
 * scheduled, Advance or RunDue runs what has come due, and the outcome is read on the same thread
 * without sleeping. For the delay tests a TimerQueueScope puts that manual queue behind
 * Task<>::Delay, so it has to be in place before the delay is made. The last two tests use real
 * time, where callbacks run on another thread.
 */
#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <mutex>
#include <vector>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

TEST(ManualTimerQueue, AdvanceFiresDueTimersInOrderAtTheirDueTime) {
    auto clock = std::make_shared<ManualClock>();
    ManualTimerQueue timers(clock);
    std::vector<std::pair<int, std::chrono::nanoseconds>> fired;
    // Reads the clock inside the callback, so each entry holds the time shown while that timer
    // ran; a queue that jumped straight to 4s would record 4s for all.
    auto record = [&](int id) { return [&, id] { fired.emplace_back(id, clock->Monotonic().time_since_epoch()); }; };
    timers.Schedule(3s, record(3));
    timers.Schedule(1s, record(1));
    timers.Schedule(1s, record(2)); // same due time: scheduling order
    auto cancelled = timers.Schedule(2s, record(99));
    EXPECT_TRUE(cancelled.Cancel());
    EXPECT_FALSE(cancelled.Cancel());
    timers.Schedule(2s, [&] { timers.Schedule(500ms, record(4)); }); // chained within the same advance

    // Five callbacks run: 1 and 2 at 1s, the one at 2s that records nothing but schedules 4, then
    // 4 at 2s + 500ms = 2.5s and 3 at 3s. The cancelled timer is not counted.
    EXPECT_EQ(timers.Advance(4s), 5u);
    const std::vector<std::pair<int, std::chrono::nanoseconds>> expected{{1, 1s}, {2, 1s}, {4, 2500ms}, {3, 3s}};
    EXPECT_EQ(fired, expected);
    EXPECT_EQ(clock->Monotonic().time_since_epoch(), 4s);
    EXPECT_EQ(timers.PendingCount(), 0u);
}

TEST(ManualTimerQueue, AThrowingCallbackIsReportedAndOthersStillFire) {
    Testing::CapturedErrors captured;
    ManualTimerQueue timers;
    bool second = false;
    timers.Schedule(0s, [] { throw IOException("timer"); });
    timers.Schedule(0s, [&] { second = true; });
    // The callback that throws counts as fired too, and its error goes to the captured errors
    // instead of out of RunDue.
    EXPECT_EQ(timers.RunDue(), 2u);
    EXPECT_TRUE(second);
    EXPECT_EQ(captured.Messages(), std::vector<std::string>{"timer"});
}

TEST(Delay, CompletesWhenItsTimeHasPassed) {
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    auto delay = Task<>::Delay(2s);
    // 1999ms + 1ms lands exactly on the due time, which already counts as passed.
    timers.Advance(1999ms);
    EXPECT_FALSE(delay.IsCompleted());
    timers.Advance(1ms);
    EXPECT_TRUE(delay.IsCompletedSuccessfully());
    EXPECT_TRUE(Task<>::Delay(0s).IsCompletedSuccessfully());
    EXPECT_THROW(Task<>::Delay(-5ms), ArgumentOutOfRangeException);
}

TEST(Delay, ACanceledDelayEndsCanceledAtOnceAndReleasesItsTimer) {
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    CancellationTokenSource source;
    auto delay = Task<>::Delay(1h, source.Token());
    auto forever = Task<>::Delay(InfiniteTimeSpan, source.Token());
    // The infinite delay takes no timer, so only the 1h one is pending; cancelling still has to
    // end both.
    EXPECT_EQ(timers.PendingCount(), 1u);
    source.Cancel();
    for (const auto& task : {delay, forever}) {
        EXPECT_TRUE(task.IsCanceled());
        try {
            task.Result();
        } catch (const TaskCanceledException& e) {
            EXPECT_EQ(e.CancellationToken(), source.Token());
        }
    }
    EXPECT_EQ(timers.PendingCount(), 0u);
    EXPECT_TRUE(Task<>::Delay(1s, source.Token()).IsCanceled());
}

TEST(Delay, DestroyingTheTimerQueueCancelsPendingDelays) {
    // Declared outside the block so that the task outlives the queue it waits on.
    Task<> delay;
    {
        ManualTimerQueue timers;
        TimerQueueScope scope(timers);
        delay = Task<>::Delay(1s);
    }
    EXPECT_TRUE(delay.IsCanceled());
}

TEST(Delay, RealTimeDefaultQueueCompletesOnThePool) {
    auto task = []() -> Task<bool> {
        co_await Task<>::Delay(1ms);
        co_return ThreadPool::Default().IsWorkerThread();
    }();
    EXPECT_TRUE(GetResult(task));
}

// The timer thread is woken only for a timer due before the time it wakes at anyway; every timer still fires
// in time whatever came before it: an earlier one behind a far one, a later one behind a near one, and timers
// whose predecessors were cancelled.
TEST(RealTimerQueue, EveryTimerFiresInTimeWhateverWasScheduledBefore) {
    RealTimerQueue queue;
    std::mutex mutex;
    std::condition_variable fired;
    std::vector<int> order;
    auto schedule = [&](std::chrono::milliseconds in, int id) {
        return queue.Schedule(in, [&, id] {
            std::lock_guard lock(mutex);
            order.push_back(id);
            fired.notify_all();
        });
    };
    auto waitFor = [&](std::size_t count) {
        std::unique_lock lock(mutex);
        return fired.wait_for(lock, 5s, [&] { return order.size() >= count; });
    };

    const TimerHandle far = schedule(1h, 0);
    schedule(5ms, 1);
    ASSERT_TRUE(waitFor(1)) << "a near timer behind a far one";
    // Queued in reverse of their due times: 2 has to overtake 3.
    schedule(30ms, 3);
    schedule(10ms, 2);
    ASSERT_TRUE(waitFor(3));
    // A request's pattern: a timeout scheduled and cancelled, then the next one.
    for (int i = 0; i < 3; ++i) {
        schedule(1h, 100 + i).Cancel();
    }
    schedule(5ms, 4);
    ASSERT_TRUE(waitFor(4)) << "a timer behind cancelled ones";
    far.Cancel();
    std::lock_guard lock(mutex);
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

} // namespace
} // namespace Corvella
