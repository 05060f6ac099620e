/*
 * Exercises cancellation from both ends: a CancellationTokenSource is cancelled, timed, linked or
 * disposed, and the tests watch what its tokens and registered callbacks do. Single-threaded tests
 * record callback runs in local variables, and the timing test moves a ManualTimerQueue by hand
 * instead of waiting. One test uses real threads, because the blocking of Dispose during a running
 * callback can be seen only from another thread.
 */
#include "AsyncTestSupport.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace Corvella {
namespace {

using namespace std::chrono_literals;

TEST(CancellationToken, NoneCanNeverBeCanceled) {
    const CancellationToken none;
    EXPECT_FALSE(none.CanBeCanceled());
    EXPECT_FALSE(none.IsCancellationRequested());
    EXPECT_NO_THROW(none.ThrowIfCancellationRequested());
    bool ran = false;
    // A registration on a token that can't be cancelled must still be an object that can be
    // disposed, so callers need no special case for it.
    auto registration = none.Register([&] { ran = true; });
    registration.Dispose();
    EXPECT_FALSE(ran);
    EXPECT_EQ(none, CancellationToken::None());
    EXPECT_EQ(CancellationToken(true), CancellationToken(true));
    EXPECT_TRUE(CancellationToken(true).IsCancellationRequested());
}

TEST(CancellationToken, TokensOfOneSourceAreEqualAndCarriedByTheError) {
    CancellationTokenSource source;
    CancellationTokenSource other;
    EXPECT_EQ(source.Token(), source.Token());
    EXPECT_NE(source.Token(), other.Token());
    source.Cancel();
    // The error has to carry the token it came from, so that a handler can tell its own
    // cancellation from that of another source.
    try {
        source.Token().ThrowIfCancellationRequested();
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.CancellationToken(), source.Token());
        EXPECT_EQ(e.Message(), "The operation was canceled.");
        EXPECT_STREQ(e.TypeName(), "OperationCanceledException");
    }
}

TEST(CancellationToken, OnlyCancellationErrorsCountAsCancellations) {
    EXPECT_TRUE(IsOperationCanceled(std::make_exception_ptr(OperationCanceledException())));
    EXPECT_TRUE(IsOperationCanceled(std::make_exception_ptr(TaskCanceledException())));
    EXPECT_FALSE(IsOperationCanceled(std::make_exception_ptr(TimeoutException("late"))));
    // An exception_ptr may hold a value that is no exception class at all, here an int, and may
    // also be null; both must give false and not fail.
    EXPECT_FALSE(IsOperationCanceled(std::make_exception_ptr(42)));
    EXPECT_FALSE(IsOperationCanceled(nullptr));
}

TEST(CancellationToken, CancelRunsCallbacksOnceNewestFirstAndGathersFailures) {
    CancellationTokenSource source;
    std::vector<int> order;
    auto first = source.Token().Register([&] { order.push_back(1); });
    // The callback records its number before it throws, so order shows that it ran even though it
    // failed.
    auto second = source.Token().Register([&] {
        order.push_back(2);
        throw IOException("second");
    });
    auto third = source.Token().Register([&] {
        order.push_back(3);
        throw FormatException("third");
    });
    auto removed = source.Token().Register([&] { order.push_back(4); });
    removed.Dispose();
    try {
        source.Cancel();
        FAIL();
    } catch (const AggregateException& e) {
        // Callbacks run as 3, 2, 1, and a throw doesn't stop the ones after it. The failures are
        // gathered in that running order, so "third" comes before "second". The size is asserted
        // first because the next lines index into the list.
        ASSERT_EQ(e.InnerExceptions().size(), 2u);
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[0]), "third");
        EXPECT_EQ(ExceptionMessage(e.InnerExceptions()[1]), "second");
    }
    EXPECT_EQ(order, (std::vector<int>{3, 2, 1}));
    // A second Cancel runs nothing again and doesn't rethrow the earlier failures; order stays at
    // three entries.
    source.Cancel();
    EXPECT_EQ(order.size(), 3u);
    EXPECT_TRUE(source.IsCancellationRequested());
}

TEST(CancellationToken, RegisteringOnACanceledTokenRunsTheCallbackAtOnce) {
    CancellationTokenSource source;
    source.Cancel();
    // A default token differs from the source's token, so the check below passes only if the
    // callback ran inside Register and was handed that token.
    CancellationToken seen;
    auto registration = source.Token().Register([&](const CancellationToken& t) { seen = t; });
    EXPECT_EQ(seen, source.Token());
}

