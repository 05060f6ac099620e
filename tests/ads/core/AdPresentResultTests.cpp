// Presentations on a manual clock: how each kind of ad completes from the SDK's events and the watchdog's
// time-outs, what is reported and changes nothing, the event log, cancellation before the start, the complete
// results and awaiting a presentation.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdException.h"
#include "ads/core/AdExtensions.h"
#include "ads/core/AdWatchdog.h"
#include "ads/core/IAdView.h"
#include "ads/core/NullAdView.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;

enum class Kind { Banner, Interstitial, RewardedVideo };

// Each call makes a new unit, so presentations in one test share no state through it.
std::shared_ptr<FakeAdUnit> MakeUnit(Kind kind) {
    switch (kind) {
    case Kind::Banner:
        return FakeAdUnit::Banner();
    case Kind::Interstitial:
        return FakeAdUnit::Interstitial();
    case Kind::RewardedVideo:
        return FakeAdUnit::RewardedVideo();
    }
    // Reached only by a value outside the three enumerators, since each of them returns above.
    return nullptr;
}

// A view and a scope that count their disposals.
class DisposalCountingView final : public IAdView {
public:
    // The subscription is empty, so this view never reports a dismissal itself. In these tests a
    // dismissal comes from the script or from a direct call on the result.
    EventSubscription SubscribeDismissed(std::function<void()>) override { return {}; }
    bool CanBeDismissed() const override { return true; }
    void Dispose() override { ++disposals; }
    int disposals = 0;
};

class DisposalCountingScope final : public IDisposable {
public:
    void Dispose() override { ++disposals; }
    int disposals = 0;
};

// One presentation of a unit on a manual clock, fed by a script of events: "start", "presented", "paid",
// "rewarded", "dismissed", "failed", "pause", "resume", "clicked"; "+N" lets N ms pass; "?pending" checks
// that the presentation has not completed yet.
struct Presentation {
    // The watchdog options are put on the context before Present is called, so the presentation is
    // created from a context that already has them. The view and the scope are handed over before
    // any event, because a presentation can complete within its first step. The token comes from
    // the member source, which lets a test or the destructor cancel the presentation.
    explicit Presentation(Kind kind, AdWatchdogOptions options = {}) : unit(MakeUnit(kind)) {
        context = std::make_shared<FakeAdUnitContext>(unit, runtime.Runtime());
        context->watchdogOptions = options;
        result = FakeLoadResult::For(context)->Present(AdPlacement("LevelEnd"), nullptr, "funnel", source.Token());
        result->SetView(view);
        result->SetScope(scope);
    }
    // Ends what is still running, so that nothing waits past the test.
    ~Presentation() {
        // A test may have cancelled already, so the source is cancelled here only if that has not
        // happened.
        if (!source.IsCancellationRequested()) {
            source.Cancel();
        }
    }

    // Steps are separated by white space and run strictly in order on the calling thread. The
    // script may be split over several calls, since the clock and the presentation keep their
    // state between them.
    void Run(const std::string& script) {
        std::istringstream steps(script);
        std::string step;
        // The ad is fetched once per script, so the events of one call all name the same ad even
        // if the presentation changes its ad meanwhile.
        const auto ad = result->Ad();
        while (steps >> step) {
            if (step.front() == '+') {
                // The digits behind the plus sign are the milliseconds, so "+1419" moves the clock
                // by 1419 ms. The watchdog's looks come due within this call.
                runtime.Advance(std::chrono::milliseconds(std::stoi(step.substr(1))));
            } else if (step == "?pending") {
                EXPECT_FALSE(result->IsCompleted()) << "completed before " << step << " of " << script;
            } else if (step == "start") {
                result->OnAdPresentStarted(ad);
            } else if (step == "presented") {
                result->OnAdPresented(ad);
            } else if (step == "paid") {
                result->OnAdPaid(ad);
            } else if (step == "rewarded") {
                result->OnAdRewarded(ad);
            } else if (step == "dismissed") {
                result->OnAdDismissed(ad);
            } else if (step == "failed") {
                result->OnAdPresentFailed(ad,
                                          std::make_shared<AdError>(5, "show failed", AdErrorCategories::AdNotReady));
            } else if (step == "pause") {
                result->OnApplicationPause();
            } else if (step == "resume") {
                result->OnApplicationResume();
            } else if (step == "clicked") {
                result->OnAdClicked(ad);
            } else {
                // A misspelt step would otherwise be passed over and leave the script testing
                // something else.
                ADD_FAILURE() << "unknown step " << step;
            }
        }
    }

