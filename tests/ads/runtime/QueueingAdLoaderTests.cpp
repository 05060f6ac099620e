// The request queue and the queueing loader on a manual clock: the priorities, the cooldowns, every row of the
// loader's state table, the retry delays and the limit of attempts.

#include "ads/runtime/AdsRuntimeSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/runtime/AdRequestQueue.h"
#include "ads/runtime/DefaultRequestQueue.h"
#include "ads/runtime/QueueingAdLoader.h"
#include "framework/app/AsyncActionQueue.h"
#include "framework/app/DelegateAction.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/logging/NullLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <deque>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;

// A request that notes when the queue ran it and answers no fill.
class NotedRequest final : public AdRequest {
public:
    // The unit goes to the base class inside a load request, and InvokeAsync reads it back through
    // AdUnit(), so the callback is all that is stored here.
    NotedRequest(std::shared_ptr<FakeAdUnit> unit, std::function<void(const std::string&)> note)
        : AdRequest(std::make_shared<AdLoadRequest>(unit)), note_(std::move(note)) {}

    // Completes before it returns, so no load is in flight between two starts and the start times
    // depend on the cooldowns alone. No fill is an ordinary result value and not a faulted task,
    // which is why a request without an ad still counts as completed successfully.
    Task<AdRequestResult> InvokeAsync(CancellationToken) override {
        note_(AdUnit()->AdUnitId());
        return Task<>::FromResult(
            AdRequestResult(std::make_shared<AdError>(204, "no fill", AdErrorCategories::NoFill)));
    }

private:
    std::function<void(const std::string&)> note_;
};

// Tests the queue without a loader. The queue is made with a shared cooldown of one second between
// loads and a format cooldown of ten seconds, and time moves when a test calls Advance, so the
// tests can name the exact millisecond of a start.
class RequestQueueTest : public ::testing::Test {
protected:
    std::int64_t Now() const {
        return std::chrono::duration_cast<std::chrono::milliseconds>(ads.Clock()->UtcNow() - start).count();
    }
    void Enqueue(const std::shared_ptr<FakeAdUnit>& unit) {
        tasks.push_back(queue->ExecuteAsync(
            std::make_shared<NotedRequest>(
                unit, [this](const std::string& id) { started.push_back(id + "@" + std::to_string(Now())); }),
            {}));
    }

    // Declared first because start and queue are initialised from it, and members are initialised
    // in the order of declaration.
    ManualAdRuntime ads;
    UtcTime start = ads.Clock()->UtcNow();
    std::shared_ptr<AdRequestQueue> queue = AdRequestQueue::Create(1s, 10s, ads.Runtime(), {});
    std::vector<std::string> started;
    std::vector<Task<AdRequestResult>> tasks;
};

// A default unit (segment 0) scores 1000 plus its format's bonus, and requests cost it nothing: 50
// of them leave the rewarded video at 1090. A segmented unit loses 100 per segment and 10 per
// request, with the request part capped at 100: segment 2 after 30 requests gives 800 + 90 - 100 =
// 790, not 590. The best segmented score in the table, 990, stays under the 1000 of an unknown
// default format.
TEST(RequestPriorityTest, DefaultUnitsOutrankSegmentedOnesWhichSinkWithTheirRequests) {
    struct Case {
        const char* format;
        std::int32_t segment;
        std::int32_t requests;
        std::int32_t priority;
    };
    const Case cases[] = {
        {AdUnitNames::RewardedVideo, 0, 50, 1090},
        {AdUnitNames::Interstitial, 0, 0, 1080},
        {AdUnitNames::Banner, 0, 0, 1070},
        {AdUnitNames::MRec, 0, 0, 1060},
        {AdUnitNames::AppOpen, 0, 0, 1050},
        {AdUnitNames::RewardedInterstitial, 0, 0, 1040},
        {AdUnitNames::Native, 0, 0, 1030},
        {AdUnitNames::Offerwall, 0, 0, 1020},
        {"Other", 0, 0, 1000},
        {AdUnitNames::Interstitial, 1, 4, 900 + 80 - 40},
        {AdUnitNames::RewardedVideo, 1, 0, 990},
        {AdUnitNames::RewardedVideo, 2, 30, 800 + 90 - 100},
    };
    for (const Case& c : cases) {
        FakeAdUnit unit(c.format, "id", c.segment, AdUnitFlags::Fullscreen);
        for (std::int32_t i = 0; i < c.requests; ++i) {
            unit.metrics.RecordAdRequest();
        }
        EXPECT_EQ(DefaultRequestQueue::GetAdPriority(unit), c.priority) << c.format << " " << c.segment;
    }
}

