/*
 * Checks the Task coroutine type from both ends: how a body's end becomes the task's status, and
 * when, where and in which order awaiting code resumes. Most tests suspend a body on a
 * TaskCompletionSource, complete it by hand and look at what ran. Where a MainThread or a queue
 * scope is in place, a resumption may be posted and then runs only once that queue is pumped;
 * otherwise it runs inside the completing call. Several tests also follow the frame's lifetime,
 * since dropping a suspended frame has to end its task.
 */
#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

namespace Corvella {
namespace {

using namespace std::chrono_literals;
using Testing::AwaitError;
using Testing::CapturedErrors;
using Testing::MainThread;

// The co_return in one branch makes the whole function a coroutine, so the throws in the other
// branches end up in the returned task and not at the caller. The token can be a reference only
// because the body never suspends: a temporary such as source.Token() would be gone by a later
// resumption.
Task<int> Finish(int mode, const CancellationToken& token) {
    switch (mode) {
    case 1:
        throw InvalidOperationException("broken");
    case 2:
        throw OperationCanceledException(token);
    default:
        co_return 7;
    }
}

TEST(Task, ACoroutineEndsByHowItsBodyEnds) {
    CancellationTokenSource source;
    source.Cancel();
    struct Case {
        int mode;
        TaskStatus status;
        const char* error;
    };
    const Case cases[] = {
        {0, TaskStatus::RanToCompletion, ""},
        {1, TaskStatus::Faulted, "InvalidOperationException"},
        {2, TaskStatus::Canceled, "OperationCanceledException"},
    };
    for (const auto& c : cases) {
        auto task = Finish(c.mode, source.Token());
        EXPECT_EQ(task.Status(), c.status) << c.mode;
        EXPECT_EQ(AwaitError(task), c.error) << c.mode;
        // A cancelled task has no Exception() although awaiting it throws; only a fault is stored
        // there.
        EXPECT_EQ(task.Exception() != nullptr, c.status == TaskStatus::Faulted) << c.mode;
    }
    EXPECT_EQ(Finish(0, {}).Result(), 7);
    EXPECT_TRUE(Finish(2, source.Token()).IsCanceled());
}

TEST(Task, FactoriesGiveCompletedTasks) {
    CancellationTokenSource source;
    source.Cancel();
    EXPECT_EQ(Task<int>::FromResult(3).Result(), 3);
    EXPECT_EQ(Task<>::FromResult(std::string("x")).Result(), "x");
    EXPECT_TRUE(Task<>::CompletedTask().IsCompletedSuccessfully());
    EXPECT_EQ(AwaitError(Task<int>::FromException(std::make_exception_ptr(FormatException()))), "FormatException");

    // The token given to the factory travels with the task and comes back in the exception that
    // Result() throws.
    auto canceled = Task<int>::FromCanceled(source.Token());
    EXPECT_TRUE(canceled.IsCanceled());
    try {
        canceled.Result();
        FAIL();
    } catch (const TaskCanceledException& e) {
        EXPECT_EQ(e.CancellationToken(), source.Token());
        EXPECT_EQ(e.Message(), "A task was canceled.");
    }
    // The factories refuse a token that is not cancelled and a null error at the call, so no task
    // is created with an outcome it cannot explain.
    EXPECT_THROW(Task<>::FromCanceled(CancellationToken::None()), ArgumentOutOfRangeException);
    EXPECT_THROW(Task<>::FromException(nullptr), ArgumentNullException);
}

TEST(Task, ResultOfAPendingTaskThrowsInsteadOfBlocking) {
    TaskCompletionSource<int> source;
    EXPECT_EQ(source.Task().Status(), TaskStatus::WaitingForActivation);
    // Nothing else would ever complete this source, so a Result() that blocked would hang the test
    // here.
    EXPECT_THROW(source.Task().Result(), InvalidOperationException);
    // A default-constructed task has no state behind it, so even asking for its status throws.
    EXPECT_THROW(Task<>().Status(), InvalidOperationException);
}

TEST(Task, BodyRunsEagerlyUntilItsFirstUnfinishedAwait) {
    TaskCompletionSource<int> source;
    std::vector<std::string> steps;
    // The suspended coroutine reaches its captures through the lambda object, so body must stay
    // alive until the task has ended. Calling a temporary capturing lambda would leave the frame
    // with a dangling pointer.
    auto body = [&]() -> Task<int> {
        steps.push_back("start");
        const int value = co_await source.Task();
        steps.push_back("resumed");
        co_return value + 1;
    };
    auto task = body();
    EXPECT_EQ(steps, std::vector<std::string>{"start"});
    source.SetResult(1);
    EXPECT_EQ(task.Result(), 2); // no context: resumed inline by SetResult
}

TEST(Task, AwaiterResumesOnTheMainThreadAfterWorkOnThePool) {
    MainThread main;
    const auto mainId = std::this_thread::get_id();
    std::thread::id workerId;
    std::thread::id resumedId;
    auto body = [&]() -> Task<int> {
        const int value = co_await Task<>::Run([&] {
            workerId = std::this_thread::get_id();
            return 41;
        });
        resumedId = std::this_thread::get_id();
        co_return value + 1;
    };
    // RunUntilComplete has to pump the queue: the pool only produces 41, and the rest of the body,
    // which adds 1, waits in main.queue to run on this thread.
    EXPECT_EQ(RunUntilComplete(body(), main.queue), 42);
    EXPECT_NE(workerId, mainId);
    EXPECT_EQ(resumedId, mainId);
}

TEST(Task, ContinuationPlacementFollowsTheCapturedContext) {
    // A completed task continues inline; a pending one resumes through the captured context, unless
    // ConfigureAwait(false) asks to continue where it completes.
    MainThread main;
    TaskCompletionSource<> pending;
    TaskCompletionSource<> unconfigured;
    int step = 0;
    auto body = [&]() -> Task<> {
        co_await Task<>::CompletedTask();
        step = 1;
        co_await pending.Task();
        step = 2;
        co_await unconfigured.Task().ConfigureAwait(false);
        step = 3;
    };
    auto task = body();
    EXPECT_EQ(step, 1);
    // Completing the source only queues the resumption, so step stays 1 and one item is pending
    // until Pump() runs it.
    pending.SetResult();
    EXPECT_EQ(step, 1) << "posted, not inline";
    EXPECT_EQ(main.queue.Pending(), 1u);
    main.queue.Pump();
    EXPECT_EQ(step, 2);
    // This await gave up the context, so SetResult runs the rest of the body itself and nothing
    // reaches the queue.
    unconfigured.SetResult();
    EXPECT_EQ(step, 3);
    EXPECT_EQ(main.queue.Pending(), 0u);
    EXPECT_TRUE(task.IsCompletedSuccessfully());
}

TEST(Task, SeveralAwaitersOfOneTaskAllResume) {
    TaskCompletionSource<std::string> source;
    auto append = [](Task<std::string> task) -> Task<std::string> { co_return co_await task + "!"; };
    auto first = append(source.Task());
    auto second = append(source.Task());
    source.SetResult("done");
    EXPECT_EQ(first.Result(), "done!");
    EXPECT_EQ(second.Result(), "done!");
    // This awaiter comes after completion and still gets the full string, so the earlier awaiters
    // must not have moved the result out of the task.
    EXPECT_EQ(append(source.Task()).Result(), "done!");
}

// Awaiting coroutines and plain continuations run in the order they began to wait.
TEST(Task, AwaitersResumeInTheOrderTheyBeganToWait) {
    TaskCompletionSource<> source;
    std::vector<int> order;
    auto await = [&order](Task<> task, int id) -> Task<> {
        co_await task;
        order.push_back(id);
    };
    auto first = await(source.Task(), 1);
    // The plain continuation is registered between coroutines on purpose: keeping the two kinds in
    // separate lists would give an order such as 1, 3, 4, 2.
    source.Task().StatePointer()->AddContinuation({{}, [&order] { order.push_back(2); }});
    auto third = await(source.Task(), 3);
    auto fourth = await(source.Task(), 4);
    source.SetResult();
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3, 4}));
}