    // "true", "false", "faulted: <message>", "cancelled" or "pending".
    std::string Outcome() const {
        // The states are asked for in this order because taking the result of a failed task throws
        // its exception instead of returning a value.
        const Task<bool> completion = result->Completion();
        if (!completion.IsCompleted()) {
            return "pending";
        }
        if (completion.IsCanceled()) {
            return "cancelled";
        }
        if (completion.IsFaulted()) {
            // An error without a causing exception has an exception with an empty message. That is
            // why the expected outcome of a failed show ends right after "faulted: ".
            return "faulted: " + ExceptionMessage(completion.Exception());
        }
        return completion.Result() ? "true" : "false";
    }

    // Collects the errors reported to the plugin in their order and leaves out its other calls, so
    // an empty list means that nothing was reported as wrong.
    std::vector<std::string> Errors() const {
        std::vector<std::string> errors;
        for (const PluginCall& call : context->plugin->Calls()) {
            if (call.Operation == "OnAdPresentError") {
                errors.push_back(call.Error);
            }
        }
        return errors;
    }

    // Members are destroyed in reverse order, so the result goes first and the runtime last. Keep
    // the runtime at the top, so that it outlives everything created on it.
    ManualAdRuntime runtime;
    CancellationTokenSource source;
    std::shared_ptr<FakeAdUnit> unit;
    std::shared_ptr<FakeAdUnitContext> context;
    std::shared_ptr<DisposalCountingView> view = std::make_shared<DisposalCountingView>();
    std::shared_ptr<DisposalCountingScope> scope = std::make_shared<DisposalCountingScope>();
    std::shared_ptr<AdPresentResult> result;
};

// The pause tracking is off unless a case asks for it, and the operation's time-out keeps its
// default unless a case tests it.
AdWatchdogOptions Options(std::int32_t updateIntervalMs, bool trackApplicationPaused = false,
                          std::int32_t operationTimeoutMs = AdWatchdogOptions::DefaultOperationTimeoutMs) {
    AdWatchdogOptions options;
    options.UpdateIntervalMs = updateIntervalMs;
    options.TrackApplicationPaused = trackApplicationPaused;
    options.OperationTimeoutMs = operationTimeoutMs;
    return options;
}

