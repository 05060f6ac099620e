#include "AsyncTestSupport.h"
#include "framework/core/CancellableTcs.h"
#include "framework/core/TaskExtensions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

TEST(WithCancellation, ReturnsTheTaskItselfWhenThereIsNothingToWaitFor) {
    CancellationTokenSource canceled;
    canceled.Cancel();
    CancellationTokenSource live;
    const auto done = Task<int>::FromResult(1);
    TaskCompletionSource<int> pending;
    EXPECT_EQ(TaskExtensions::WithCancellation(done, canceled.Token()), done);
    EXPECT_EQ(TaskExtensions::WithCancellation(pending.Task(), CancellationToken::None()), pending.Task());
    EXPECT_EQ(TaskExtensions::WithCancellation(Task<>(done), live.Token()), Task<>(done));

    auto already = TaskExtensions::WithCancellation(pending.Task(), canceled.Token());
    ASSERT_TRUE(already.IsCanceled());
    try {
        already.Result();
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.CancellationToken(), canceled.Token());
    }
}

TEST(WithCancellation, EndsWithTheTaskOutcomeWhenTheTaskWins) {
    CancellationTokenSource source;
    TaskCompletionSource<int> succeeds;
    TaskCompletionSource<> fails;
    auto value = TaskExtensions::WithCancellation(succeeds.Task(), source.Token());
    auto failure = TaskExtensions::WithCancellation(Task<>(fails.Task()), source.Token());
    succeeds.SetResult(5);
    fails.SetException(std::make_exception_ptr(IOException("down")));
    EXPECT_EQ(value.Result(), 5);
    EXPECT_THROW(failure.Result(), IOException);
    source.Cancel(); // too late to matter
    EXPECT_EQ(value.Result(), 5);
}

TEST(WithCancellation, TokenFiringFirstCancelsTheWaitButNotTheTask) {
    Testing::MainThread main;
    CancellationTokenSource source;
    TaskCompletionSource<int> work;
    auto waiter = [&]() -> Task<std::thread::id> {
        try {
            co_await TaskExtensions::WithCancellation(work.Task(), source.Token());
        } catch (const OperationCanceledException& e) {
            EXPECT_EQ(e.CancellationToken(), source.Token());
        }
        co_return std::this_thread::get_id();
    };
    auto task = waiter();
    std::thread([&] { source.Cancel(); }).join();
    EXPECT_EQ(RunUntilComplete(task, main.queue), std::this_thread::get_id()); // back on the main thread
    EXPECT_FALSE(work.Task().IsCompleted());
    work.SetException(std::make_exception_ptr(IOException("ignored"))); // not observed by the wrapper
}

TEST(CancellableTcs, IsBoundToItsToken) {
    CancellationTokenSource canceled;
    canceled.Cancel();
    {
        CancellableTcs<int> unbound{CancellationToken::None()};
        EXPECT_FALSE(unbound.Task().IsCompleted());
        EXPECT_TRUE(unbound.DisposeAsync().IsCompletedSuccessfully());
    }
    {
        CancellableTcs<int> already{canceled.Token()};
        EXPECT_TRUE(already.Task().IsCanceled());
    }
    CancellationTokenSource source;
    {
        CancellableTcs<int> resulted{source.Token()};
        CancellableTcs<> cancels{source.Token()};
        CancellableTcs<> disposed{source.Token()};
        resulted.SetResult(3);
        EXPECT_TRUE(disposed.DisposeAsync().IsCompletedSuccessfully());
        source.Cancel();
        EXPECT_EQ(resulted.Task().Result(), 3);
        EXPECT_TRUE(cancels.Task().IsCanceled());
        EXPECT_FALSE(disposed.Task().IsCompleted());
        try {
            cancels.Task().Result();
        } catch (const TaskCanceledException& e) {
            EXPECT_EQ(e.CancellationToken(), source.Token());
        }
    }
}

TEST(CancellableTcs, DisposeAsyncCompletesAfterARunningCancelCallback) {
    CancellationTokenSource source;
    CancellableTcs<> tcs{source.Token()};
    std::atomic<bool> inside{false};
    std::atomic<bool> release{false};
    // The awaiter of the task runs inline inside the cancel callback and holds it there.
    auto blocker = [&]() -> Task<> {
        try {
            co_await tcs.Task().ConfigureAwait(false);
        } catch (const OperationCanceledException&) {
        }
        inside = true;
        while (!release) {
            std::this_thread::yield();
        }
    };
    auto blocked = blocker();
    std::thread canceller([&] { source.Cancel(); });
    while (!inside) {
        std::this_thread::yield();
    }
    auto disposed = tcs.DisposeAsync();
    EXPECT_FALSE(disposed.IsCompleted()); // does not block, does not finish early
    release = true;
    canceller.join();
    EXPECT_TRUE(disposed.IsCompletedSuccessfully());
    EXPECT_TRUE(blocked.IsCompletedSuccessfully());
}

} // namespace
} // namespace Corvella