// Placed in a coroutine's frame, it reports through the test's bool when that frame's locals are
// destroyed. The bool must outlive the frame, so the tests declare it before their tasks.
struct Flag {
    bool* destroyed;
    ~Flag() { *destroyed = true; }
};

TEST(Task, LocalsAreGoneBeforeAwaitersContinue) {
    TaskCompletionSource<> gate;
    bool destroyed = false;
    bool destroyedWhenResumed = false;
    auto inner = [&]() -> Task<> {
        Flag flag{&destroyed};
        co_await gate.Task();
    };
    auto outer = [&]() -> Task<> {
        co_await inner();
        // The flag is sampled at the moment of resumption; looking at destroyed after the test
        // would not show which came first.
        destroyedWhenResumed = destroyed;
    };
    auto task = outer();
    gate.SetResult();
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_TRUE(destroyedWhenResumed);
}

TEST(Task, AFrameDroppedWhileSuspendedIsDestroyedAndItsTaskCanceled) {
    bool destroyed = false;
    // Both tasks are declared outside the block so that they can still be inspected once the queue
    // has gone.
    Task<> inner;
    Task<> outer;
    {
        MainThreadQueue queue;
        // Declared after the queue, the scope ends before it, so the current context never points
        // to a destroyed queue.
        SynchronizationContextScope scope(&queue);
        auto suspended = [&]() -> Task<> {
            Flag flag{&destroyed};
            co_await Task<>::Yield(); // posted to the queue, never pumped
        };
        inner = suspended();
        // Without ConfigureAwait(false) the outer body would wait for the same queue, and the end
        // of inner could not resume it inline once that queue is going away.
        auto awaiting = [](Task<> task) -> Task<> { co_await task.ConfigureAwait(false); };
        outer = awaiting(inner);
        EXPECT_FALSE(destroyed);
    } // the queue is destroyed with the resumption still queued
    // Destroying the queue drops the queued resumption and with it the frame: Flag runs, inner
    // ends Canceled, and that cancellation passes on to outer.
    EXPECT_TRUE(destroyed);
    EXPECT_TRUE(inner.IsCanceled());
    EXPECT_TRUE(outer.IsCanceled());
}