// A missing reward is given up once more than 1000 ms have passed since the dismissal, other
// missing events after more than 5000 ms. The watchdog looks only at its interval, so the time it
// reports is the first look past the limit. A full-screen ad completes at once when the dismissal
// comes last with everything else in place. A banner needs only its dismissal or a failure. After
// a time-out a paid interstitial still gives true and an unpaid one false.
TEST(AdPresentResultTest, EachKindOfAdCompletesByItsEventsOrTheWatchdog) {
    struct Case {
        const char* name;
        Kind kind;
        AdWatchdogOptions options;
        std::string script;
        std::string outcome;
        std::string timeout; // the watchdog's report, empty for none
        // A negative value means that the case does not check the duration.
        std::int32_t durationMs = -1;
    };
    // With looks every 1 ms the limit of 1000 ms is first exceeded at 1001. With 710 ms the look
    // at 710 is too early and the next, at 1420, ends it. A missing reward is still granted for a
    // long enough show: 18999 + 1001 = 20000 ms gives true, 18998 + 1001 = 19999 ms gives false.
    // In the first case the ad is dismissed while paused, and no time-out strikes in 30000 ms; the
    // resume completes it. An event that arrives after the dismissal is noticed at the next look,
    // so paid at 10 ms completes at 710.
    const std::vector<Case> cases{
        {"a reward with pause and resume", Kind::RewardedVideo, Options(710, true),
         "start presented pause paid rewarded +30000 dismissed ?pending resume", "true", ""},
        {"the reward missing: 1000 ms after the dismissal, shown 20000 ms", Kind::RewardedVideo, Options(1),
         "start presented paid +18999 dismissed +1000 ?pending +1", "true",
         "Watchdog timeout: reward event missing after dismiss (1001ms).", 20000},
        {"the reward missing, shown 19999 ms", Kind::RewardedVideo, Options(1),
         "start presented paid +18998 dismissed +1001", "false",
         "Watchdog timeout: reward event missing after dismiss (1001ms).", 19999},
        {"the reward missing, checked every 710 ms", Kind::RewardedVideo, Options(710),
         "start presented paid dismissed +1419 ?pending +1", "false",
         "Watchdog timeout: reward event missing after dismiss (1420ms).", 1420},
        {"an interstitial paid", Kind::Interstitial, Options(710), "start presented paid dismissed", "true", "", 0},
        {"an interstitial not paid", Kind::Interstitial, Options(1), "start presented dismissed +5000 ?pending +1",
         "false", "Watchdog timeout: some of the required events missing after dismiss (5001ms)."},
        {"no pause seen", Kind::Interstitial, Options(1, true), "start presented paid dismissed +5000 ?pending +1",
         "true", "Watchdog timeout: some of the required events missing after dismiss (5001ms)."},
        {"the first pause holds all but the operation's time-out", Kind::Interstitial, Options(1, true, 60000),
         "start pause presented dismissed +59999 ?pending +2", "false",
         "Watchdog timeout: present operation is too long (60001ms)."},
        {"the resume without the dismissal", Kind::Interstitial, Options(1, true),
         "start presented pause +100 resume +5000 ?pending +1", "false",
         "Watchdog timeout: some of the required events missing after resume (5001ms)."},
        {"a full-screen present failure", Kind::Interstitial, Options(1), "start presented failed +5000 ?pending +1",
         "faulted: ", "Watchdog timeout: some of the required events missing after a present error (5001ms)."},
        {"a full-screen failure followed by all events", Kind::Interstitial, Options(1),
         "start failed +10 presented paid dismissed", "faulted: ", ""},
        {"the last required event completes at the next look", Kind::Interstitial, Options(710),
         "start presented dismissed +10 paid ?pending +700", "true", "", 710},
        {"a banner dismissed", Kind::Banner, Options(710), "start presented +3000 dismissed", "false", "", 3000},
        {"a banner paid and dismissed", Kind::Banner, Options(710), "start paid dismissed", "true", ""},
        {"a banner failed", Kind::Banner, Options(710), "start presented failed", "faulted: ", ""},
    };
    for (const Case& c : cases) {
        // Names the case in each failure message, since all cases share the checks below.
        SCOPED_TRACE(c.name);
        Presentation presentation(c.kind, c.options);
        presentation.Run(c.script);
        EXPECT_EQ(presentation.Outcome(), c.outcome);
        EXPECT_EQ(presentation.Errors(),
                  c.timeout.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.timeout});
        // A time-out is logged once under its own id, next to the report to the plugin. The entry
        // for the completion, 10031, is written once whichever way the presentation ended.
        EXPECT_EQ(EntriesWithId(*presentation.context->records, 10002).size(), c.timeout.empty() ? 0u : 1u);
        EXPECT_EQ(presentation.context->plugin->Count("OnAdPresentCompleted"), 1);
        EXPECT_EQ(EntriesWithId(*presentation.context->records, 10031).size(), 1u);
        // Exactly one disposal each: none would leak the view and the scope, and two would mean
        // that a late event completed the presentation again.
        EXPECT_EQ(presentation.view->disposals, 1);
        EXPECT_EQ(presentation.scope->disposals, 1);
        // A finished presentation must leave no timer behind, or the watchdog would look at it
        // again later.
        EXPECT_EQ(presentation.runtime.PendingWaits(), 0u) << "the watchdog still waits";
        if (c.durationMs >= 0) {
            EXPECT_EQ(presentation.result->DurationMs(), c.durationMs);
        }
        // A faulted presentation has no true or false outcome to compare with.
        if (!c.outcome.starts_with("faulted")) {
            EXPECT_EQ(presentation.result->ShouldReward(), c.outcome == "true");
        }
    }
}

