/*
 * Drives FarmReload against a recording root and checks the order of its steps, the refusal of a
 * second reload, a failing load, the time-out and disposal. Calls on the root leave a line in
 * calls, except the busy query. Unless it is set to fail at once, the farm load stays open until
 * it is completed or cancelled, and its end travels through continuations, so those tests run
 * frames before they look. Time moves through the fixture's Run, which advances the shared clock
 * before the dispatcher and the runtime.
 */
#include "app/root/AMFarmReload.h"

#include "platform/engine/EngineTestSupport.h"

#include "framework/app/ApplicationMessages.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/app/DelegateAction.h"
#include "framework/app/Messenger.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/NullLogger.h"

#include <array>

namespace Corvella::App {
namespace {

using Engine::LogType;

class RecordingRoot final : public IFarmReloadRoot {
public:
    void ForgetVistaraSwitchController() override { calls.push_back("forget switch controller"); }
    void ResetPlacements() override { calls.push_back("placements"); }
    void ResetDeeplinks() override { calls.push_back("deeplinks"); }
    void ReinitSaveManager() override { calls.push_back("save manager"); }
    void ReinitPlayer() override { calls.push_back("player"); }
    void ReinitPreGameBoosters() override { calls.push_back("pre-game boosters"); }
    void ReinitScripts() override { calls.push_back("scripts"); }
    void ReinitPinchZoom() override { calls.push_back("pinch zoom"); }
    void ReinitPopups() override { calls.push_back("popups"); }
    void ResetActionQueue(SharedActionQueue queue) override {
        // The enum value is both the number in the recorded line and the index into queues, so it
        // has to stay within 0 to 2. A slot left null records the call and resets nothing.
        calls.push_back("queue " + std::to_string(static_cast<int>(queue)));
        if (const auto& real = queues[static_cast<std::size_t>(queue)]) {
            real->Reset();
        }
    }
    void FetchFeatures() override { calls.push_back("features"); }
    void ClearIngameNotifications() override { calls.push_back("notifications"); }
    bool IsFarmLoaderBusy() const override { return loading; }
    void SetSaveInitFlag() override { calls.push_back("save flag"); }
    void ShowLoadingScreen() override { calls.push_back("loading screen"); }
    void ReloadSceneObject() override { calls.push_back("scene object"); }
    Task<> LoadFarmAsync(CancellationToken cancellationToken) override {
        calls.push_back("load farm");
        if (loadError) {
            return Task<>::FromException(loadError);
        }
        loading = true;
        // A finished completion source cannot be used again, so each load gets a new one. The
        // registration turns cancellation of the caller's token into cancellation of this load.
        load = TaskCompletionSource<>();
        cancelled = cancellationToken.Register([this] { load.TrySetCanceled(); });
        return Finish(load.Task());
    }
    void OnLoadingCompleted() override { calls.push_back("loading completed"); }

    // Clears loading however the load ends and rethrows, so cancellation and errors still reach
    // the awaiting reload.
    Task<> Finish(Task<> pending) {
        try {
            co_await pending;
        } catch (...) {
            loading = false;
            throw;
        }
        loading = false;
    }

    std::vector<std::string> calls;
    // The shared queues, when a test gives them.
    std::array<std::shared_ptr<AsyncActionQueue>, 3> queues;
    bool loading = false;
    std::exception_ptr loadError;
    TaskCompletionSource<> load;
    CancellationTokenRegistration cancelled;
};

class FarmReloadTest : public Engine::Testing::EngineTest {
protected:
    ~FarmReloadTest() override {
        // Closes a load that a test left open; the Try form does nothing when it has already
        // ended. root and frames are declared ahead of reload, so they are also destroyed after
        // it.
        root.load.TrySetCanceled();
        reload->Dispose();
        frames.Dispose();
    }

    // One frame of the given seconds: the time-out counts, then the continuations of the frame run.
    void Run(float seconds) {
        clock->Advance(std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::duration<float>(seconds)));
        frames.Update();
        runtime->RunFrame(seconds);
    }
    // Frames without time, until the continuations queued on the main thread have run.
    void Settle() {
        // One continuation may queue another, so several frames run; at zero seconds each, they
        // bring the time-out no nearer.
        for (int i = 0; i < 4; ++i) {
            Run(0);
        }
    }