// Nothing else is waiting when the banner comes in, so it starts at 0 although it ranks lowest of
// the three. The other two meet the shared cooldown; at 1000 the video (1090) goes before the
// interstitial (1080) that was enqueued earlier.
TEST_F(RequestQueueTest, TheHigherPriorityLoadsFirstAndTheNextOneSharedCooldownLater) {
    Enqueue(FakeAdUnit::Banner());
    Enqueue(FakeAdUnit::Interstitial());
    Enqueue(FakeAdUnit::RewardedVideo());
    ads.Advance(1000ms);
    ads.Advance(1000ms);
    EXPECT_THAT(started, ElementsAre("banner-0@0", "video-0@1000", "inter-0@2000"));
    for (const auto& task : tasks) {
        EXPECT_TRUE(task.IsCompletedSuccessfully());
    }
}

// A segmented unit waits ten seconds from the last load of whatever format, a default unit ten
// seconds from the last load of its own. The interstitial at 0 therefore holds video-1 until
// 10000, and banner-2 (870) stays behind video-1 (990).
TEST_F(RequestQueueTest, AFormatWaitsItsOwnCooldownAndASegmentedUnitWaitsForAnyFormatsHoldingUpTheLowerOnes) {
    Enqueue(FakeAdUnit::Interstitial());
    ads.Advance(3000ms);
    Enqueue(FakeAdUnit::RewardedVideo("video-1", 1));
    Enqueue(FakeAdUnit::Banner("banner-2", 2));
    ads.Advance(6000ms);
    EXPECT_THAT(started, ElementsAre("inter-0@0")) << "the segmented video holds everything behind it";
    ads.Advance(1000ms);
    EXPECT_THAT(started, ElementsAre("inter-0@0", "video-1@10000"));
    // A default interstitial again: ten seconds after the last interstitial, whatever else loaded.
    Enqueue(FakeAdUnit::Interstitial("inter-again"));
    // Eleven steps take the clock from 10000 to 21000. The default interstitial's own cooldown
    // ended at 10000, so it waits just the shared second after video-1 and starts at 11000. That
    // load restarts the wait of the segmented banner, which follows ten seconds later.
    for (int i = 0; i < 11; ++i) {
        ads.Advance(1000ms);
    }
    EXPECT_THAT(started, ElementsAre("inter-0@0", "video-1@10000", "inter-again@11000", "banner-2@21000"));
}

// The first request has already run when Dispose is called, so its task keeps its result. The
// second still waits for a cooldown and is cancelled, and no later clock step starts it.
TEST_F(RequestQueueTest, DisposalCancelsTheRequestsStillWaiting) {
    Enqueue(FakeAdUnit::Interstitial());
    Enqueue(FakeAdUnit::Interstitial("inter-1", 1));
    queue->Dispose();
    EXPECT_TRUE(tasks[0].IsCompletedSuccessfully());
    EXPECT_TRUE(tasks[1].IsCanceled());
    ads.Advance(20000ms);
    EXPECT_EQ(started.size(), 1u);
    EXPECT_THROW(Enqueue(FakeAdUnit::Banner()), ObjectDisposedException);
}

// What the loader's next loads answer.
struct Answer {
    enum class Kind { Loaded, Failed, Raise, Pending } Kind = Kind::Failed;
    // Read for Failed alone. It decides what the loader does next: no fill leads to a retry, setup
    // and internal errors stop the unit.
    AdErrorCategories Category = AdErrorCategories::NoFill;
};

// Overrides the load itself and leaves the states, the queueing and the retries to
// QueueingAdLoader. A default Answer is a no-fill failure, so a loader with an empty script fails
// its loads, and the retry tests need no script.
class ScriptedQueueingLoader final : public QueueingAdLoader {
public:
    ScriptedQueueingLoader(const std::shared_ptr<FakeAdUnitContext>& context, std::shared_ptr<AdRequestQueue> queue,
                           std::int32_t maxAttempts)
        : QueueingAdLoader(context->adUnit, context, std::move(queue), maxAttempts), context_(context) {}