TEST(AdPresentResultTest, AFailureCompletesWithTheErrorsExceptionAndACancelledTokenFailsTheWatchdog) {
    // A banner completes on the failure itself, without waiting for a dismissal or the watchdog,
    // so the completion is the plugin's last call right after the script.
    Presentation banner(Kind::Banner);
    banner.Run("start failed");
    const auto completed = banner.context->plugin->Calls().back();
    EXPECT_EQ(completed.Operation, "OnAdPresentCompleted");
    EXPECT_EQ(completed.Error, "show failed (5)");
    EXPECT_EQ(banner.result->PresentError()->ErrorCode(), 5);
    // This holds because the error makes its exception once and hands out the same object
    // afterwards.
    EXPECT_EQ(banner.result->Completion().Exception(), banner.result->PresentError()->Exception());

    Presentation video(Kind::RewardedVideo);
    video.Run("start presented +1000");
    // Cancelling after the start ends the task as faulted with a cancellation exception inside,
    // not as cancelled. The log files it under unhandled exceptions. Compare the test below, where
    // the token is cancelled before the start.
    video.source.Cancel();
    EXPECT_TRUE(video.Outcome().starts_with("faulted")) << video.Outcome();
    EXPECT_TRUE(IsOperationCanceled(video.result->Completion().Exception()));
    const auto completions = EntriesWithId(*video.context->records, 10031);
    // Stops the test on a wrong count, because the next line takes the first entry.
    ASSERT_EQ(completions.size(), 1u);
    EXPECT_EQ(PropertyText(completions[0], "ErrorCategory"), "UnhandledException");
}

TEST(AdPresentResultTest, AnAdOfAnotherUnitIsOnlyReported) {
    Presentation presentation(Kind::Interstitial);
    presentation.Run("start presented");
    // The unit is of the same kind but has another id. That is enough for its ads to be turned
    // away, even while this presentation is running.
    const auto otherUnit = FakeAdUnit::Interstitial("inter-other");
    const auto otherAd = std::make_shared<AdInfo>(otherUnit.get(), "ad-x");
    const std::int32_t eventsBefore = presentation.result->EventLog().Count();
    presentation.result->OnAdPaid(otherAd);
    presentation.result->OnAdClicked(otherAd);
    presentation.result->OnAdDismissed(otherAd);

    // The foreign events leave no trace in the presentation: it is neither paid nor completed, its
    // event log has not grown, and the plugin is told of errors but not of a payment.
    EXPECT_FALSE(presentation.result->IsPaid());
    EXPECT_FALSE(presentation.result->IsCompleted());
    EXPECT_EQ(presentation.result->EventLog().Count(), eventsBefore);
    EXPECT_EQ(presentation.context->plugin->Count("OnAdPaid"), 0);
    EXPECT_EQ(presentation.Errors(),
              (std::vector<std::string>{"Invalid ad (inter-other) passed to OnAdPaid call.",
                                        "Invalid ad (inter-other) passed to OnAdClicked call.",
                                        "Invalid ad (inter-other) passed to OnAdDismissed call."}));
    const auto errors = EntriesWithId(*presentation.context->records, 10001);
    ASSERT_EQ(errors.size(), 3u);
    EXPECT_EQ(errors[1].Level, Logging::LogLevel::Error);
    // The log message carries the presentation's description, the error and, on a line of its own,
    // the events so far as pairs of name and elapsed milliseconds. The plugin receives the same
    // list separately as the error's info.
    EXPECT_EQ(errors[1].Message, "Interstitial Default at LevelEnd error: Invalid ad (inter-other) passed to "
                                 "OnAdClicked call.\n\tOnAdPresentStarted,0,OnAdPresented,0");
    EXPECT_EQ(presentation.context->plugin->Calls().back().ErrorInfo, "OnAdPresentStarted,0,OnAdPresented,0");
    // A missing ad is refused with an exception and not merely reported like a foreign one.
    EXPECT_THROW(presentation.result->OnAdPaid(nullptr), ArgumentNullException);
}

