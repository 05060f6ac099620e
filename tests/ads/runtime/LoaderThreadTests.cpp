// Loads answered on a worker thread: the queue and the loader go on there, and the notifications reach the
// plugins on the main thread only (run in the tsan tree).

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/runtime/AdRequestQueue.h"
#include "ads/runtime/QueueingAdLoader.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;

// A loader whose SDK answers each load on a thread of its own: loaded, or with no fill.
class WorkerAnsweredLoader final : public QueueingAdLoader {
public:
    WorkerAnsweredLoader(const std::shared_ptr<FakeAdUnitContext>& context, std::shared_ptr<AdRequestQueue> queue,
                         std::int32_t attempts, bool fill)
        : QueueingAdLoader(context->adUnit, context, std::move(queue), attempts), context_(context), fill_(fill) {}
    ~WorkerAnsweredLoader() override { JoinWorkers(); }

    // The SDK's threads end (the last of the loader may go on one of them: that one is let go).
    void JoinWorkers() {
        std::vector<std::thread> workers;
        {
            std::lock_guard lock(mutex_);
            workers.swap(workers_);
        }
        for (std::thread& worker : workers) {
            if (worker.get_id() == std::this_thread::get_id()) {
                worker.detach();
            } else if (worker.joinable()) {
                worker.join();
            }
        }
    }

protected:
    Task<AdRequestResult> LoadAsync(std::shared_ptr<AdLoadRequest>, CancellationToken) override {
        TaskCompletionSource<AdRequestResult> answer;
        std::lock_guard lock(mutex_);
        workers_.emplace_back([answer, context = context_, fill = fill_] {
            std::this_thread::sleep_for(2ms);
            if (fill) {
                answer.SetResult(AdRequestResult(FakeLoadResult::For(context)));
            } else {
                answer.SetResult(AdRequestResult(std::make_shared<AdError>(204, "no fill", AdErrorCategories::NoFill)));
            }
        });
        return answer.Task();
    }

private:
    std::shared_ptr<FakeAdUnitContext> context_;
    bool fill_;
    std::mutex mutex_;
    std::vector<std::thread> workers_;
};

TEST(LoaderThreadTest, LoadsAnsweredOnAWorkerAreToldToThePluginsOnTheMainThread) {
    MainThreadQueue main;
    const std::thread::id mainThread = std::this_thread::get_id();
    AdRuntime runtime;
    runtime.Clock = SystemClock::Shared();
    runtime.Wait = [](std::chrono::milliseconds delay, CancellationToken token) {
        return Task<>::Delay(delay, std::move(token));
    };
    // The background work is kept, so that the test ends only once it ended: work left running would go on
    // scheduling its waits into the shared timer queue while the exit handlers destroy it.
    std::mutex backgroundMutex;
    std::vector<Task<>> background;
    runtime.RunInBackground = [&backgroundMutex, &background](std::function<Task<>()> work) {
        Task<> running = Task<>::Run(std::move(work));
        std::lock_guard lock(backgroundMutex);
        background.push_back(std::move(running));
    };
    const auto backgroundEnded = [&backgroundMutex, &background] {
        std::lock_guard lock(backgroundMutex);
        return std::all_of(background.begin(), background.end(), [](const Task<>& task) { return task.IsCompleted(); });
    };
    runtime.InvokeOnMainThread = [&main](std::function<void()> callback) { main.Post(std::move(callback)); };

    const auto queue = AdRequestQueue::Create(1ms, 1ms, runtime, {});
    auto video = std::make_shared<FakeAdUnitContext>(FakeAdUnit::RewardedVideo(), runtime);
    auto interstitial = std::make_shared<FakeAdUnitContext>(FakeAdUnit::Interstitial("inter-1", 1), runtime);
    auto filled = std::make_shared<WorkerAnsweredLoader>(video, queue, QueueingAdLoader::UnlimitedAttempts, true);
    auto unfilled = std::make_shared<WorkerAnsweredLoader>(interstitial, queue, 1, false);
    filled->Initialize();
    unfilled->Initialize();

    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // The notifications come on the main thread; the states change on the workers.
    while ((video->plugin->Count("OnAdLoaded") < 1 || interstitial->plugin->Count("OnAdLoadFailed") < 1 ||
            unfilled->State() != AdLoadStates::RetryLimitReached) &&
           std::chrono::steady_clock::now() < deadline) {
        main.WaitForPending(10ms);
        main.Pump();
    }
    ASSERT_EQ(video->plugin->Count("OnAdLoaded"), 1);
    ASSERT_EQ(interstitial->plugin->Count("OnAdLoadFailed"), 1);
    for (const auto& context : {video, interstitial}) {
        for (const PluginCall& call : context->plugin->Calls()) {
            EXPECT_EQ(call.Thread, mainThread) << call.Operation;
        }
    }
    EXPECT_TRUE(filled->IsLoaded());
    EXPECT_EQ(filled->State(), AdLoadStates::Loaded);
    EXPECT_EQ(unfilled->State(), AdLoadStates::RetryLimitReached);

    filled->Dispose();
    unfilled->Dispose();
    queue->Dispose();
    filled->JoinWorkers();
    unfilled->JoinWorkers();
    const auto ends = std::chrono::steady_clock::now() + 30s;
    while (!backgroundEnded() && std::chrono::steady_clock::now() < ends) {
        main.WaitForPending(10ms);
        main.Pump();
    }
    EXPECT_TRUE(backgroundEnded()) << "the queue's work goes on after its disposal";
    main.Pump();
}

} // namespace
} // namespace Corvella::Ads::Testing
