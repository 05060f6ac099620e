/*
 * Checks the order of an asynchronous disposal: the core step runs first, and when it has
 * succeeded the synchronous worker ends the object's life. The holder's core waits for a
 * completion source that the test sets, so the state can be examined before and after the release.
 * Counters record how far the disposal got.
 */
#include "framework/common/AsyncDisposable.h"
#include "framework/common/NullDisposable.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace Corvella {
namespace {

// Releases its connection asynchronously: the release completes when the test says so.
class ConnectionHolder final : public AsyncDisposable {
public:
    TaskCompletionSource<void> release;
    bool failRelease = false;
    int coreCalls = 0;
    int workerCalls = 0;
    bool lastDisposing = true;

    bool Disposed() const { return IsDisposed(); }
    void Use() const { ThrowIfDisposed(); }

protected:
    Task<> DisposeAsyncCore() override {
        ++coreCalls;
        // Suspends here until the test completes release; the failure flag is read after that.
        co_await release.Task();
        if (failRelease) {
            throw IOException("connection reset");
        }
    }
    void Dispose(bool disposing) override {
        ++workerCalls;
        lastDisposing = disposing;
        AsyncDisposable::Dispose(disposing);
    }
};

TEST(AsyncDisposableTest, DisposeAsyncRunsTheWorkerWithoutDisposingAfterTheCoreCompletes) {
    auto holder = std::make_shared<ConnectionHolder>();
    Task<> disposal = holder->DisposeAsync();
    // The core has already started, since its call is counted, but it is waiting, so the worker
    // must not have run.
    EXPECT_FALSE(disposal.IsCompleted());
    EXPECT_EQ(holder->coreCalls, 1);
    EXPECT_EQ(holder->workerCalls, 0);
    EXPECT_FALSE(holder->Disposed());

    holder->release.TrySetResult();
    ASSERT_TRUE(disposal.IsCompleted());
    EXPECT_NO_THROW(disposal.Result());
    EXPECT_EQ(holder->workerCalls, 1);
    // The field starts as true, so false proves that the worker was called with disposing set to
    // false.
    EXPECT_FALSE(holder->lastDisposing);
    EXPECT_TRUE(holder->Disposed());
    try {
        holder->Use();
        ADD_FAILURE();
    } catch (const ObjectDisposedException& e) {
        // The exception names the derived class, not the base that throws it.
        EXPECT_EQ(e.ObjectName(), "ConnectionHolder");
    }
}

TEST(AsyncDisposableTest, AFailedCoreFailsTheTaskAndSkipsTheWorker) {
    auto holder = std::make_shared<ConnectionHolder>();
    holder->failRelease = true;
    Task<> disposal = holder->DisposeAsync();
    holder->release.TrySetResult();
    ASSERT_TRUE(disposal.IsCompleted());
    EXPECT_THROW(disposal.Result(), IOException);
    EXPECT_EQ(holder->workerCalls, 0);
    // The exception skipped the worker, and the object does not count as disposed.
    EXPECT_FALSE(holder->Disposed());
}

TEST(AsyncDisposableTest, NullDisposableCompletesAtOnce) {
    Task<> disposal = NullDisposable::Instance().DisposeAsync();
    EXPECT_TRUE(disposal.IsCompleted());
    EXPECT_NO_THROW(disposal.Result());
}

} // namespace
} // namespace Corvella