TEST(AdPresentResultTest, EventsOutsideTheRunningPresentationOrOfAnotherAdTakeEffectAndAreReported) {
    Presentation early(Kind::Interstitial);
    // The payment arrives 250 ms after creation but before the start. It counts and reaches the
    // plugin, yet it is reported as unmatched. The log gives it 0 ms because elapsed time runs
    // only from the start.
    early.Run("+250 paid");
    EXPECT_TRUE(early.result->IsPaid());
    EXPECT_EQ(early.context->plugin->Count("OnAdPaid"), 1);
    EXPECT_EQ(early.Errors(), std::vector<std::string>{"Unmatched OnAdPaid call."});
    EXPECT_EQ(AdExtensions::ToCsv(early.result->EventLog()), "OnAdPaid,0");

    Presentation late(Kind::Banner);
    // The dismissal completes the banner, so the click 5 ms later falls outside the running
    // presentation.
    late.Run("start dismissed +5 clicked");
    EXPECT_EQ(late.Errors(), std::vector<std::string>{"Unmatched OnAdClicked call."});

    Presentation otherAd(Kind::Banner);
    otherAd.Run("start");
    // The same unit but another ad id: the event is accepted, and the report speaks of an
    // unmatched ad instead of an invalid one.
    const auto secondAd = std::make_shared<AdInfo>(otherAd.unit.get(), "ad-2");
    otherAd.result->OnAdPaid(secondAd);
    EXPECT_EQ(otherAd.Errors(), std::vector<std::string>{"Unmatched ad in OnAdPaid."});
    // A refresh is the one event here that may bring a different ad. It replaces the
    // presentation's ad without adding an error.
    otherAd.result->OnAdRefreshed(secondAd);
    EXPECT_EQ(otherAd.result->Ad(), secondAd);
    EXPECT_EQ(otherAd.Errors().size(), 1u) << "a refresh brings the new ad";
}

TEST(AdPresentResultTest, TheEventLogKeepsTheLast32Events) {
    Presentation presentation(Kind::Banner);
    EXPECT_EQ(AdExtensions::ToCsv(presentation.result->EventLog()), "");
    presentation.Run("start");
    // One start and 40 clicks, 1 ms apart, make 41 events. The log keeps 32, so the start and the
    // clicks at 1 to 8 ms are dropped and those at 9 to 40 ms remain. Index 0 is the oldest event
    // kept, and index 32 is already out of range.
    for (int i = 0; i < 40; ++i) {
        presentation.Run("+1 clicked");
    }
    const AdPresentEventLog& log = presentation.result->EventLog();
    ASSERT_EQ(log.Count(), 32);
    EXPECT_EQ(log[0].ElapsedTimeMs(), 9);
    EXPECT_EQ(log[31].ElapsedTimeMs(), 40);
    EXPECT_THROW(log[32], ArgumentOutOfRangeException);
    EXPECT_TRUE(AdExtensions::ToCsv(log).starts_with("OnAdClicked,9,OnAdClicked,10,"));
    EXPECT_TRUE(AdExtensions::ToCsv(log).ends_with(",OnAdClicked,40"));
    std::span<const AdPresentEvent> head;
    std::span<const AdPresentEvent> tail;
    // The snapshot comes in two spans because the kept events wrap around the end of the storage.
    // Read head first and then tail to go from the oldest to the newest.
    ASSERT_TRUE(log.TryGetSnapshot(head, tail));
    EXPECT_EQ(head.size() + tail.size(), 32u);
    EXPECT_EQ(head.front().ElapsedTimeMs(), 9);
    EXPECT_EQ(tail.back().ElapsedTimeMs(), 40);
    // The clicks have distinct times, so a strictly rising sequence shows that iteration crosses
    // the wrap in the right order.
    std::int64_t previous = 0;
    for (const AdPresentEvent& event : log) {
        EXPECT_GT(event.ElapsedTimeMs(), previous);
        previous = event.ElapsedTimeMs();
    }
}

TEST(AdPresentResultTest, ATokenCancelledBeforeTheStartEndsCancelledAndQuiet) {
    Presentation presentation(Kind::RewardedVideo);
    // Cancelled before its start, the presentation never begins: no plugin call, no log entry and
    // no watchdog. The view and the scope were already handed over, so they must be disposed all
    // the same.
    presentation.source.Cancel();
    presentation.Run("start");
    EXPECT_EQ(presentation.Outcome(), "cancelled");
    EXPECT_TRUE(presentation.context->plugin->Calls().empty());
    EXPECT_EQ(presentation.context->records->Count(), 0u);
    EXPECT_EQ(presentation.view->disposals, 1);
    EXPECT_EQ(presentation.scope->disposals, 1);
    EXPECT_FALSE(presentation.result->Watchdog());
}