    std::deque<Answer> answers;
    std::vector<TaskCompletionSource<AdRequestResult>> pending;
    std::vector<std::string> funnels;
    std::vector<std::shared_ptr<FakeLoadResult>> made;

protected:
    Task<AdRequestResult> LoadAsync(std::shared_ptr<AdLoadRequest> request, CancellationToken) override {
        funnels.push_back(request->LoadFunnel());
        Answer answer;
        if (!answers.empty()) {
            answer = answers.front();
            answers.pop_front();
        }
        switch (answer.Kind) {
        case Answer::Kind::Loaded:
            // The ad is numbered by the load and not by the ads made: after one failed load the
            // first ad would be "ad-2". The result is kept in made so that a test can mark it
            // expired later.
            made.push_back(FakeLoadResult::For(context_, "ad-" + std::to_string(funnels.size())));
            return Task<>::FromResult(AdRequestResult(made.back()));
        case Answer::Kind::Failed:
            return Task<>::FromResult(AdRequestResult(std::make_shared<AdError>(7, "failed", answer.Category)));
        case Answer::Kind::Raise:
            throw InvalidOperationException("the SDK raised");
        case Answer::Kind::Pending:
            break;
        }
        pending.emplace_back();
        return pending.back().Task();
    }

private:
    std::shared_ptr<FakeAdUnitContext> context_;
};

class QueueingAdLoaderTest : public ::testing::Test {
protected:
    // Replaces context, queue and loader without disposing the earlier ones, so a test that calls
    // it in a loop has to dispose them at the end of each round.
    std::shared_ptr<ScriptedQueueingLoader> Make(std::shared_ptr<FakeAdUnit> unit, std::int32_t maxAttempts,
                                                 AdRequestQueue::Queues queues = {}) {
        context = std::make_shared<FakeAdUnitContext>(std::move(unit), ads.Runtime());
        queue = AdRequestQueue::Create(1s, 10s, ads.Runtime(), std::move(queues));
        loader = std::make_shared<ScriptedQueueingLoader>(context, queue, maxAttempts);
        return loader;
    }
    // The loader is disposed first, so it is already stopped when the queue cancels the requests
    // still waiting. Some tests have disposed them by then, so a second Dispose must be harmless.
    ~QueueingAdLoaderTest() override {
        if (loader) {
            loader->Dispose();
        }
        if (queue) {
            queue->Dispose();
        }
    }
    std::vector<std::string> Cooldowns() const {
        std::vector<std::string> cooldowns;
        for (const auto& entry : EntriesWithId(*context->records, 10026)) {
            cooldowns.push_back(entry.Message);
        }
        return cooldowns;
    }
    void AdvanceSeconds(int seconds) {
        for (int i = 0; i < seconds; ++i) {
            ads.Advance(1000ms);
        }
    }

    ManualAdRuntime ads;
    std::shared_ptr<FakeAdUnitContext> context;
    std::shared_ptr<AdRequestQueue> queue;
    std::shared_ptr<ScriptedQueueingLoader> loader;
};

// The first load runs inside Initialize, because the queue is empty and no cooldown applies. The
// load after Pop has to queue, because the clock has not moved since the first one and the
// format's ten seconds are still whole.
TEST_F(QueueingAdLoaderTest, ALoadRunsFromScheduledThroughTheQueueToLoadedAndPopLeavesItIdle) {
    Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts);
    loader->answers = {{Answer::Kind::Pending}};
    EXPECT_EQ(loader->State(), AdLoadStates::Initial);
    loader->Initialize();
    EXPECT_EQ(loader->State(), AdLoadStates::Loading) << "Scheduled, Queued, then run at once";
    EXPECT_EQ(context->adUnit->metrics.AdRequests(), 1);
    loader->Load();
    EXPECT_EQ(loader->State(), AdLoadStates::Loading) << "Load while loading does nothing";
    EXPECT_EQ(loader->pending.size(), 1u);

    const std::int32_t handOffs = ads.MainThreadCalls();
    loader->pending[0].SetResult(AdRequestResult(FakeLoadResult::For(context, "ad-1")));
    EXPECT_EQ(loader->State(), AdLoadStates::Loaded);
    EXPECT_EQ(ads.MainThreadCalls(), handOffs + 1) << "the loaded ad is kept on the main thread";
    EXPECT_TRUE(loader->IsLoaded());
    EXPECT_EQ(loader->Peek()->AdId(), "ad-1");
    EXPECT_EQ(context->plugin->Count("OnAdLoaded"), 1);
    loader->Load();
    EXPECT_EQ(loader->State(), AdLoadStates::Loaded) << "Load while loaded does nothing";

    const auto ad = loader->Pop();
    EXPECT_EQ(ad->Ad()->AdId(), "ad-1");
    EXPECT_EQ(loader->State(), AdLoadStates::Idle);
    try {
        loader->Pop();
        ADD_FAILURE() << "a second Pop";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Ad is not loaded.");
    }

    loader->answers = {{Answer::Kind::Loaded}};
    loader->Load();
    EXPECT_EQ(loader->State(), AdLoadStates::Queued) << "Idle -> Scheduled -> Queued: the video's cooldown";
    AdvanceSeconds(10);
    EXPECT_EQ(loader->State(), AdLoadStates::Loaded);
    EXPECT_NE(loader->funnels[0], loader->funnels[1]) << "each series of attempts has its own funnel";
}

