/*
 * Tests the action queue by submitting scripted actions and checking their start order, the
 * queue's counters, the log and the callers' tasks. InvokeAsync puts an item in the waiting list
 * and returns the caller's task; after Start, updates move items into running slots up to the
 * concurrency level. Gated actions hold a slot until the test releases them, which fixes the
 * moment at which a cancellation, Reset or Dispose arrives. Work ends on other threads, so many
 * checks wait with WaitFor, GetResult or Eventually first. The last tests cover the shared queues,
 * a single queue item, the null queue and DelegateAction.
 */
#include "AsyncActionQueueTestSupport.h"

#include "framework/app/ActionQueues.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/app/AsyncActionQueueExtensions.h"
#include "framework/app/DelegateAction.h"
#include "framework/app/NullActionQueue.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <thread>

namespace Corvella {
namespace {

using namespace std::chrono_literals;
using Testing::Eventually;
using Testing::StartLog;
using Testing::TestAction;
using Mode = Testing::TestAction::Mode;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

class AsyncActionQueueTest : public ::testing::Test {
protected:
    // The last argument is the synchronization context. With null, updates do not depend on the
    // test thread, so a test may block in GetResult.
    std::shared_ptr<AsyncActionQueue> MakeQueue(int concurrency, int capacity = 100) {
        return AsyncActionQueue::Create(factory_->CreateLogger("Q"), "Q", concurrency, capacity, nullptr);
    }
    std::shared_ptr<TestAction> Action(const std::string& name, Mode mode = Mode::Immediate, int result = 0) {
        return std::make_shared<TestAction>(name, log_, mode, result);
    }
    // Compares the whole message, so the expected texts here must follow any change in the queue's
    // log wording.
    bool Logged(const std::string& message) const {
        const auto messages = recorder_->Messages();
        return std::find(messages.begin(), messages.end(), message) != messages.end();
    }