// The shared pointer is taken by value, so the coroutine's frame holds its own reference and the
// result stays alive while the coroutine is suspended on it.
Task<bool> AwaitPresentation(std::shared_ptr<AdPresentResult> result) {
    co_return co_await *result;
}

TEST(AdPresentResultTest, AwaitingGivesTheRewardOrTheFailure) {
    Presentation presentation(Kind::Interstitial);
    // The wait begins before the first event, so the coroutine really suspends. The dismissal, as
    // the last required event, completes the presentation and lets the wait finish within the
    // script.
    const Task<bool> awaited = AwaitPresentation(presentation.result);
    EXPECT_FALSE(awaited.IsCompleted());
    presentation.Run("start presented paid dismissed");
    EXPECT_TRUE(awaited.Result());

    const auto unit = FakeAdUnit::RewardedVideo();
    // An expired presentation is complete from its creation without having run, so there is no
    // time since its completion. Awaiting it throws at once, and the exception keeps its own type.
    const auto expired = AdPresentResult::CreateExpired(unit, unit->Load(0.1), AdPlacement("LevelEnd"));
    EXPECT_TRUE(expired->IsCompleted());
    EXPECT_FALSE(expired->TimeSinceCompleted());
    const Task<bool> failed = AwaitPresentation(expired);
    try {
        failed.Result();
        FAIL() << "an expired presentation gave a result";
    } catch (const AdExpiredException& error) {
        EXPECT_EQ(error.Message(), "RewardedVideo expired");
    }
}

TEST(AdPresentResultTest, DescriptionsAndTimesAcrossTheTickCountsWrap) {
    ManualAdRuntime runtime;
    // The clock is moved to 400 ms short of 2^32 ms, where a 32-bit count of milliseconds starts
    // again at zero. The 1000 ms shown below cross that point: a count at 2^32 - 400 goes on to
    // 600, and only a difference taken modulo 2^32 still gives 1000.
    runtime.Clock()->Advance(std::chrono::milliseconds(std::int64_t{1} << 32) - 400ms);
    const auto banner = FakeAdUnit::Banner();
    const auto context = std::make_shared<FakeAdUnitContext>(banner, runtime.Runtime());
    const auto loadResult = FakeLoadResult::For(context);
    const auto shown = loadResult->Present(AdPlacement("BannerBottom", AdViewPosition::BottomCenter), nullptr, {}, {});
    EXPECT_EQ(shown->Description(), "Banner Default at BannerBottom (BottomCenter)");
    // Before the start there is no duration yet, however far the clock has run.
    EXPECT_EQ(shown->DurationMs(), 0);
    shown->OnAdPresentStarted(shown->Ad());
    runtime.Advance(1000ms);
    EXPECT_EQ(shown->DurationMs(), 1000);
    // Without a refresh the time is counted from the start.
    EXPECT_EQ(shown->TimeSinceRefreshMs(), 1000);
    shown->OnAdDismissed(shown->Ad());
    // The duration stops at the dismissal and stays at 1000 ms, while the time since completion
    // goes on to 250 ms.
    runtime.Advance(250ms);
    EXPECT_EQ(shown->DurationMs(), 1000);
    EXPECT_EQ(shown->TimeSinceCompleted(), 250ms);

    const auto video = FakeAdUnit::RewardedVideo();
    const auto videoContext = std::make_shared<FakeAdUnitContext>(video, runtime.Runtime());
    // A full-screen ad has no use for a position, so TopLeft is missing from its description,
    // unlike the banner's. The null view passed here is replaced by the shared view that does
    // nothing, so callers need no null check.
    const auto fullScreen =
        FakeLoadResult::For(videoContext)->Present(AdPlacement("LevelEnd", AdViewPosition::TopLeft), nullptr, {}, {});
    EXPECT_EQ(fullScreen->Description(), "RewardedVideo Default at LevelEnd");
    EXPECT_EQ(fullScreen->View(), NullAdView::Instance());
}

} // namespace
} // namespace Corvella::Ads::Testing