    RecordingRoot root;
    UpdateDispatcher frames{clock};
    std::shared_ptr<FarmReload> reload =
        std::make_shared<FarmReload>(root, clock, frames, std::make_shared<Logging::NullLogger>());
};

TEST_F(FarmReloadTest, ReinitObjectsResetsInOrder) {
    reload->CleanFarmReferences();
    reload->ReinitObjects();
    EXPECT_EQ(root.calls,
              (std::vector<std::string>{"forget switch controller", "placements", "deeplinks", "save manager", "player",
                                        "pre-game boosters", "scripts", "pinch zoom", "popups", "queue 0", "queue 1",
                                        "queue 2", "features", "notifications"}));
}

TEST_F(FarmReloadTest, ActionsQueuedBeforeTheResetNeverRun) {
    auto logger = std::make_shared<Logging::NullLogger>();
    std::vector<Task<>> queued;
    int ran = 0;
    for (auto& queue : root.queues) {
        queue = AsyncActionQueue::Create(logger, "Q", 1, 10, nullptr);
        // Queued before Start, so the actions are still waiting when the reset comes. Starting the
        // queues afterwards gives them a chance to run, without which a count of 0 would prove
        // nothing.
        queued.push_back(queue->InvokeAsync(AsyncAction::FromDelegate([&](const CancellationToken&) { ++ran; })));
    }
    reload->ReinitObjects();
    for (auto& queue : root.queues) {
        queue->Start();
    }
    Settle();
    EXPECT_EQ(ran, 0);
    for (const auto& task : queued) {
        EXPECT_TRUE(task.IsCanceled());
    }
    for (auto& queue : root.queues) {
        queue->Dispose();
    }
}

TEST_F(FarmReloadTest, ASecondReloadDuringTheLoadWarnsAndDoesNothing) {
    reload->ReloadVistara();
    const auto calls = root.calls;
    EXPECT_EQ(calls, (std::vector<std::string>{"save flag", "loading screen", "scene object", "load farm"}));
    // root.load is still open, so IsFarmLoaderBusy answers true and the second call must stop
    // before its first step.
    reload->ReloadVistara();
    EXPECT_EQ(root.calls, calls);
    EXPECT_TRUE(log->Contains(LogType::Warning, FarmReload::NotReenterableWarning));

    root.load.TrySetResult();
    Settle();
    EXPECT_EQ(root.calls.back(), "loading completed");
    EXPECT_TRUE(reload->Reload().IsCompleted());
    EXPECT_EQ(log->Count(LogType::Exception), 0u);
}

TEST_F(FarmReloadTest, AFailedLoadIsLoggedAndTheLoadingCompletedStepsStillRun) {
    root.loadError = std::make_exception_ptr(InvalidDataException("farm file damaged"));
    // The faulted task is already complete, so the reload goes through to its last step inside
    // this call and no frames are needed.
    reload->ReloadVistara();
    EXPECT_TRUE(log->Contains(LogType::Exception, "farm file damaged"));
    EXPECT_EQ(root.calls.back(), "loading completed");
}

TEST_F(FarmReloadTest, TheLoadTimesOutAfterThirtySecondsOfFocusedTime) {
    reload->ReloadVistara();
    Run(10);
    Messenger::Send(OnApplicationFocusMessage(false, nullptr));
    // These fifty seconds pass without focus and do not count: 10 + 19 makes 29 focused seconds,
    // still under thirty, though 79 have passed on the clock. The next 1.5 brings the count to
    // 30.5 and ends the load.
    for (int i = 0; i < 5; ++i) {
        Run(10);
    }
    Messenger::Send(OnApplicationFocusMessage(true, nullptr));
    Run(19);
    EXPECT_TRUE(root.loading);
    EXPECT_NE(root.calls.back(), "loading completed");
    Run(1.5f);
    Settle();
    EXPECT_FALSE(root.loading);
    EXPECT_EQ(root.calls.back(), "loading completed");
}

TEST_F(FarmReloadTest, DisposeEndsARunningReloadWithoutItsLaterSteps) {
    reload->ReloadVistara();
    reload->Dispose();
    Settle();
    EXPECT_FALSE(root.loading);
    EXPECT_NE(root.calls.back(), "loading completed");
    // A disposed reload ignores both calls, so the load farm line recorded before Dispose stays
    // the last one.
    reload->ReloadVistara();
    reload->ReinitObjects();
    EXPECT_EQ(root.calls.back(), "load farm");
}

} // namespace
} // namespace Corvella::App
