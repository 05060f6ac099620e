// The pool's hand-offs: an item queued the moment the previous one ran still runs, in order; two items queued
// together run at once on two free workers; many producers lose no item; a pool with nothing to do uses no
// processor time; destroying a pool right after its work ends its workers.

#include "framework/core/ThreadPool.h"
#include "support/ProcessCpu.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

// Counts the items that have run and lets the test wait for a number of them (bounded, so that a lost hand-off
// fails the test instead of hanging it).
class PoolRunLog {
public:
    // Notifies under the lock: the waiter may return and destroy the log as soon as it sees the count, so the
    // worker must be done with the condition variable before the waiter can look.
    void Ran(int id) {
        std::lock_guard lock(mutex_);
        ids_.push_back(id);
        changed_.notify_all();
    }
    bool WaitFor(std::size_t count, std::chrono::milliseconds bound = 5s) {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, bound, [&] { return ids_.size() >= count; });
    }
    std::vector<int> Ids() {
        std::lock_guard lock(mutex_);
        return ids_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<int> ids_;
};

// Two items that each wait until the other has started: they finish only when two workers run them at once.
class PoolRendezvous {
public:
    // False when the other item did not start within the bound.
    bool Arrive() {
        std::unique_lock lock(mutex_);
        ++arrived_;
        met_.notify_all();
        return met_.wait_for(lock, 2s, [&] { return arrived_ >= 2; });
    }

private:
    std::mutex mutex_;
    std::condition_variable met_;
    int arrived_ = 0;
};

TEST(ThreadPoolHandOff, AnItemQueuedRightAfterTheLastOneFinishedRunsAndOrderIsKept) {
    ThreadPool pool(1);
    PoolRunLog log;
    // Each item is queued the moment the previous one has run, while the worker is still on its way back to the
    // queue or has just parked: either way the item must run.
    constexpr int kItems = 2000;
    for (int i = 0; i < kItems; ++i) {
        pool.Queue([&log, i] { log.Ran(i); });
        ASSERT_TRUE(log.WaitFor(static_cast<std::size_t>(i) + 1)) << "item " << i << " never ran";
    }
    // Bursts queued right after earlier work run in the order they were queued.
    for (int burst = 0; burst < 50; ++burst) {
        const std::size_t before = log.Ids().size();
        for (int i = 0; i < 8; ++i) {
            pool.Queue([&log, burst, i] { log.Ran(kItems + burst * 8 + i); });
        }
        ASSERT_TRUE(log.WaitFor(before + 8));
    }
    const std::vector<int> ids = log.Ids();
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(ids[i], static_cast<int>(i));
    }
}

TEST(ThreadPoolHandOff, TwoItemsQueuedTogetherRunAtOnceRightAfterEarlierWork) {
    ThreadPool pool(2);
    for (int round = 0; round < 200; ++round) {
        // One worker has just run an item (a pool that keeps it awake must still wake the other for the second).
        PoolRunLog warm;
        pool.Queue([&warm] { warm.Ran(0); });
        ASSERT_TRUE(warm.WaitFor(1));
        PoolRendezvous rendezvous;
        PoolRunLog met;
        for (int i = 0; i < 2; ++i) {
            pool.Queue([&rendezvous, &met, i] {
                if (rendezvous.Arrive()) {
                    met.Ran(i);
                }
            });
        }
        ASSERT_TRUE(met.WaitFor(2, 4s)) << "round " << round << ": the two items did not run at the same time";
    }
}

TEST(ThreadPoolHandOff, ManyProducersLoseNoItem) {
    ThreadPool pool(3);
    PoolRunLog log;
    constexpr int kProducers = 4;
    constexpr int kEach = 2000;
    std::vector<std::thread> producers;
    for (int p = 0; p < kProducers; ++p) {
        producers.emplace_back([&pool, &log, p] {
            for (int i = 0; i < kEach; ++i) {
                pool.Queue([&log, p, i] { log.Ran(p * kEach + i); });
                if (i % 64 == 0) {
                    std::this_thread::sleep_for(50us);
                }
            }
        });
    }
    for (auto& producer : producers) {
        producer.join();
    }
    ASSERT_TRUE(log.WaitFor(kProducers * kEach));
    std::vector<int> ids = log.Ids();
    std::sort(ids.begin(), ids.end());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ASSERT_EQ(ids[i], static_cast<int>(i));
    }
}

TEST(ThreadPoolHandOff, APoolWithNothingToDoGoesQuiet) {
    ThreadPool pool(4);
    PoolRunLog log;
    for (int i = 0; i < 400; ++i) {
        pool.Queue([&log, i] { log.Ran(i); });
    }
    ASSERT_TRUE(log.WaitFor(400));
    std::this_thread::sleep_for(50ms);
    // Four workers kept busy through this would burn 1.2 s of processor time; parked, they burn none.
    const double before = Testing::ProcessCpuSeconds();
    std::this_thread::sleep_for(300ms);
    EXPECT_LT(Testing::ProcessCpuSeconds() - before, 0.1);
}

TEST(ThreadPoolHandOff, DestroyingAPoolRightAfterItsWorkEndsItsWorkers) {
    for (int round = 0; round < 50; ++round) {
        PoolRunLog log;
        {
            ThreadPool pool(2);
            pool.Queue([&log] { log.Ran(0); });
            ASSERT_TRUE(log.WaitFor(1));
        }
        EXPECT_EQ(log.Ids().size(), 1u);
    }
}

} // namespace
} // namespace Corvella
