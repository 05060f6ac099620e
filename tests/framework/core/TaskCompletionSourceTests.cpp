/*
 * Checks the producer's side of a task: a TaskCompletionSource takes one outcome and refuses later
 * ones, also when several threads compete, and its creation options decide where awaiting code
 * resumes. The tests set outcomes through the source and read the effect through the task it hands
 * out.
 */
#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvella {
namespace {

TEST(TaskCompletionSource, TheFirstOutcomeWins) {
    CancellationTokenSource canceled;
    canceled.Cancel();
    using Setter = std::function<bool(const TaskCompletionSource<int>&)>;
    const std::vector<std::pair<Setter, TaskStatus>> setters{
        {[](const auto& s) { return s.TrySetResult(1); }, TaskStatus::RanToCompletion},
        {[](const auto& s) { return s.TrySetException(std::make_exception_ptr(IOException())); }, TaskStatus::Faulted},
        {[&](const auto& s) { return s.TrySetCanceled(canceled.Token()); }, TaskStatus::Canceled},
    };
    for (const auto& [first, status] : setters) {
        TaskCompletionSource<int> source;
        EXPECT_TRUE(first(source));
        // The inner loop also repeats the setter that has just won, so setting the same outcome
        // twice is refused as well. The Try forms report this with false, the plain forms below by
        // throwing.
        for (const auto& [later, ignored] : setters) {
            EXPECT_FALSE(later(source));
        }
        EXPECT_EQ(source.Task().Status(), status);
        EXPECT_THROW(source.SetResult(2), InvalidOperationException);
        EXPECT_THROW(source.SetException(std::make_exception_ptr(IOException())), InvalidOperationException);
        EXPECT_THROW(source.SetCanceled(), InvalidOperationException);
    }
    TaskCompletionSource<> source;
    // The source is still open here, so it is the null error that is refused, not a second
    // outcome.
    EXPECT_THROW(source.TrySetException(nullptr), ArgumentNullException);
}

TEST(TaskCompletionSource, RacingThreadsProduceExactlyOneWinner) {
    for (int round = 0; round < 20; ++round) {
        TaskCompletionSource<int> source;
        std::atomic<int> winners{0};
        std::atomic<bool> go{false};
        std::vector<std::thread> threads;
        for (int i = 0; i < 4; ++i) {
            // The index is captured by value because the loop changes it while the thread runs.
            // The spin on go holds early threads back so that the attempts fall close together.
            threads.emplace_back([&, i] {
                while (!go) {
                    std::this_thread::yield();
                }
                if (source.TrySetResult(i)) {
                    ++winners;
                }
            });
        }
        go = true;
        // The threads use this round's locals by reference, so they must all be joined before
        // winners is read and the round ends.
        for (auto& t : threads) {
            t.join();
        }
        EXPECT_EQ(winners, 1);
        EXPECT_TRUE(source.Task().IsCompletedSuccessfully());
    }
}

TEST(TaskCompletionSource, AsynchronousContinuationsLeaveTheCompletingThread) {
    for (const bool asynchronous : {false, true}) {
        TaskCompletionSource<> source(asynchronous ? TaskCreationOptions::RunContinuationsAsynchronously
                                                   : TaskCreationOptions::None);
        auto body = [](Task<> task) -> Task<std::thread::id> {
            co_await task;
            co_return std::this_thread::get_id();
        };
        // The body has to be suspended on the task before SetResult; awaiting a finished task
        // would continue inline and both rounds would see this thread.
        auto resumed = body(source.Task());
        source.SetResult();
        // Without the option SetResult resumes the body on this thread, so the ids match and the
        // comparison gives false; with it the ids differ.
        EXPECT_EQ(GetResult(resumed) != std::this_thread::get_id(), asynchronous);
    }
}

} // namespace
} // namespace Corvella