TEST(Task, AnAwaiterWhoseQueueIsGoneIsDroppedNotPosted) {
    TaskCompletionSource<> late;
    bool destroyed = false;
    auto body = [&]() -> Task<> {
        Flag flag{&destroyed};
        co_await late.Task(); // captures the queue
    };
    Task<> waiter;
    {
        MainThreadQueue queue;
        SynchronizationContextScope scope(&queue);
        // The body must reach its await inside this block, because the context is captured when it
        // suspends.
        waiter = body();
    }
    late.SetResult(); // the queue is gone: the resumption is dropped, never posted to freed memory
    EXPECT_TRUE(destroyed);
    // The awaited task itself succeeded; the waiter is Canceled because its body can no longer
    // reach its end.
    EXPECT_TRUE(waiter.IsCanceled());
}

TEST(Task, YieldPostsToTheContextOrElseThePool) {
    MainThread main;
    bool resumed = false;
    auto body = [&]() -> Task<> {
        co_await Task<>::Yield();
        resumed = true;
    };
    auto task = body();
    EXPECT_FALSE(resumed);
    main.queue.Pump();
    EXPECT_TRUE(resumed);

    auto onPool = []() -> Task<bool> {
        // Leaving the main thread first matters: a Yield on it would post to the main queue, as in
        // the first half.
        co_await SwitchToThreadPool();
        co_await Task<>::Yield(); // no context on a worker
        co_return ThreadPool::Default().IsWorkerThread();
    };
    EXPECT_TRUE(GetResult(onPool()));
}

TEST(Task, RunPassesOnTheOutcomeOfTheFunction) {
    CancellationTokenSource canceled;
    canceled.Cancel();
    // The function returns a task itself, and Run passes on that inner task's outcome: the result
    // is 5, not a nested task.
    EXPECT_EQ(GetResult(Task<>::Run([]() -> Task<int> {
                  co_await Task<>::Yield();
                  co_return 5;
              })),
              5);
    auto ran = false;
    // The token is cancelled before the call, so the function is never started and ran stays
    // false.
    auto skipped = Task<>::Run([&] { ran = true; }, canceled.Token());
    EXPECT_THROW(GetResult(skipped), OperationCanceledException);
    EXPECT_FALSE(ran);
    auto failing = Task<int>::Run([]() -> int { throw IOException("disk"); });
    EXPECT_THROW(GetResult(failing), IOException);
}

TEST(Task, ForgetReportsFailuresButNotCancellations) {
    // Must exist before the first Forget, since it collects the failures that no handler takes.
    CapturedErrors captured;
    CancellationTokenSource source;
    source.Cancel();
    std::vector<std::string> handled;
    // A failure given to a handler counts as dealt with and does not show up among the captured
    // messages.
    Forget(Task<>::FromException(std::make_exception_ptr(IOException("handled"))),
           [&](std::exception_ptr e) { handled.push_back(ExceptionMessage(e)); });
    Forget(Task<>::FromException(std::make_exception_ptr(IOException("unhandled"))));
    Forget(Task<>::FromCanceled(source.Token()));
    TaskCompletionSource<> later;
    // Forgotten while still pending, this task is reported only when it fails, which is why "late"
    // comes last.
    Forget(later.Task());
    later.SetException(std::make_exception_ptr(FormatException("late")));
    EXPECT_EQ(handled, std::vector<std::string>{"handled"});
    EXPECT_EQ(captured.Messages(), (std::vector<std::string>{"unhandled", "late"}));
}

TEST(Task, WaitingHelpersGiveUpWithTimeoutException) {
    MainThread main;
    TaskCompletionSource<int> never;
    EXPECT_THROW(RunUntilComplete(never.Task(), main.queue, 1ms), TimeoutException);
    int frames = 0;
    // This form is limited by a number of steps, not by time: the callback runs three times, then
    // the wait gives up.
    EXPECT_THROW(RunUntilComplete(
                     never.Task(), [&] { ++frames; }, 3),
                 TimeoutException);
    EXPECT_EQ(frames, 3);
    EXPECT_THROW(GetResult(never.Task(), 1ms), TimeoutException);
    // The timeouts above left the task untouched, so it can still be completed and the same wait
    // now returns its value.
    never.SetResult(1);
    EXPECT_EQ(RunUntilComplete(
                  never.Task(), [&] { ++frames; }, 3),
              1);
}

} // namespace
} // namespace Corvella
