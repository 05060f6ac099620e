#include "framework/platform/SyncContextUtility.h"

#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "platform/engine/EngineTestSupport.h"

#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <sys/syscall.h>
#include <unistd.h>

namespace Corvella {
namespace {

using Engine::LogType;

class SyncContextUtilityTest : public Engine::Testing::EngineTest {
protected:
    SyncContextUtilityTest() { SyncContextUtility::Initialize(); }

    template <typename F> static void OnWorker(F&& f) {
        std::thread worker(std::forward<F>(f));
        worker.join();
    }
};

TEST_F(SyncContextUtilityTest, OnTheMainThread_RunsInTheCallersStack) {
    EXPECT_TRUE(SyncContextUtility::IsEngineThread());
    EXPECT_EQ(SyncContextUtility::EngineSynchronizationContext(), &runtime->MainThreadContext());
    int calls = 0;
    SyncContextUtility::InvokeOnEngineThread([&] { ++calls; });
    EXPECT_EQ(calls, 1);
    std::string seen;
    SyncContextUtility::InvokeOnEngineThread([&](const std::any& state) { seen = std::any_cast<std::string>(state); },
                                             std::string("state"));
    EXPECT_EQ(seen, "state");
    SyncContextUtility::ThrowIfNotEngineThread();
    // An error of an inline action reaches the caller.
    EXPECT_THROW(SyncContextUtility::InvokeOnEngineThread([] { throw FormatException(); }), FormatException);
}

TEST_F(SyncContextUtilityTest, FromAWorker_PostsToTheMainThreadAndRefusesMainThreadCalls) {
    std::vector<std::thread::id> ranOn;
    bool workerIsEngineThread = true;
    std::string refusal;
    OnWorker([&] {
        workerIsEngineThread = SyncContextUtility::IsEngineThread();
        SyncContextUtility::InvokeOnEngineThread([&] { ranOn.push_back(std::this_thread::get_id()); });
        SyncContextUtility::InvokeOnEngineThread(
            [&](const std::any& state) { ranOn.push_back(std::any_cast<std::thread::id>(state)); },
            std::this_thread::get_id());
        try {
            SyncContextUtility::ThrowIfNotEngineThread();
        } catch (const InvalidOperationException& e) {
            refusal = e.what();
        }
    });
    EXPECT_FALSE(workerIsEngineThread);
    EXPECT_EQ(refusal, "The method can only be called from Engine thread");
    EXPECT_TRUE(ranOn.empty());

    Frame();
    ASSERT_EQ(ranOn.size(), 2u);
    EXPECT_EQ(ranOn[0], std::this_thread::get_id());
    EXPECT_NE(ranOn[1], std::this_thread::get_id()); // the state was the worker's id
}

// The calling thread's kernel id. A coroutine that changes threads reads it this way, not through
// std::this_thread::get_id(): that is pthread_self(), which the C library declares const, so the compiler may
// keep the id it read before a co_await for a read after it, made on another thread.
pid_t KernelThreadId() {
    return static_cast<pid_t>(::syscall(SYS_gettid));
}

TEST_F(SyncContextUtilityTest, SwitchToEngineThread_BringsACoroutineBackFromThePool) {
    pid_t poolThread = 0;
    pid_t resumedOn = 0;
    auto work = [&]() -> Task<> {
        co_await SwitchToThreadPool();
        poolThread = KernelThreadId();
        co_await SyncContextUtility::SwitchToEngineThread();
        resumedOn = KernelThreadId();
    };
    const Task<> task = work();
    RunUntilComplete(task, runtime->MainThreadContext());
    EXPECT_NE(poolThread, KernelThreadId());
    EXPECT_EQ(resumedOn, KernelThreadId());
    // Already on the main thread: no wait at all.
    EXPECT_TRUE(SyncContextUtility::SwitchToEngineThread().await_ready());
}

// A main thread that goes with the resumption still queued (the game quitting) drops it unrun: the frame is
// destroyed with its locals, and its task ends cancelled, instead of staying allocated for good.
TEST_F(SyncContextUtilityTest, SwitchToEngineThread_AResumptionDroppedUnrunDestroysTheFrame) {
    struct DroppingContext final : SynchronizationContext {
        void Post(std::function<void()> callback) override {
            std::lock_guard lock(mutex);
            posted.push_back(std::move(callback));
        }
        std::mutex mutex;
        std::vector<std::function<void()>> posted;
    } engine;
    OnWorker([&] {
        SynchronizationContextScope scope(&engine);
        SyncContextUtility::Initialize();
    });
    auto destroyed = std::make_shared<bool>(false);
    struct Witness {
        std::shared_ptr<bool> flag;
        ~Witness() { *flag = true; }
    };
    auto work = [](std::shared_ptr<bool> flag) -> Task<> {
        Witness witness{std::move(flag)};
        co_await SyncContextUtility::SwitchToEngineThread();
    };
    const Task<> task = work(destroyed);
    ASSERT_EQ(engine.posted.size(), 1u) << "waits for the main thread";
    EXPECT_FALSE(*destroyed);
    engine.posted.clear();
    EXPECT_TRUE(*destroyed);
    EXPECT_TRUE(task.IsCanceled());
    SyncContextUtility::Initialize();
}

TEST_F(SyncContextUtilityTest, WithoutARecordedContext_DropsTheActionWithAConsoleError) {
    OnWorker([] { SyncContextUtility::Initialize(); }); // a plain thread: no context there
    bool ran = false;
    SyncContextUtility::InvokeOnEngineThread([&] { ran = true; });
    SyncContextUtility::InvokeOnEngineThread([&](const std::any&) { ran = true; }, {});
    Frame();
    EXPECT_FALSE(ran);
    EXPECT_EQ(log->Count(LogType::Error), 2u);
    EXPECT_TRUE(log->Contains(LogType::Error, "EngineSynchronizationContext is NULL"));
    SyncContextUtility::Initialize();
}

TEST_F(SyncContextUtilityTest, AContextThatIsGone_IsNoLongerHandedOutOrPostedTo) {
    runtime.reset(); // the main thread's context goes with the runtime
    EXPECT_EQ(SyncContextUtility::EngineSynchronizationContext(), nullptr);
    bool ran = false;
    OnWorker([&] { SyncContextUtility::InvokeOnEngineThread([&] { ran = true; }); });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(log->Contains(LogType::Error, "EngineSynchronizationContext is NULL"));

    // A runtime made later on the main thread is found once the engine initializes again.
    runtime = std::make_unique<Engine::EngineRuntime>(Options());
    SyncContextUtility::Initialize();
    EXPECT_EQ(SyncContextUtility::EngineSynchronizationContext(), &runtime->MainThreadContext());
    OnWorker([&] { SyncContextUtility::InvokeOnEngineThread([&] { ran = true; }); });
    Frame();
    EXPECT_TRUE(ran);
}

TEST_F(SyncContextUtilityTest, MissingAction_IsAnArgumentError) {
    try {
        SyncContextUtility::InvokeOnEngineThread(std::function<void()>{});
        FAIL();
    } catch (const ArgumentNullException& e) {
        EXPECT_EQ(e.ParamName(), "action");
    }
    EXPECT_THROW(SyncContextUtility::InvokeOnEngineThread(SyncContextUtility::PostCallback{}, {}),
                 ArgumentNullException);
}

} // namespace
} // namespace Corvella