// A default unit waits 2^attempt seconds, held at 64 from the sixth attempt on. The segmented rows
// fit 12 s times the segment, doubled per further attempt: attempt 2 in segment 2 gives 12 * 2 * 2
// = 48 s.
TEST_F(QueueingAdLoaderTest, ADefaultUnitRetriesWithGrowingDelaysAndNoLimit) {
    struct Case {
        std::int32_t attempt;
        std::int32_t segment;
        std::chrono::seconds delay;
    };
    const Case cases[] = {{1, 0, 2s},  {2, 0, 4s},  {3, 0, 8s},  {4, 0, 16s}, {5, 0, 32s}, {6, 0, 64s},
                          {7, 0, 64s}, {1, 1, 12s}, {2, 1, 24s}, {1, 2, 24s}, {2, 2, 48s}};
    for (const Case& c : cases) {
        EXPECT_EQ(QueueingAdLoader::GetRetryDelay(c.attempt, c.segment), c.delay) << c.attempt << " " << c.segment;
    }

    Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts);
    loader->Initialize();
    EXPECT_EQ(loader->State(), AdLoadStates::RetryCooldown);
    // The bound of 600 steps ends the loop if failures stop coming. The delay is not the whole gap
    // between loads: the first 2 s run out at 2, but the format's cooldown holds the retry until
    // 10. The eight loads thus start at about 0, 10, 20, 30, 46, 78, 142 and 206 seconds.
    for (int i = 0; i < 600 && context->plugin->Count("OnAdLoadFailed") < 8; ++i) {
        ads.Advance(1000ms);
    }
    EXPECT_THAT(Cooldowns(),
                ElementsAre("RewardedVideo Default load cooldown 2.00s",
                            "RewardedVideo Default load "
                            "cooldown 4.00s",
                            "RewardedVideo Default load cooldown 8.00s", "RewardedVideo Default load cooldown 16.00s",
                            "RewardedVideo Default load cooldown 32.00s", "RewardedVideo Default load cooldown 64.00s",
                            "RewardedVideo Default load cooldown 64.00s",
                            "RewardedVideo Default load cooldown 64.00s"));
    EXPECT_EQ(context->plugin->Count("OnAdLoadFailed"), 8);
    EXPECT_EQ(loader->funnels.size(), 8u);
    const std::string first = loader->funnels[0];
    EXPECT_EQ(std::count(loader->funnels.begin(), loader->funnels.end(), first), 8) << "one funnel for all attempts";
}

// Three attempts give two delays: the loads start at 0, 24 and 72 seconds, and the third failure
// goes straight to RetryLimitReached without a cooldown. Both delays exceed the queue's ten
// seconds, so the queue adds no wait; the extra 10 is slack.
TEST_F(QueueingAdLoaderTest, ASegmentedUnitMakesItsAttemptsThenReachesTheRetryLimit) {
    Make(FakeAdUnit::Interstitial("inter-2", 2), 3);
    loader->Initialize();
    AdvanceSeconds(24 + 48 + 10);
    EXPECT_EQ(loader->State(), AdLoadStates::RetryLimitReached);
    EXPECT_THAT(Cooldowns(), ElementsAre("Interstitial B load cooldown 24.00s", "Interstitial B load cooldown 48.00s"));
    const auto stopped = EntriesWithId(*context->records, 10025);
    ASSERT_EQ(stopped.size(), 1u);
    EXPECT_EQ(PropertyText(stopped[0], "Reason"), "RetryLimitReached");
    EXPECT_EQ(context->plugin->Count("OnAdLoadFailed"), 3);
    AdvanceSeconds(200);
    EXPECT_EQ(loader->funnels.size(), 3u) << "final";
}