    // Must stay above factory_ and recorder_, which are initialized from it in declaration order.
    std::pair<std::shared_ptr<Logging::LoggerFactory>, std::shared_ptr<Logging::RecordingLoggerTarget>> logging_ =
        Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Trace);
    std::shared_ptr<Logging::LoggerFactory> factory_ = logging_.first;
    std::shared_ptr<Logging::RecordingLoggerTarget> recorder_ = logging_.second;
    std::shared_ptr<StartLog> log_ = std::make_shared<StartLog>();
};

TEST_F(AsyncActionQueueTest, NothingRunsBeforeStart_ThenActionsRunOneAfterAnotherInSubmissionOrder) {
    auto queue = MakeQueue(1);
    auto a = queue->InvokeAsync(Action("a", Mode::Immediate, 1));
    auto b = queue->InvokeAsync(Action("b", Mode::Immediate, 2));
    auto c = queue->InvokeAsync(Action("c", Mode::Immediate, 3));
    std::this_thread::sleep_for(20ms); // a queue that ran too early would have started by now
    EXPECT_TRUE(log_->Names().empty());
    EXPECT_EQ(queue->WaitingCount(), 3u);

    queue->Start();
    EXPECT_EQ(GetResult(a), 1);
    EXPECT_EQ(GetResult(b), 2);
    EXPECT_EQ(GetResult(c), 3);
    EXPECT_THAT(log_->Names(), ElementsAre("a", "b", "c"));
    EXPECT_TRUE(Logged("Start"));
    // The length in the message includes the item just added, so the first one reports 1.
    EXPECT_TRUE(Logged("Action queued: a, queue length is 1"));
    EXPECT_TRUE(Logged("Action completed: c"));
}

TEST_F(AsyncActionQueueTest, RunsAtMostTheConcurrencyLevelAndStartsTheNextWhenOneEnds) {
    auto queue = MakeQueue(2);
    queue->Start();
    std::vector<std::shared_ptr<TestAction>> actions;
    std::vector<Task<int>> tasks;
    for (int i = 0; i < 4; ++i) {
        actions.push_back(Action("g" + std::to_string(i), Mode::Gated));
        tasks.push_back(queue->InvokeAsync(actions.back()));
    }
    ASSERT_TRUE(log_->WaitFor(2));
    // WaitFor shows only that at least two have started. The pause gives a wrongly started third
    // action time to appear.
    std::this_thread::sleep_for(20ms);
    EXPECT_THAT(log_->Names(), ElementsAre("g0", "g1"));
    EXPECT_EQ(queue->RunningCount(), 2u);

    // The second action is released and not the first, so a slot is shown to be reused whichever
    // action ends. The next in line is g2.
    actions[1]->Release(11);
    EXPECT_EQ(GetResult(tasks[1]), 11);
    ASSERT_TRUE(log_->WaitFor(3));
    EXPECT_EQ(log_->Names()[2], "g2");
    for (auto& action : actions) {
        // This also releases actions[1] again, which has no effect because its gate is already
        // set. Actions that have not started yet will find their gate open.
        action->Release(0);
    }
    for (auto& task : tasks) {
        GetResult(task);
    }
    // The counter may fall shortly after the caller's task has ended, so the check polls instead
    // of reading it once.
    EXPECT_TRUE(Eventually([&] { return queue->BusyCount() == 0; }));
}

// Actions that finish inside their own start make the queue start the next one from the finishing
// thread while the first start pass is still under way: the order must stay the submission order.
TEST_F(AsyncActionQueueTest, SynchronouslyFinishingActionsStartInSubmissionOrderAboveConcurrencyOne) {
    for (const int concurrency : {2, 3, 5}) {
        // A log of its own for each round, since the shared log_ would mix the names of all three
        // rounds.
        auto log = std::make_shared<StartLog>();
        auto queue = MakeQueue(concurrency);
        std::vector<Task<int>> tasks;
        std::vector<std::string> expected;
        for (int i = 1; i <= 6; ++i) {
            expected.push_back(std::to_string(i));
            tasks.push_back(queue->InvokeAsync(std::make_shared<TestAction>(expected.back(), log)));
        }
        // Started only when all six are queued, so the first pass has further items to start while
        // actions are already finishing.
        queue->Start();
        for (auto& task : tasks) {
            GetResult(task);
        }
        EXPECT_EQ(log->Names(), expected) << "concurrency " << concurrency;
        EXPECT_TRUE(Eventually([&] { return queue->BusyCount() == 0; }));
    }
}

TEST_F(AsyncActionQueueTest, TheItemBeyondCapacityFailsTheCallWithTheCountOfCancelledItems) {
    // This overload takes no capacity and uses 100. The queue is not started, so everything
    // submitted stays waiting.
    auto queue = AsyncActionQueue::Create(*factory_, "Full", 1, nullptr);
    EXPECT_EQ(queue->Capacity(), 100);
    CancellationTokenSource cancelLater;
    for (int i = 0; i < 100; ++i) {
        // Items 0 to 9 share the cancellable token, which gives the 10 cancelled items named in
        // the error text below.
        queue->InvokeAsync(Action("w"), i < 10 ? cancelLater.Token() : CancellationToken{});
    }
    cancelLater.Cancel(); // cancelled items still count until an update drops them

    try {
        queue->InvokeAsync(Action("overflow"));
        FAIL() << "the 101st item was accepted";
    } catch (const InvalidOperationException& e) {
        EXPECT_STREQ(e.Message().c_str(),
                     "The action queue is at maximum capacity. Queue length is 100, 10 items cancelled.");
    }
    EXPECT_TRUE(Logged("Maximum queue length reached (100)"));
    // The refused item was not added, and the cancelled ones were not dropped to make room for it.
    EXPECT_EQ(queue->WaitingCount(), 100u);
}

TEST_F(AsyncActionQueueTest, AnAlreadyCancelledTokenGivesACancelledTaskAndQueuesNothing) {
    auto queue = MakeQueue(1);
    queue->Start();
    auto task = queue->InvokeAsync(Action("late"), CancellationToken(true));
    // The task is already cancelled when InvokeAsync returns, so no waiting is needed.
    EXPECT_TRUE(task.IsCanceled());
    EXPECT_EQ(queue->WaitingCount(), 0u);
    EXPECT_TRUE(Logged("Action cancelled: late"));
    // The refusal comes before queueing, so the usual message must be missing.
    EXPECT_FALSE(Logged("Action queued: late, queue length is 1"));
    std::this_thread::sleep_for(10ms);
    EXPECT_TRUE(log_->Names().empty());
}

TEST_F(AsyncActionQueueTest, CancellingAWaitingItemCancelsItsTaskAtOnceAndTheActionNeverRuns) {
    auto queue = MakeQueue(1);
    queue->Start();
    // Holds the only slot, so the next item is certain to be still waiting when it is cancelled.
    auto blocker = Action("blocker", Mode::Gated);
    auto blocked = queue->InvokeAsync(blocker);
    ASSERT_TRUE(log_->WaitFor(1));

    CancellationTokenSource source;
    auto waiting = queue->InvokeAsync(Action("waiting"), source.Token());
    source.Cancel();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_EQ(queue->WaitingCount(), 1u); // dropped by the next update, not by the cancellation

    auto next = queue->InvokeAsync(Action("next", Mode::Immediate, 5));
    blocker->Release(1);
    // The result of "next" proves that the queue has already passed the cancelled item in front of
    // it. The missing name in the log is therefore final and not merely early.
    EXPECT_EQ(GetResult(next), 5);
    EXPECT_THAT(log_->Names(), ElementsAre("blocker", "next"));
}

// The two ways an action can react to its token: it ends as cancelled, or it ignores the request
// and returns a value.
struct RunningCancellationCase {
    const char* name;
    bool actionHonoursToken;
    bool expectCancelled;
};

class CancelDuringRun : public AsyncActionQueueTest, public ::testing::WithParamInterface<RunningCancellationCase> {};

TEST_P(CancelDuringRun, TheCallersTokenReachesTheRunningAction) {
    auto queue = MakeQueue(1);
    queue->Start();
    auto action = Action("running", Mode::Gated);
    CancellationTokenSource source;
    auto task = queue->InvokeAsync(action, source.Token());
    // The action must be running before the cancellation. A waiting item would have its task
    // cancelled at once, which is a different path.
    ASSERT_TRUE(log_->WaitFor(1));

    source.Cancel();
    EXPECT_TRUE(action->Token().IsCancellationRequested());
    EXPECT_FALSE(task.IsCompleted()); // a running item is no longer cancelled by the caller's token
    if (GetParam().actionHonoursToken) {
        action->Cancel(action->Token());
    } else {
        // The caller's token is cancelled, yet the action ends with a value, so the task must
        // succeed with 9.
        action->Release(9);
    }
    EXPECT_TRUE(Eventually([&] { return task.IsCompleted(); }));
    EXPECT_EQ(task.IsCanceled(), GetParam().expectCancelled);
    if (!GetParam().expectCancelled) {
        EXPECT_EQ(task.Result(), 9);
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, CancelDuringRun,
                         ::testing::Values(RunningCancellationCase{"Honoured", true, true},
                                           RunningCancellationCase{"Ignored", false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(AsyncActionQueueTest, ResetCancelsWaitingItemsAndRunningTokensAndFreesTheSlotsAtOnce) {
    auto queue = MakeQueue(2);
    queue->Start();
    auto old1 = Action("old1", Mode::Gated);
    auto old2 = Action("old2", Mode::Gated);
    auto running1 = queue->InvokeAsync(old1);
    auto running2 = queue->InvokeAsync(old2);
    auto waiting = queue->InvokeAsync(Action("waiting"));
    ASSERT_TRUE(log_->WaitFor(2));

    // Both slots are taken by gated actions and one item waits, so this call meets running and
    // waiting items together.
    queue->Reset();
    EXPECT_TRUE(old1->Token().IsCancellationRequested());
    EXPECT_TRUE(old2->Token().IsCancellationRequested());
    EXPECT_TRUE(waiting.IsCanceled());
    // Zero although neither old action has ended: Reset gives up the slots without waiting for
    // them.
    EXPECT_EQ(queue->RunningCount(), 0u);
    EXPECT_EQ(queue->WaitingCount(), 0u);

    // New items start up to the concurrency level while the old actions are still finishing.
    auto new1 = Action("new1", Mode::Gated);
    auto new2 = Action("new2", Mode::Gated);
    auto task1 = queue->InvokeAsync(new1);
    auto task2 = queue->InvokeAsync(new2);
    // Four starts are old1, old2, new1 and new2. The item called "waiting" was cancelled and does
    // not count.
    ASSERT_TRUE(log_->WaitFor(4));
    // Items queued after the reset must not inherit the cancelled state of the earlier ones.
    EXPECT_FALSE(new1->Token().IsCancellationRequested());

    // Old actions finishing after the reset must not take the new items' slots or break the counter.
    old1->Release(1);
    old2->Fail(std::make_exception_ptr(IOException("late")));
    // Reset cancels the token of a running action but does not detach its caller: the value 1
    // still arrives.
    EXPECT_EQ(GetResult(running1), 1);
    EXPECT_TRUE(Eventually([&] { return running2.IsFaulted(); }));
    // Still the two new items. If the late endings gave back slots, this would be lower and the
    // queue would start too many actions.
    EXPECT_EQ(queue->RunningCount(), 2u);
    new1->Release(3);
    new2->Release(4);
    EXPECT_EQ(GetResult(task1) + GetResult(task2), 7);
    EXPECT_TRUE(Eventually([&] { return queue->BusyCount() >= 0 && queue->RunningCount() == 0; }));
}

TEST_F(AsyncActionQueueTest, ResetRacingWithManyFinishingActionsSettlesEveryTaskOnce) {
    auto queue = MakeQueue(3);
    queue->Start();
    std::vector<Task<int>> tasks;
    // Each of the 20 rounds queues five actions for three slots, so Reset can meet items that
    // wait, run or are just finishing.
    for (int round = 0; round < 20; ++round) {
        std::vector<std::shared_ptr<TestAction>> actions;
        for (int i = 0; i < 5; ++i) {
            actions.push_back(Action("r", Mode::Gated));
            tasks.push_back(queue->InvokeAsync(actions.back()));
        }
        // Releases the actions on a second thread while this one calls Reset; the order of the two
        // differs from round to round.
        std::thread releaser([&] {
            for (auto& action : actions) {
                action->Release(1);
            }
        });
        queue->Reset();
        releaser.join();
        for (auto& action : actions) {
            action->Release(1); // those that had not started yet never will; the rest are released
        }
    }
    for (auto& task : tasks) {
        EXPECT_TRUE(Eventually([&] { return task.IsCompleted(); }));
        // A task may end with a value or as cancelled, depending on which side won. A fault would
        // mean that the race broke something.
        EXPECT_FALSE(task.IsFaulted());
    }
    EXPECT_TRUE(Eventually([&] { return queue->RunningCount() == 0; }));
    // An ending counted twice, once by Reset and once by the action, would push the counter below
    // zero.
    EXPECT_GE(queue->BusyCount(), 0);
}

TEST_F(AsyncActionQueueTest, AFaultingActionSettlesOnlyItsOwnTask) {
    auto queue = MakeQueue(1);
    queue->Start();
    auto failing = queue->InvokeAsync(Action("bad", Mode::FailImmediately));
    auto next = queue->InvokeAsync(Action("good", Mode::Immediate, 42));
    // With one slot, "good" starts only after "bad" has ended, so its result also shows that the
    // failure did not stop the queue.
    EXPECT_EQ(GetResult(next), 42);
    ASSERT_TRUE(failing.IsFaulted());
    EXPECT_THAT(ExceptionMessage(failing.Exception()), HasSubstr("boom bad"));
    EXPECT_TRUE(Logged("Action failed: bad; boom bad (IOException)"));
}

// Awaits the task without a context and records the thread it resumed on.
Task<> RecordResumeThread(Task<int> task, std::thread::id* resumedOn) {
    // Errors are swallowed so that the thread is recorded for a failing task too. The caller must
    // keep resumedOn alive until the returned task has ended.
    try {
        co_await task.ConfigureAwait(false);
    } catch (...) {
    }
    *resumedOn = std::this_thread::get_id();
}

TEST_F(AsyncActionQueueTest, TheCallersTaskNeverCompletesInlineOnTheThreadThatFinishedTheAction) {
    auto queue = MakeQueue(1);
    queue->Start();
    for (const bool fail : {false, true}) {
        auto action = Action("inline", Mode::Gated);
        auto task = queue->InvokeAsync(action);
        // The token becomes cancellable once the action has been invoked. The start log would not
        // do as a signal, because in the second round it already holds the name from the first.
        ASSERT_TRUE(Eventually([&] { return action->Token().CanBeCanceled(); }));
        std::thread::id resumedOn;
        // Begins to await before the action ends, so a continuation is already registered when
        // Fail or Release is called.
        auto observer = RecordResumeThread(task, &resumedOn);
        if (fail) {
            action->Fail(std::make_exception_ptr(IOException("x")));
        } else {
            action->Release(1);
        }
        // Had the continuation run inline it would be done, on this thread, before the call above returned.
        const auto finisher = std::this_thread::get_id();
        // Waits until the observer has written resumedOn; reading it earlier would race with the
        // other thread.
        GetResult(observer);
        // Fail and Release are called on this thread, so a continuation run inline would have
        // recorded this same id.
        EXPECT_NE(resumedOn, finisher);
    }
}

TEST_F(AsyncActionQueueTest, FindPrefersAWaitingActionOverARunningOne) {
    auto queue = MakeQueue(1);
    queue->Start();
    // Two separate actions with the same text, so only the pointer compared below tells which one
    // Find returned.
    auto running = Action("same", Mode::Gated);
    auto waiting = Action("same");
    auto t1 = queue->InvokeAsync(running);
    ASSERT_TRUE(log_->WaitFor(1));
    auto t2 = queue->InvokeAsync(waiting);
    const auto isSame = [](const IAsyncActionBase& a) { return a.ToString() == "same"; };
    // Both match here: one holds the only slot and the other waits behind it.
    EXPECT_EQ(queue->Find(isSame), waiting);
    EXPECT_TRUE(AsyncActionQueueExtensions::Contains(*queue, isSame));
    EXPECT_EQ(queue->Find([](const IAsyncActionBase&) { return false; }), nullptr);
    EXPECT_THROW(queue->Find(nullptr), ArgumentNullException);
    running->Release(0);
    GetResult(t2);
    // The queue lets go of an action on its worker just after the caller's task has ended: wait for that.
    for (int i = 0; i < 5000 && queue->Find(isSame) != nullptr; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(queue->Find(isSame), nullptr);
}

TEST_F(AsyncActionQueueTest, DisposeCancelsWaitingItemsAndRefusesFurtherUse) {
    auto queue = MakeQueue(1);
    // The queue was never started, so this item can only be waiting when Dispose runs.
    auto waiting = queue->InvokeAsync(Action("w"));
    queue->Dispose();
    // A second Dispose must be accepted without an error.
    queue->Dispose();
    EXPECT_TRUE(waiting.IsCanceled());
    EXPECT_THROW(queue->InvokeAsync(Action("x")), ObjectDisposedException);
    EXPECT_THROW(queue->Start(), ObjectDisposedException);
    EXPECT_THROW(queue->Reset(), ObjectDisposedException);
    try {
        queue->Find([](const IAsyncActionBase&) { return true; });
        FAIL() << "Find answered after disposal";
    } catch (const ObjectDisposedException& e) {
        // The object name is checked as well as the type, so renaming it in the queue breaks this
        // test.
        EXPECT_EQ(e.ObjectName(), "SyncContextActionQueue");
    }
}

TEST_F(AsyncActionQueueTest, DisposingWhileActionsRunLetsThemFinishQuietly) {
    auto queue = MakeQueue(1);
    queue->Start();
    auto action = Action("running", Mode::Gated);
    auto task = queue->InvokeAsync(action);
    ASSERT_TRUE(log_->WaitFor(1));
    queue->Dispose();
    // Dispose asks the running action to stop but does not end its task.
    EXPECT_TRUE(action->Token().IsCancellationRequested());
    action->Release(2);
    // The value still reaches the caller although the queue was disposed before the action ended.
    EXPECT_EQ(GetResult(task), 2);
    // An ending that meets an already disposed queue must not be reported as an unexpected error.
    EXPECT_FALSE(Logged("Unexpected exception at Invoke"));
}

TEST_F(AsyncActionQueueTest, CreateChecksItsArguments) {
    EXPECT_THROW(AsyncActionQueue::Create(*factory_, "", 1, nullptr), ArgumentException);
    EXPECT_THROW(AsyncActionQueue::Create(nullptr, "t", 1, 1, nullptr), ArgumentNullException);
    try {
        // Only the concurrency is out of range here and only the length in the case below, so
        // ParamName shows which check fired.
        AsyncActionQueue::Create(factory_->CreateLogger("t"), "t", 0, 1, nullptr);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "concurrencyLevel");
    }
    try {
        AsyncActionQueue::Create(factory_->CreateLogger("t"), "t", 1, 0, nullptr);
        FAIL();
    } catch (const ArgumentOutOfRangeException& e) {
        EXPECT_EQ(e.ParamName(), "maxLength");
    }
    auto queue = MakeQueue(1);
    EXPECT_THROW(queue->InvokeAsync(std::shared_ptr<TestAction>()), ArgumentNullException);
    EXPECT_EQ(queue->ToString(), "Q (AsyncActionQueue)");
}

TEST_F(AsyncActionQueueTest, UpdatesRunOnThePostedSynchronizationContext) {
    // Declared before the queue, which is given a pointer to it, so the context is destroyed last.
    MainThreadQueue context;
    auto queue = AsyncActionQueue::Create(factory_->CreateLogger("Ctx"), "Ctx", 1, 10, &context);
    auto task = queue->InvokeAsync(Action("ctx", Mode::Immediate, 7));
    queue->Start();
    EXPECT_TRUE(log_->Names().empty()); // scheduled, never inline
    // Runs the posted updates on this thread while waiting. GetResult would block the very thread
    // that has to run them.
    EXPECT_EQ(RunUntilComplete(task, context), 7);
}

class SharedQueuesTest : public AsyncActionQueueTest {
protected:
    void TearDown() override {
        // The shared queues are static. Left set, they would be visible to later tests in the same
        // process.
        AsyncActionQueue::SetBackgroundQueue(nullptr);
        AsyncActionQueue::SetForegroundQueue(nullptr);
        AsyncActionQueue::SetLargeContentQueue(nullptr);
    }
};

TEST_F(SharedQueuesTest, TheApplicationQueuesAreCreatedPublishedAndPickedByPriority) {
    auto queues = ActionQueues::Create(*factory_);
    EXPECT_EQ(queues.Background->Tag(), "BackgroundQueue");
    EXPECT_EQ(queues.Background->ConcurrencyLevel(), 2);
    EXPECT_EQ(queues.Foreground->ConcurrencyLevel(), 3);
    EXPECT_EQ(queues.LargeContent->ConcurrencyLevel(), 1);
    EXPECT_EQ(queues.LargeContent->Capacity(), 100);

    AsyncActionQueue::SetBackgroundQueue(queues.Background);
    // While no large content queue is set, BackgroundLf falls back to the background queue. After
    // Publish the same priority gives the large content queue.
    EXPECT_EQ(AsyncActionQueue::Get(AsyncActionPriority::BackgroundLf), queues.Background);
    queues.Publish();
    EXPECT_EQ(AsyncActionQueue::Get(AsyncActionPriority::Background), queues.Background);
    EXPECT_EQ(AsyncActionQueue::Get(AsyncActionPriority::Foreground), queues.Foreground);
    EXPECT_EQ(AsyncActionQueue::Get(AsyncActionPriority::BackgroundLf), queues.LargeContent);
    // A value that matches no known priority gives null and not a default queue.
    EXPECT_EQ(AsyncActionQueue::Get(static_cast<AsyncActionPriority>(7)), nullptr);

    queues.Start();
    EXPECT_EQ(GetResult(AsyncActionQueue::ForegroundQueue()->InvokeAsync(Action("f", Mode::Immediate, 3))), 3);
    queues.Dispose();
    // Disposing the set also withdraws the published queues, so nobody can pick up a disposed one
    // through the static accessors.
    EXPECT_EQ(AsyncActionQueue::BackgroundQueue(), nullptr);
}

TEST(ActionQueueItem, RunsOnceAndNamesItsStateInItsText) {
    auto log = std::make_shared<StartLog>();
    auto item = std::make_shared<ActionQueueItem<int>>(Logging::NullLogger::Instance(),
                                                       std::make_shared<TestAction>("job", log, Mode::Immediate, 1));
    // Prepares the item for its single run. After that run the same call throws, as checked below.
    item->Reset({}, {});
    EXPECT_EQ(item->ToString(), "job, State=Created, CanInvoke=True");
    GetResult(item->InvokeAsync());
    EXPECT_EQ(GetResult(item->TypedTask()), 1);
    EXPECT_EQ(item->ToString(), "job, State=Completed, CanInvoke=False");
    auto again = item->InvokeAsync();
    // The second call reports the misuse through a faulted task, while Reset throws directly.
    ASSERT_TRUE(again.IsFaulted());
    EXPECT_EQ(ExceptionMessage(again.Exception()), "The action job has already been invoked.");
    EXPECT_THROW(item->Reset({}, {}), InvalidOperationException);
    EXPECT_FALSE(item->Cancel({})); // a finished item is not cancelled
    // One name in the log shows that the refused second call never reached the action.
    EXPECT_THAT(log->Names(), ElementsAre("job"));
}

TEST(NullActionQueue, InvokesTheActionAtOnceWithTheCallersToken) {
    auto log = std::make_shared<StartLog>();
    auto action = std::make_shared<TestAction>("now", log, Mode::Immediate, 4);
    CancellationTokenSource source;
    auto task = AsyncActionQueue::Null()->InvokeAsync(action, source.Token());
    // Read without waiting, because the null queue runs the action inside InvokeAsync.
    EXPECT_EQ(task.Result(), 4);
    // The action gets the caller's own token.
    EXPECT_EQ(action->Token(), source.Token());
    // The predicate accepts everything, so null means that this queue keeps no actions.
    EXPECT_EQ(AsyncActionQueue::Null()->Find([](const IAsyncActionBase&) { return true; }), nullptr);
    EXPECT_THROW(NullActionQueue::Instance()->InvokeAsync(std::shared_ptr<TestAction>()), ArgumentNullException);
}

TEST(DelegateAction, RunsTheCallbackInlineOrOnThePoolAndHonoursACancelledToken) {
    std::thread::id ranOn;
    auto inlineAction =
        AsyncAction::FromDelegate([&](const CancellationToken&) { ranOn = std::this_thread::get_id(); });
    // Without the pool flag the callback has finished before InvokeAsync returns, so ranOn can be
    // compared at once.
    EXPECT_TRUE(inlineAction->InvokeAsync({}).IsCompletedSuccessfully());
    EXPECT_EQ(ranOn, std::this_thread::get_id());
    EXPECT_EQ(inlineAction->ToString(), "DelegateAction");

    DelegateAction pooled([&](const CancellationToken&) { ranOn = std::this_thread::get_id(); }, "load", true);
    // The callback writes ranOn on a pool thread, so the test waits for the task before reading
    // it.
    GetResult(pooled.InvokeAsync({}));
    EXPECT_NE(ranOn, std::this_thread::get_id());
    EXPECT_EQ(pooled.ToString(), "DelegateAction(load)");

    int calls = 0;
    for (const bool onPool : {false, true}) {
        DelegateAction action([&](const CancellationToken&) { ++calls; }, "", onPool);
        // The token is cancelled before the call. Both the inline and the pooled form must end as
        // cancelled without running the callback, which leaves calls at 0.
        auto task = action.InvokeAsync(CancellationToken(true));
        EXPECT_TRUE(Eventually([&] { return task.IsCompleted(); }));
        EXPECT_TRUE(task.IsCanceled());
    }
    EXPECT_EQ(calls, 0);

    // A callback that stops with a cancellation error ends the task Canceled, not Faulted.
    CancellationTokenSource later;
    // The error comes from a token other than the empty one given to InvokeAsync, and the task
    // still counts as cancelled.
    auto laterTask = AsyncAction::FromDelegate([&](const CancellationToken&) {
                         later.Cancel();
                         later.Token().ThrowIfCancellationRequested();
                     })->InvokeAsync({});
    EXPECT_TRUE(laterTask.IsCanceled());
    EXPECT_THROW(AsyncAction::FromDelegate(nullptr), ArgumentNullException);
}

} // namespace
} // namespace Corvella
