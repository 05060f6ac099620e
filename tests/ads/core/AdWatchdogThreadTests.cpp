// The watchdog's loop runs on a thread of its own while the SDK's events arrive on the main thread: a time-out
// racing a dismissal completes the presentation once, and every log, callback and disposal of it happens on the
// main thread. Run by the tsan tree.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdWatchdog.h"
#include "framework/core/MainThreadQueue.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <latch>
#include <thread>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;

// The first wait of the loop ends when the test opens its gate; later ones only with their token.
struct GatedThreads {
    GatedThreads() {
        runtime.Clock = clock;
        runtime.Wait = [this](std::chrono::milliseconds, CancellationToken token) { return Wait(std::move(token)); };
        runtime.RunInBackground = [this](std::function<Task<>()> work) {
            std::lock_guard lock(mutex);
            loops.push_back(Task<>::Run(std::move(work)));
        };
        runtime.InvokeOnMainThread = [this](std::function<void()> callback) { main.Post(std::move(callback)); };
    }

    Task<> Wait(CancellationToken token) {
        if (waits.fetch_add(1) != 0) {
            return Task<>::Delay(InfiniteTimeSpan, std::move(token));
        }
        return GatedWait(gate, std::move(token));
    }

    static Task<> GatedWait(TaskCompletionSource<> opened, CancellationToken token) {
        const CancellationTokenRegistration registration = token.Register([opened] { opened.TrySetCanceled(); });
        Task<> wait = opened.Task();
        co_await wait;
    }

    Task<> Loop() {
        std::lock_guard lock(mutex);
        return loops.at(0);
    }

    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>();
    MainThreadQueue main;
    TaskCompletionSource<> gate;
    std::atomic<int> waits{0};
    std::mutex mutex;
    std::vector<Task<>> loops;
    AdRuntime runtime;
};

TEST(AdWatchdogThreadTest, ATimeOutRacingADismissalCompletesOnceOnTheMainThread) {
    const std::thread::id mainThread = std::this_thread::get_id();
    for (int round = 0; round < 200; ++round) {
        SCOPED_TRACE(round);
        GatedThreads threads;
        const auto unit = FakeAdUnit::Interstitial();
        const auto context = std::make_shared<FakeAdUnitContext>(unit, threads.runtime);
        auto result = FakeLoadResult::For(context)->Present(AdPlacement("LevelEnd"), nullptr, "funnel", {});
        const auto ad = result->Ad();
        result->OnAdPresentStarted(ad);
        result->OnAdPresented(ad);
        result->OnAdPaid(ad);
        result->OnAdPresentFailed(ad, std::make_shared<AdError>(5, "show failed", AdErrorCategories::AdNotReady));
        threads.clock->Advance(5001ms); // the loop's next look times out

        const bool timeOutFirst = round % 2 == 1;
        std::latch ready(2);
        std::thread opener([&] {
            ready.arrive_and_wait();
            threads.gate.TrySetResult();
        });
        ready.arrive_and_wait();
        if (timeOutFirst) {
            opener.join();
            GetResult(threads.Loop(), 10s);
            threads.main.Pump();
            result->OnAdDismissed(ad);
        } else {
            result->OnAdDismissed(ad);
            opener.join();
            GetResult(threads.Loop(), 10s);
        }
        while (threads.main.Pending() > 0) {
            threads.main.Pump();
        }

        EXPECT_TRUE(result->IsFaulted());
        const auto calls = context->plugin->Calls();
        EXPECT_EQ(context->plugin->Count("OnAdPresentCompleted"), 1);
        for (const PluginCall& call : calls) {
            EXPECT_EQ(call.Thread, mainThread) << call.Operation << " off the main thread";
        }
        EXPECT_EQ(EntriesWithId(*context->records, 10031).size(), 1u);
        if (timeOutFirst) {
            EXPECT_EQ(context->plugin->Count("OnAdPresentError"), 2) << "the time-out, then the late dismissal";
        }
    }
}

} // namespace
} // namespace Corvella::Ads::Testing