// The loaders have unlimited attempts, so it is the kind of failure that stops them. An answered
// error still reaches the plugins as OnAdLoadFailed; an exception out of LoadAsync stops the unit
// without that event.
TEST_F(QueueingAdLoaderTest, AnInternalOrSetupErrorOrAnUnexpectedFailureStopsTheUnitAtOnce) {
    struct Case {
        const char* name;
        Answer answer;
        bool failedEvent;
    };
    const Case cases[] = {
        {"setup error", {Answer::Kind::Failed, AdErrorCategories::SetupError}, true},
        {"internal error", {Answer::Kind::Failed, AdErrorCategories::InternalError}, true},
        {"the load raises", {Answer::Kind::Raise}, false},
    };
    for (const Case& c : cases) {
        Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts);
        loader->answers = {c.answer};
        loader->Initialize();
        EXPECT_EQ(loader->State(), AdLoadStates::Stopped) << c.name;
        EXPECT_TRUE(Cooldowns().empty()) << c.name << ": no retry delay";
        EXPECT_EQ(context->plugin->Count("OnAdLoadFailed"), c.failedEvent ? 1 : 0) << c.name;
        AdvanceSeconds(5);
        EXPECT_EQ(loader->funnels.size(), 1u) << c.name;
        loader->Dispose();
        queue->Dispose();
    }
}

// CheckExpired does the whole turn in one call: it takes the ad out, tells the plugins, logs and
// schedules the next load. The clock still stands at the first load, so the new one queues for ten
// seconds.
TEST_F(QueueingAdLoaderTest, AnExpiredAdIsRemovedToldAndLoadedAgain) {
    Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts);
    loader->answers = {{Answer::Kind::Loaded}, {Answer::Kind::Loaded}};
    loader->Initialize();
    ASSERT_EQ(loader->State(), AdLoadStates::Loaded);
    EXPECT_FALSE(loader->CheckExpired()) << "a fresh ad stays";

    loader->made.back()->expired = true;
    EXPECT_TRUE(loader->CheckExpired());
    EXPECT_FALSE(loader->IsLoaded());
    EXPECT_EQ(context->plugin->Count("OnAdExpired"), 1);
    EXPECT_EQ(EntriesWithId(*context->records, 10023).size(), 1u);
    EXPECT_EQ(loader->State(), AdLoadStates::Queued) << "Loaded -> Scheduled -> Queued behind the video's cooldown";
    AdvanceSeconds(10);
    EXPECT_EQ(loader->State(), AdLoadStates::Loaded);
    EXPECT_EQ(loader->Peek()->AdId(), "ad-2");
}

// The load is refused before LoadAsync is reached, so no funnel is noted, yet the plugins are told
// of a failure and the usual retry delay follows. A full queue delays the unit and does not stop
// it.
TEST_F(QueueingAdLoaderTest, AFullSharedQueueCountsAsACancelledLoadAndIsRetried) {
    std::shared_ptr<Logging::ILogger> logger = Logging::NullLogger::Instance();
    auto background = AsyncActionQueue::Create(logger, "BackgroundQueue", 1, 1, nullptr);
    // Not started: one waiting action fills it.
    Task<> blocker = background->InvokeAsync(AsyncAction::FromDelegate([](const CancellationToken&) {}));
    Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts,
         AdRequestQueue::Queues{.Request = background, .HighRequest = nullptr});
    loader->Initialize();
    EXPECT_EQ(loader->State(), AdLoadStates::RetryCooldown);
    EXPECT_TRUE(loader->funnels.empty()) << "the load never ran";
    ASSERT_EQ(context->plugin->Count("OnAdLoadFailed"), 1);
    EXPECT_EQ(Cooldowns().size(), 1u);
    background->Dispose();
}

TEST_F(QueueingAdLoaderTest, DisposalDuringARetryWaitStopsTheLoaderQuietly) {
    Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts);
    loader->Initialize();
    ASSERT_EQ(loader->State(), AdLoadStates::RetryCooldown);
    // Emptied so that the error check below covers what the disposal logs, not the failed load
    // before it.
    context->records->Clear();
    loader->Dispose();
    EXPECT_EQ(loader->State(), AdLoadStates::Stopped);
    for (const auto& entry : context->records->Entries()) {
        EXPECT_NE(entry.Level, Logging::LogLevel::Error) << entry.Message;
    }
    EXPECT_THROW(loader->Load(), ObjectDisposedException);
    EXPECT_THROW(loader->Initialize(), ObjectDisposedException);
}

// The open answer keeps the loader in Loading, so the second Initialize meets a state other than
// Initial. The message gives the current state as a number, the expected and target states by
// name.
TEST_F(QueueingAdLoaderTest, InitializeOutsideInitialIsTheInvalidStateError) {
    Make(FakeAdUnit::RewardedVideo(), QueueingAdLoader::UnlimitedAttempts);
    loader->answers = {{Answer::Kind::Pending}};
    loader->Initialize();
    try {
        loader->Initialize();
        ADD_FAILURE() << "a second Initialize";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "RewardedVideo Default is in invalid state 6 (Initial expected, target state is "
                                   "Scheduled)");
    }
}

} // namespace
} // namespace Corvella::Ads::Testing
