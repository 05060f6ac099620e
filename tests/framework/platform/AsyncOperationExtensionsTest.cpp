/*
 * Checks how ToTask turns an engine operation into a task, and which outcome wins when completion
 * and cancellation meet. The tests drive the operation by hand through Complete and SetProgress.
 * The last one awaits the task in a coroutine and steps frames until it has resumed.
 */
#include "framework/platform/AsyncOperationExtensions.h"

#include "framework/core/Exceptions.h"
#include "platform/engine/EngineTestSupport.h"
#include "platform/engine/Time.h"

#include <thread>

namespace Corvella {
namespace {

using Engine::AsyncOperation;

class AsyncOperationExtensionsTest : public Engine::Testing::EngineTest {
protected:
    std::shared_ptr<AsyncOperation> op = std::make_shared<AsyncOperation>();
    CancellationTokenSource source;
};

TEST_F(AsyncOperationExtensionsTest, ImmediateOutcomes_TestDoneBeforeCancellation) {
    // Both events have happened before ToTask runs, with the cancellation first, yet the finished
    // operation wins.
    source.Cancel();
    op->Complete();
    EXPECT_TRUE(AsyncOperationExtensions::ToTask(op, source.Token()).IsCompletedSuccessfully());

    auto pending = std::make_shared<AsyncOperation>();
    EXPECT_TRUE(AsyncOperationExtensions::ToTask(pending, source.Token()).IsCanceled());
    try {
        (void)AsyncOperationExtensions::ToTask(nullptr);
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "op");
    }
}

TEST_F(AsyncOperationExtensionsTest, PendingOperation_CompletesWithItOrIsCancelledWithoutStoppingIt) {
    auto task = AsyncOperationExtensions::ToTask(op);
    EXPECT_FALSE(task.IsCompleted());
    op->SetProgress(0.5f);
    EXPECT_FALSE(task.IsCompleted());
    op->Complete();
    EXPECT_TRUE(task.IsCompletedSuccessfully());

    auto other = std::make_shared<AsyncOperation>();
    auto cancelled = AsyncOperationExtensions::ToTask(other, source.Token());
    // Cancels from another thread; the join makes sure it has happened before the check, which
    // runs without stepping a frame.
    std::thread canceller([&] { source.Cancel(); });
    canceller.join();
    EXPECT_TRUE(cancelled.IsCanceled());
    EXPECT_FALSE(other->IsDone());
    other->Complete(); // a late completion is harmless
    EXPECT_TRUE(cancelled.IsCanceled());
}

// The operation is held by value in the coroutine frame, but frame and thread are references, so
// the caller's variables must outlive the task.
Task<void> AwaitOnMainThread(std::shared_ptr<AsyncOperation> op, std::int64_t& frame, std::thread::id& thread) {
    co_await AsyncOperationExtensions::ToTask(op);
    frame = Engine::Time::FrameCount();
    thread = std::this_thread::get_id();
}

TEST_F(AsyncOperationExtensionsTest, Awaiting_ContinuesOnTheMainThread) {
    std::int64_t frame = -1;
    std::thread::id thread;
    auto task = AwaitOnMainThread(op, frame, thread);
    Frame();
    // The worker only posts, so the operation is completed when the main thread runs its queue in
    // a later Frame.
    std::thread worker([&] { runtime->MainThreadContext().Post([this] { op->Complete(); }); });
    worker.join();
    // The bound turns a continuation that never comes into a failed check instead of an endless
    // loop.
    for (int i = 0; i < 3 && !task.IsCompleted(); ++i) {
        Frame();
    }
    EXPECT_TRUE(task.IsCompletedSuccessfully());
    EXPECT_EQ(thread, std::this_thread::get_id());
    // One frame ran before the completion was posted, so the coroutine cannot resume earlier than
    // the second.
    EXPECT_GE(frame, 2);
}

} // namespace
} // namespace Corvella
