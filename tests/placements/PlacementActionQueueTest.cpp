/*
 * Checks how one action queue orders, starts, ends and drops its actions. Each test fills a queue
 * of its own with actions that write their names into the shared journal and steps it by hand with
 * Update, so the journal shows the order of the starts. Completed actions drain within one Update,
 * while a pending one holds the queue until the test completes its source and updates again. The
 * callback given to Start, or the task from InvokeAsync, tells whether the run ended normally or
 * cancelled.
 */
#include "PlacementTestSupport.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Tillora::Testing {
namespace {

using Mode = JournalAction::Mode;

class PlacementActionQueueTest : public ::testing::Test, protected PlacementFixture {
protected:
    std::shared_ptr<PlacementActionQueue> NewQueue() {
        return std::make_shared<PlacementActionQueue>("TestQueue", placements->Owner(),
                                                      loggerFactory->CreateLogger("Placements"));
    }
};

// Larger priorities run earlier and equal ones keep the order of adding: b and d at 1000 come
// before a and c at 0. The action from AddFirst goes ahead of them although it was added last.
TEST_F(PlacementActionQueueTest, RunsByPriorityWithTheHeadFirst) {
    auto queue = NewQueue();
    queue->Add(Action("a"), 0);
    queue->Add(Action("b"), 1000);
    queue->Add(Action("c"), 0);
    queue->Add(Action("d"), 1000);
    queue->AddFirst(Action("e"));
    queue->Update();
    EXPECT_EQ(journal, (Journal{"e", "b", "d", "a", "c"}));
}

TEST_F(PlacementActionQueueTest, TheHeadGoesBeforeEvenTheLargestPriority) {
    auto queue = NewQueue();
    queue->AddFirst(Action("e"));
    // The extreme priorities show that the head is a place of its own and not just a high number:
    // a follows both head actions. Of two AddFirst calls the later goes in front, so f precedes e.
    queue->Add(Action("a"), std::numeric_limits<std::int32_t>::max());
    queue->AddFirst(Action("f"));
    queue->Add(Action("g"), std::numeric_limits<std::int32_t>::min());
    // A null action is ignored instead of queued, so the count below is 4 after five additions.
    queue->Add(nullptr, 5);
    EXPECT_EQ(queue->Count(), 4);
    queue->Update();
    EXPECT_EQ(journal, (Journal{"f", "e", "a", "g"}));
}

TEST_F(PlacementActionQueueTest, ARunningActionSchedulesItsFollowUps) {
    auto queue = NewQueue();
    auto first = Action("first");
    // The follow-ups are scheduled while first is still inside InvokeAsync. They go to the front
    // in the order given, ahead of rest, which was queued earlier with the same priority.
    first->onInvoke = [&](JournalAction& self) { self.ScheduleNextActions(Action("x"), Action("y")); };
    queue->Add(first, 0);
    queue->Add(Action("rest"), 0);
    queue->Update();
    EXPECT_EQ(journal, (Journal{"first", "x", "y", "rest"}));
}

TEST_F(PlacementActionQueueTest, CompletedActionsDrainInOneStepAndEndTheRun) {
    auto queue = NewQueue();
    Journal ends;
    queue->Start(CancellationToken(), [&](bool cancelled) { ends.push_back(cancelled ? "cancelled" : "done"); });
    queue->Add(Action("a"), 0);
    queue->Add(Action("b"), 0);
    queue->Update();
    EXPECT_EQ(journal, (Journal{"a", "b"}));
    EXPECT_EQ(ends, Journal{"done"});
    EXPECT_TRUE(queue->IsEmpty());
}

TEST_F(PlacementActionQueueTest, OneActionRunsAtATime) {
    auto queue = NewQueue();
    auto slow = Action("slow", Mode::Pending);
    queue->Add(slow, 0);
    queue->Add(Action("next"), 0);
    queue->Update();
    queue->Update();
    EXPECT_EQ(journal, Journal{"slow"});
    slow->done.SetResult();
    queue->Update();
    EXPECT_EQ(journal, (Journal{"slow", "next"}));
}

TEST_F(PlacementActionQueueTest, TheQueueKeepsItsRunningActionUntilItsTaskEnds) {
    auto queue = NewQueue();
    auto slow = Action("slow", Mode::Pending);
    const std::weak_ptr<JournalAction> held = slow;
    // Copied before the action is moved away, because afterwards the test has no strong pointer
    // through which to reach the member. The copy completes the same task.
    TaskCompletionSource<> done = slow->done;
    queue->Add(std::move(slow), 0);
    queue->Update();
    queue->Update();
    EXPECT_FALSE(held.expired()) << "the queue is the running action's only owner";
    done.SetResult();
    queue->Update();
    EXPECT_TRUE(held.expired());
}

TEST_F(PlacementActionQueueTest, AFailedActionNeverStopsTheQueue) {
    auto queue = NewQueue();
    // Starts as true so that the final check for false also proves that the callback was called.
    bool cancelledFlag = true;
    queue->Start(CancellationToken(), [&](bool cancelled) { cancelledFlag = cancelled; });
    auto faulting = Action("faulting", Mode::Pending);
    queue->Add(faulting, 0);
    queue->Add(Action("throwing", Mode::Throw), 0);
    queue->Add(Action("last"), 0);
    queue->Update();
    faulting->done.SetException(std::make_exception_ptr(InvalidDataException("faulting failed")));

    queue->Update(); // logs the fault, then the next start throws: the queue waits for its next step
    EXPECT_EQ(journal, (Journal{"faulting", "throwing"}));
    queue->Update();
    EXPECT_EQ(journal, (Journal{"faulting", "throwing", "last"}));
    EXPECT_FALSE(cancelledFlag);

    std::vector<std::string> errors;
    for (const auto& entry : logs->Entries()) {
        if (entry.Level == Logging::LogLevel::Error) {
            errors.push_back(entry.Message);
        }
    }
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_EQ(errors[1], "[Placements] throwing could not start");
}

// A cancellation thrown from InvokeAsync is not handled as the failure of one action, as other
// exceptions are: it ends the whole run as cancelled and drops what still waits.
TEST_F(PlacementActionQueueTest, ACancellationAtTheStartEndsTheRunCancelled) {
    auto queue = NewQueue();
    Journal ends;
    queue->Start(CancellationToken(), [&](bool cancelled) { ends.push_back(cancelled ? "cancelled" : "done"); });
    queue->Add(Action("cancelling", Mode::ThrowCancel), 0);
    queue->Add(Action("dropped"), 0);
    queue->Update();
    EXPECT_EQ(journal, Journal{"cancelling"});
    EXPECT_EQ(ends, Journal{"cancelled"});
    EXPECT_EQ(queue->Count(), 0);
}

// Lookup and removal by class differ: Contains compares the exact class, so a TaggedAction is not
// found as a JournalAction, while Remove takes derived classes too and drops it.
TEST_F(PlacementActionQueueTest, ContainsMatchesTheClassExactlyAndRemoveDerivedOnesToo) {
    auto queue = NewQueue();
    auto tagged = std::make_shared<TaggedAction>(journal, "tagged");
    queue->Add(tagged, 0);
    EXPECT_FALSE(queue->Contains<JournalAction>());
    EXPECT_TRUE(queue->Contains<TaggedAction>());
    EXPECT_TRUE(queue->Contains(UiActionPtr(tagged)));
    queue->Remove<JournalAction>();
    EXPECT_EQ(queue->Count(), 0);
    EXPECT_NE(tagged->ActionQueue(), nullptr) << "removal by class keeps the queue reference";

    // The same object can be queued again after its removal. Removal by pointer, unlike removal by
    // class, clears the action's queue reference, and it returns false once the action is gone.
    queue->Add(tagged, 0);
    EXPECT_TRUE(queue->Remove(UiActionPtr(tagged)));
    EXPECT_EQ(tagged->ActionQueue(), nullptr);
    EXPECT_FALSE(queue->Remove(UiActionPtr(tagged)));
}

TEST_F(PlacementActionQueueTest, ClearLeavesTheRunningActionAlone) {
    auto queue = NewQueue();
    auto running = Action("running", Mode::Pending);
    auto waiting = Action("waiting");
    queue->Add(running, 0);
    queue->Add(waiting, 0);
    queue->Start(CancellationToken(), nullptr);
    queue->Update();
    // Stopping through the running action empties the waiting list; Count is 0 because the running
    // action is not counted. The run stays started until that action's task completes and an
    // Update notices it.
    running->StopActionQueue();
    EXPECT_EQ(queue->Count(), 0);
    EXPECT_EQ(waiting->ActionQueue(), nullptr);
    EXPECT_TRUE(queue->IsStarted());
    running->done.SetResult();
    queue->Update();
    EXPECT_EQ(journal, Journal{"running"});
    EXPECT_FALSE(queue->IsStarted());
}

TEST_F(PlacementActionQueueTest, StopOnAnIdleQueueDropsTheWaitingActionsQuietly) {
    auto queue = NewQueue();
    queue->Add(Action("a"), 0);
    queue->Stop();
    EXPECT_TRUE(queue->IsEmpty());
    queue->Update();
    EXPECT_TRUE(journal.empty());

    Journal ends;
    queue->Start(CancellationToken(), [&](bool cancelled) { ends.push_back(cancelled ? "cancelled" : "done"); });
    queue->Add(Action("b", Mode::Pending), 0);
    queue->Update();
    // With a run in progress Stop reports the cancelled end at once, although the task of b is
    // still pending. Cancelling the run's token instead waits for the running action.
    queue->Stop();
    EXPECT_EQ(ends, Journal{"cancelled"});
}

TEST_F(PlacementActionQueueTest, TheQueueAsOneAction) {
    auto queue = NewQueue();
    auto slow = Action("slow", Mode::Pending);
    queue->Add(slow, 0);
    Task<> run = queue->InvokeAsync(CancellationToken());
    EXPECT_THROW(queue->InvokeAsync(CancellationToken()), InvalidOperationException);
    queue->Update();
    EXPECT_FALSE(run.IsCompleted());
    slow->done.SetResult();
    queue->Update();
    EXPECT_TRUE(run.IsCompletedSuccessfully());

    CancellationTokenSource source;
    auto pending = Action("pending", Mode::Pending);
    queue->Add(pending, 0);
    // Must not start: after the cancellation the queue lets pending finish, drops this action and
    // then completes the run's task as cancelled.
    queue->Add(Action("never"), 0);
    Task<> cancelled = queue->InvokeAsync(source.Token());
    queue->Update();
    source.Cancel();
    queue->Update();
    EXPECT_FALSE(cancelled.IsCompleted()) << "the running action is not interrupted";
    EXPECT_TRUE(pending->token.IsCancellationRequested()) << "it got the run's token";
    pending->done.SetResult();
    queue->Update();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_EQ(journal, (Journal{"slow", "pending"}));
}

TEST_F(PlacementActionQueueTest, InvokeLinesNameTheClassAndTheTag) {
    auto queue = NewQueue();
    queue->Add(std::make_shared<TaggedAction>(journal, "tagged"), 0);
    queue->Add(Action("plain"), 0);
    queue->Update();
    EXPECT_EQ(Messages(), (std::vector<std::string>{"[Placements] Invoke TaggedAction(popup_7)",
                                                    "[Placements] Invoke JournalAction"}));
}

} // namespace
} // namespace Corvella::Tillora::Testing
