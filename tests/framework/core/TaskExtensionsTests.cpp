#include "AsyncTestSupport.h"
#include "framework/core/CancellableTcs.h"
#include "framework/core/TaskExtensions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <thread>
#include <vector>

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

// What awaiting the wrapper gives when the task wins is what awaiting the task itself gives: its status, its
// error (for a task with several failures, the first one, as awaiting rethrows) and its cancellation token.
TEST(WithCancellation, PassesOnEveryOutcomeOfTheTaskAsAwaitingItWould) {
    struct Case {
        const char* name;
        std::function<void(TaskCompletionSource<int>&, CancellationTokenSource&)> finish;
        TaskStatus status;
    };
    const std::vector<Case> cases = {
        {"value", [](auto& tcs, auto&) { tcs.SetResult(4); }, TaskStatus::RanToCompletion},
        {"failure", [](auto& tcs, auto&) { tcs.SetException(std::make_exception_ptr(IOException("down"))); },
         TaskStatus::Faulted},
        {"cancelled with its own token",
         [](auto& tcs, auto& own) {
             own.Cancel();
             tcs.SetCanceled(own.Token());
         },
         TaskStatus::Canceled},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CancellationTokenSource waitToken;
        CancellationTokenSource own;
        TaskCompletionSource<int> tcs;
        auto wrapper = TaskExtensions::WithCancellation(tcs.Task(), waitToken.Token());
        c.finish(tcs, own);
        ASSERT_EQ(wrapper.Status(), c.status);
        if (c.status == TaskStatus::RanToCompletion) {
            EXPECT_EQ(wrapper.Result(), 4);
            continue;
        }
        std::exception_ptr fromTask;
        std::exception_ptr fromWrapper;
        try {
            tcs.Task().Result();
        } catch (...) {
            fromTask = std::current_exception();
        }
        try {
            wrapper.Result();
        } catch (...) {
            fromWrapper = std::current_exception();
        }
        EXPECT_EQ(fromWrapper, fromTask); // the very same error object
        if (c.status == TaskStatus::Canceled) {
            EXPECT_EQ(wrapper.StatePointer()->CanceledToken(), own.Token());
        }
    }

    CancellationTokenSource waitToken;
    TaskCompletionSource<> first;
    TaskCompletionSource<> second;
    const auto both = WhenAll(std::vector<Task<>>{first.Task(), second.Task()});
    auto wrapper = TaskExtensions::WithCancellation(both, waitToken.Token());
    first.SetException(std::make_exception_ptr(IOException("first")));
    second.SetException(std::make_exception_ptr(FormatException("second")));
    ASSERT_TRUE(wrapper.IsFaulted());
    EXPECT_THROW(wrapper.Result(), IOException);
    try {
        std::rethrow_exception(wrapper.Exception());
    } catch (const IOException&) {
        // awaiting the wrapper rethrew the first failure; that is what it reports, not the aggregate
    }
}

TEST(WithCancellation, TokenFiringFirstEndsTheWrapperCanceledWithThatToken) {
    CancellationTokenSource source;
    TaskCompletionSource<> work;
    auto wrapper = TaskExtensions::WithCancellation(Task<>(work.Task()), source.Token());
    source.Cancel();
    ASSERT_TRUE(wrapper.IsCanceled());
    EXPECT_EQ(wrapper.StatePointer()->CanceledToken(), source.Token());
    EXPECT_THROW(wrapper.Result(), OperationCanceledException);
    work.SetResult(); // later than the token: changes nothing
    EXPECT_TRUE(wrapper.IsCanceled());
}

// Once the wait is over, neither the token nor the task holds on to the wrapper.
TEST(WithCancellation, LetsGoOfTheWrapperOnEitherPath) {
    CancellationTokenSource source;
    TaskCompletionSource<int> taskWins;
    TaskCompletionSource<int> tokenWins;
    std::weak_ptr<detail::TaskStateBase> afterTask =
        TaskExtensions::WithCancellation(taskWins.Task(), source.Token()).StatePointer();
    taskWins.SetResult(1);
    EXPECT_TRUE(afterTask.expired()); // the token's registration is gone with it

    CancellationTokenSource other;
    std::weak_ptr<detail::TaskStateBase> afterToken =
        TaskExtensions::WithCancellation(tokenWins.Task(), other.Token()).StatePointer();
    EXPECT_FALSE(afterToken.expired()); // still waiting: kept by the token and the task
    other.Cancel();
    EXPECT_TRUE(afterToken.expired()); // the task runs on without it
    tokenWins.SetResult(2);
}

// A completion source dropped without completing (its owner went) can never end the wait: the wrapper ends
// Canceled, so that whoever awaits it goes on instead of keeping its frame, and what it holds, for good.
TEST(WithCancellation, ATaskWhoseSourceGoesUncompletedEndsTheWrapperCanceled) {
    CancellationTokenSource token;
    Task<int> wrapper;
    {
        TaskCompletionSource<int> dropped;
        wrapper = TaskExtensions::WithCancellation(dropped.Task(), token.Token());
        EXPECT_FALSE(wrapper.IsCompleted());
    }
    ASSERT_TRUE(wrapper.IsCanceled());
    EXPECT_THROW(wrapper.Result(), OperationCanceledException);
    token.Cancel(); // later: changes nothing
    EXPECT_TRUE(wrapper.IsCanceled());
}

// The task completing on one thread while the token fires on another: the wrapper ends exactly once, with one
// of the two outcomes.
TEST(WithCancellation, EndsOnceWhenTheTaskAndTheTokenRace) {
    for (int round = 0; round < 200; ++round) {
        CancellationTokenSource source;
        TaskCompletionSource<int> work;
        auto wrapper = TaskExtensions::WithCancellation(work.Task(), source.Token());
        std::atomic<int> ends{0};
        wrapper.StatePointer()->AddContinuation({{}, [&ends] { ++ends; }});
        std::thread canceller([&] { source.Cancel(); });
        work.SetResult(round);
        canceller.join();
        ASSERT_EQ(ends.load(), 1);
        if (wrapper.IsCompletedSuccessfully()) {
            EXPECT_EQ(wrapper.Result(), round);
        } else {
            ASSERT_TRUE(wrapper.IsCanceled());
            EXPECT_EQ(wrapper.StatePointer()->CanceledToken(), source.Token());
        }
    }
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
