/*
 * Checks how queued work is run, by a MainThreadQueue pumped by hand and by ThreadPool workers. In
 * both, an exception thrown by a work item goes to UnobservedErrors, where CapturedErrors collects
 * it, and the items after it still run.
 */
#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <thread>

namespace Corvella {
namespace {

TEST(MainThreadQueue, PumpRunsWhatWasQueuedBeforeItBegan) {
    Testing::CapturedErrors captured;
    MainThreadQueue queue;
    std::vector<std::string> ran;
    queue.Post([&] {
        ran.push_back("first");
        queue.Post([&] { ran.push_back("next pump"); });
    });
    queue.Post([] { throw IOException("bad callback"); });
    // Joining at once makes sure the worker's item is queued before the count of 3 is taken.
    std::thread([&] { queue.Post([&] { ran.push_back("from worker"); }); }).join();
    EXPECT_EQ(queue.Pending(), 3u);
    // The throwing item counts as run, while the one posted during the pump waits for the next, so
    // Pending is 1 afterwards.
    EXPECT_EQ(queue.Pump(), 3u);
    EXPECT_EQ(ran, (std::vector<std::string>{"first", "from worker"}));
    EXPECT_EQ(captured.Messages(), std::vector<std::string>{"bad callback"});
    EXPECT_EQ(queue.Pending(), 1u);
    queue.Pump();
    EXPECT_EQ(ran.back(), "next pump");
    EXPECT_THROW(queue.Post(nullptr), ArgumentNullException);
}

TEST(MainThreadQueue, IsTheCurrentContextWhilePumping) {
    MainThreadQueue queue;
    SynchronizationContext* seen = nullptr;
    queue.Post([&] { seen = SynchronizationContext::Current(); });
    queue.Pump();
    EXPECT_EQ(seen, &queue);
    EXPECT_EQ(SynchronizationContext::Current(), nullptr);
}

TEST(ThreadPool, HasAtLeastTwoWorkersAndSurvivesThrowingWork) {
    Testing::CapturedErrors captured;
    EXPECT_GE(ThreadPool::Default().ThreadCount(), 2u);
    ThreadPool pool(1); // one worker: the items run in order
    TaskCompletionSource<> done;
    pool.Queue([] { throw IOException("work"); });
    pool.Queue([&] { done.SetResult(); });
    // Waits for the second item. With a single worker, the throwing item has been dealt with by
    // then, so the captured message can be read.
    EXPECT_NO_THROW(GetResult(done.Task()));
    EXPECT_EQ(captured.Messages(), std::vector<std::string>{"work"});
}

} // namespace
} // namespace Corvella