TEST(CancellationToken, DisposingARegistrationWaitsForItsRunningCallback) {
    CancellationTokenSource source;
    std::atomic<bool> entered{false};
    std::atomic<bool> release{false};
    std::atomic<bool> finished{false};
    // The callback holds itself open until release is set, which keeps Cancel busy on its own
    // thread while the disposer tries to get through.
    auto registration = source.Token().Register([&] {
        entered = true;
        while (!release) {
            std::this_thread::yield();
        }
        finished = true;
    });
    std::thread canceller([&] { source.Cancel(); });
    // Dispose must start only once the callback is running. Disposed earlier, the registration
    // would be removed and there would be nothing to wait for.
    while (!entered) {
        std::this_thread::yield();
    }
    std::atomic<bool> disposed{false};
    std::thread disposer([&] {
        registration.Dispose();
        disposed = true;
        EXPECT_TRUE(finished);
    });
    std::this_thread::sleep_for(20ms); // a genuine hand-off: the disposer must still be waiting
    EXPECT_FALSE(disposed);
    // This has to come before the joins: the callback spins until release is set, so joining first
    // would never return.
    release = true;
    disposer.join();
    canceller.join();
    EXPECT_TRUE(disposed);
}

TEST(CancellationToken, ACallbackMayDisposeItsOwnRegistration) {
    CancellationTokenSource source;
    // Declared ahead of the callback, which captures it by reference, because the real
    // registration is assigned only after Register returns.
    CancellationTokenRegistration registration;
    bool ran = false;
    registration = source.Token().Register([&] {
        registration.Dispose(); // must not wait for itself
        ran = true;
    });
    source.Cancel();
    EXPECT_TRUE(ran);
}

TEST(CancellationToken, LinkedSourceFollowsAnyParentButNotTheOtherWay) {
    CancellationTokenSource a;
    CancellationTokenSource b;
    auto linked = CancellationTokenSource::CreateLinkedTokenSource(a.Token(), b.Token(), CancellationToken::None());
    // Cancelling the child must leave its parents alone; a is still uncancelled, which the last
    // step of this test relies on.
    linked.Cancel();
    EXPECT_FALSE(a.IsCancellationRequested());

    auto second = CancellationTokenSource::CreateLinkedTokenSource({a.Token(), b.Token()});
    b.Cancel();
    EXPECT_TRUE(second.IsCancellationRequested());

    auto fromCanceled = CancellationTokenSource::CreateLinkedTokenSource(b.Token());
    EXPECT_TRUE(fromCanceled.IsCancellationRequested());

    // Disposing a linked source cuts it off from its parent, so cancelling a afterwards no longer
    // reaches the token taken earlier.
    auto disposed = CancellationTokenSource::CreateLinkedTokenSource(a.Token());
    const auto token = disposed.Token();
    disposed.Dispose();
    a.Cancel();
    EXPECT_FALSE(token.IsCancellationRequested());
}

TEST(CancellationToken, CancelAfterFiresOnTheTimerQueue) {
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    CancellationTokenSource source;
    source.CancelAfter(5s);
    source.CancelAfter(10s); // replaces the earlier one
    // At 9s the replaced 5s timer would already have fired, so a false here proves it is gone; one
    // more second reaches the 10s one.
    timers.Advance(9s);
    EXPECT_FALSE(source.IsCancellationRequested());
    timers.Advance(1s);
    EXPECT_TRUE(source.IsCancellationRequested());

    CancellationTokenSource stopped(1s);
    // An infinite delay takes back the 1s timer set by the constructor, just as Dispose does for
    // dropped below. Advancing a minute passes both due times, and the pending count of 0 shows
    // that no timer was left behind.
    stopped.CancelAfter(InfiniteTimeSpan);
    CancellationTokenSource dropped(1s);
    const auto droppedToken = dropped.Token();
    dropped.Dispose();
    timers.Advance(1min);
    EXPECT_FALSE(stopped.IsCancellationRequested());
    EXPECT_FALSE(droppedToken.IsCancellationRequested());
    EXPECT_EQ(timers.PendingCount(), 0u);
    EXPECT_THROW(source.CancelAfter(-2ms), ArgumentOutOfRangeException);
}

TEST(CancellationToken, ADisposedSourceRefusesUse) {
    CancellationTokenSource source;
    const auto token = source.Token();
    // Disposing twice is allowed. Afterwards the source's own operations throw, but a token taken
    // before can still be queried.
    source.Dispose();
    source.Dispose();
    EXPECT_THROW(source.Token(), ObjectDisposedException);
    EXPECT_THROW(source.Cancel(), ObjectDisposedException);
    EXPECT_THROW(source.CancelAfter(1s), ObjectDisposedException);
    EXPECT_FALSE(token.IsCancellationRequested());
}

} // namespace
} // namespace Corvella
