/*
 * Checks how WhenAll and WhenAny fold several tasks into one, using tasks that have already ended
 * and completion sources finished by hand in a chosen order. No other thread or message queue
 * takes part: the combined task is inspected right after the call that should end it, so
 * completion has to reach it inline.
 */
#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

namespace Corvella {
namespace {

std::exception_ptr Error(const char* message) {
    return std::make_exception_ptr(IOException(message));
}

TEST(WhenAll, GivesResultsInTaskOrderOnceAllHaveCompleted) {
    TaskCompletionSource<int> first;
    TaskCompletionSource<int> second;
    auto all = WhenAll(std::vector<Task<int>>{first.Task(), second.Task(), Task<int>::FromResult(3)});
    // The tasks end in the order 3, 2, 1, so the expected {1, 2, 3} can only come from their
    // positions in the list.
    second.SetResult(2);
    EXPECT_FALSE(all.IsCompleted());
    first.SetResult(1);
    EXPECT_EQ(all.Result(), (std::vector<int>{1, 2, 3}));
    // With no task to wait for, the combined task is complete from the start.
    EXPECT_TRUE(WhenAll(std::vector<Task<>>{}).IsCompletedSuccessfully());
    EXPECT_TRUE(WhenAll(std::vector<Task<int>>{}).Result().empty());
}

TEST(WhenAll, FaultsAreGatheredAndCancellationsCountOnlyWithoutThem) {
    CancellationTokenSource source;
    source.Cancel();
    const auto canceled = Task<>::FromCanceled(source.Token());
    const auto ok = Task<>::CompletedTask();
    const auto faultA = Task<>::FromException(Error("a"));
    const auto faultB = Task<int>::FromException(Error("b"));
    struct Case {
        std::vector<Task<>> tasks;
        TaskStatus status;
        std::size_t errors;
    };
    // In the second row the cancellation comes first in the list, yet one fault makes the whole
    // Faulted, and the cancelled task adds nothing to the error count. faultB is a Task<int> that
    // keeps its error when stored as a Task<>.
    const Case cases[] = {
        {{ok, canceled}, TaskStatus::Canceled, 0},
        {{canceled, faultA, ok}, TaskStatus::Faulted, 1},
        {{faultA, faultB}, TaskStatus::Faulted, 2},
        {{ok, ok}, TaskStatus::RanToCompletion, 0},
    };
    for (const auto& c : cases) {
        auto all = WhenAll(c.tasks);
        EXPECT_EQ(all.Status(), c.status);
        if (c.errors == 0) {
            continue;
        }
        // Exception() holds the aggregate of all faults, while Result() below throws a single
        // inner error.
        try {
            std::rethrow_exception(all.Exception());
        } catch (const AggregateException& e) {
            EXPECT_EQ(e.InnerExceptions().size(), c.errors);
        }
        EXPECT_EQ(ExceptionMessage(all.Exception()).find("One or more errors occurred."), 0u);
        try {
            all.Result();
            FAIL();
        } catch (const IOException& e) { // awaiting rethrows the first inner error
            EXPECT_EQ(e.Message(), "a");
        }
    }
    auto mixed = WhenAll(ok, faultB);
    EXPECT_TRUE(mixed.IsFaulted());
}

TEST(WhenAny, CompletesWithTheFirstTaskToComplete) {
    TaskCompletionSource<int> slow;
    TaskCompletionSource<int> fast;
    auto any = WhenAny(std::vector<Task<int>>{slow.Task(), fast.Task()});
    EXPECT_FALSE(any.IsCompleted());
    fast.SetException(Error("fast"));
    ASSERT_TRUE(any.IsCompletedSuccessfully()); // a faulted winner is still a winner, not a failure
    EXPECT_EQ(any.Result(), fast.Task());
    slow.SetResult(1);
    EXPECT_EQ(any.Result(), fast.Task());

    const auto done = Task<int>::FromResult(1);
    const auto alsoDone = Task<int>::FromResult(2);
    // All three tasks are complete by now, slow since its SetResult above, so the position in the
    // list decides the winner.
    EXPECT_EQ(WhenAny(std::vector<Task<int>>{slow.Task(), done, alsoDone}).Result(), slow.Task());
    EXPECT_EQ(WhenAny(std::vector<Task<int>>{done, alsoDone}).Result(), done);
    EXPECT_EQ(WhenAny(fast.Task(), Task<>::CompletedTask()).Result(), Task<>(fast.Task()));
    // Unusable arguments, an empty list here and a task without state below, throw from the call
    // itself instead of giving a faulted task.
    EXPECT_THROW(WhenAny(std::vector<Task<int>>{}), ArgumentException);
    EXPECT_THROW(WhenAll(std::vector<Task<>>{Task<>()}), ArgumentException);
}

} // namespace
} // namespace Corvella
