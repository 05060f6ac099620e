// The ads' log entries: levels by error category, the texts that depend on time and overrides, which entries
// carry which properties in which order, and nothing built when the level is off.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoggerExtensions.h"
#include "framework/core/ReplacedAllocator.h"

#include <gtest/gtest.h>

#include <set>

namespace Corvella::Ads::Testing {
namespace {

using namespace std::chrono_literals;
using Logging::LogLevel;

// The error category alone picks the level, as request and error text are the same in every case.
// The attempt is stored from zero, so attempt 1 appears as "(2)" in the message.
TEST(AdLoggerExtensionsTest, ALoadFailureIsLoggedAtTheLevelOfItsCategoryWithTheAttemptFromOne) {
    struct Case {
        AdErrorCategories category;
        LogLevel level;
    };
    const std::vector<Case> cases{
        {AdErrorCategories::NoFill, LogLevel::Information},
        {AdErrorCategories::SetupError, LogLevel::Error},
        {AdErrorCategories::NetworkError, LogLevel::Warning},
        {AdErrorCategories::TimeoutError, LogLevel::Warning},
    };
    for (const Case& c : cases) {
        const auto unit = FakeAdUnit::Interstitial();
        const auto context = std::make_shared<FakeAdUnitContext>(unit);
        AdLoadRequest request(unit, "funnel");
        request.SetRetryAttempt(1);
        AdLoggerExtensions::LogLoadFailed(*context->logger, request, AdError(204, "no fill", c.category));
        const auto entries = EntriesWithId(*context->records, 10022);
        ASSERT_EQ(entries.size(), 1u);
        EXPECT_EQ(entries[0].Level, c.level) << ToString(c.category);
        EXPECT_EQ(entries[0].Message, "Interstitial Default load failed (2): no fill (204)");
        // The request and unit properties come first, in the same order as on a load-started
        // entry, and the three error properties follow them.
        EXPECT_EQ(PropertyNames(entries[0]),
                  (std::vector<std::string>{"RetryAttempt", "LoadFunnel", "AdProvider", "AdUnitName", "AdUnitId", "Tag",
                                            "ErrorCode", "ErrorMessage", "ErrorCategory"}));
        EXPECT_EQ(PropertyText(entries[0], "ErrorCategory"), ToString(c.category));
    }
}

// A presentation of a unit on a manual clock whose entries the test reads.
struct LoggedPresentation {
    // The parameter is moved into the unit member, so the context has to be built from that
    // member; shownUnit is already empty by then.
    explicit LoggedPresentation(std::shared_ptr<FakeAdUnit> shownUnit, std::shared_ptr<IAdUnitInfo> original = nullptr)
        : unit(std::move(shownUnit)), context(std::make_shared<FakeAdUnitContext>(unit, runtime.Runtime())) {
        result = FakeLoadResult::For(context)->Present(AdPlacement("LevelEnd"), std::move(original), "funnel", {});
        ad = result->Ad();
        // The revenue is set after Present, on the ad that the result holds, and shows up in the
        // paid message with eight decimals as 0.01230000.
        ad->SetRevenue(0.0123);
    }
    // Ends a full-screen presentation's watchdog, so that nothing waits past the test.
    ~LoggedPresentation() {
        // A result that has already completed is left alone; any other is ended with a
        // cancellation as its reason.
        if (!result->IsCompleted()) {
            result->Dismiss(std::make_exception_ptr(OperationCanceledException()));
        }
    }

    // Gives the text only when exactly one entry has the id. Otherwise it returns a count such as
    // "(0 entries)", so a missing or repeated entry fails the comparison with a readable reason
    // and no index goes out of range.
    std::string Message(std::int32_t eventId) const {
        const auto entries = EntriesWithId(*context->records, eventId);
        return entries.size() == 1 ? entries[0].Message : "(" + std::to_string(entries.size()) + " entries)";
    }

    // The declaration order matters: the context is built from the runtime and the unit, so both
    // must be declared before it, and they are destroyed after it.
    ManualAdRuntime runtime;
    std::shared_ptr<FakeAdUnit> unit;
    std::shared_ptr<FakeAdUnitContext> context;
    std::shared_ptr<AdPresentResult> result;
    std::shared_ptr<AdInfo> ad;
};

// The "after" part appears only when time has passed since the start or the last refresh, and the
// override part only when the replaced unit has another format.
TEST(AdLoggerExtensionsTest, PresentationTextsFollowTheTimeSinceTheLastRefreshAndTheOverride) {
    // The clock is not advanced for this banner, so its completion text has no "after" part. It
    // was paid and completes with ShouldReward=True; the next banner never is and completes with
    // False.
    LoggedPresentation sameTick(FakeAdUnit::Banner());
    sameTick.result->OnAdPresentStarted(sameTick.ad);
    sameTick.result->OnAdPaid(sameTick.ad);
    sameTick.result->OnAdDismissed(sameTick.ad);
    EXPECT_EQ(sameTick.Message(10030), "Banner Default at LevelEnd invoked");
    EXPECT_EQ(sameTick.Message(10000), "Banner Default at LevelEnd paid: USD 0.01230000");
    EXPECT_EQ(sameTick.Message(10031), "Banner Default at LevelEnd completed (ShouldReward=True)");

    LoggedPresentation later(FakeAdUnit::Banner());
    later.result->OnAdPresentStarted(later.ad);
    later.runtime.Advance(1500ms);
    later.result->OnAdRefreshed(later.ad);
    // A refresh restarts the count. The banner was up for 3.75 seconds in all, but its completion
    // reports only the 2.25 since the refresh.
    later.runtime.Advance(2250ms);
    later.result->OnAdDismissed(later.ad);
    EXPECT_EQ(later.Message(10035), "Banner Default at LevelEnd refreshed after 1.50s");
    EXPECT_EQ(later.Message(10031), "Banner Default at LevelEnd completed after 2.25s (ShouldReward=False)");

    const auto video = FakeAdUnit::RewardedVideo("video-0");
    video->value = 0.5;
    LoggedPresentation override(FakeAdUnit::Interstitial(), video);
    override.result->OnAdPresentStarted(override.ad);
    EXPECT_EQ(override.Message(10030), "Interstitial Default at LevelEnd invoked (overrides RewardedVideo 0.50000000)");
    // This replaced unit is a different one but also an interstitial, so the message does not
    // mention it.
    LoggedPresentation sameFormat(FakeAdUnit::Interstitial(), FakeAdUnit::Interstitial("inter-1", 1));
    sameFormat.result->OnAdPresentStarted(sameFormat.ad);
    EXPECT_EQ(sameFormat.Message(10030), "Interstitial Default at LevelEnd invoked");
}

// Two presentations are needed to reach every kind of entry, since one ends by dismissal and the
// other by failure. The event log may appear only on the entries that close a presentation.
TEST(AdLoggerExtensionsTest, OnlyTheCompletedFailedAndDismissedEntriesCarryTheEventLog) {
    LoggedPresentation dismissed(FakeAdUnit::Banner());
    // The events run through member pointers in list order, and the event log checked at the end
    // must repeat that order.
    for (const auto& event :
         {&AdPresentResult::OnAdPresentStarted, &AdPresentResult::OnAdPresented, &AdPresentResult::OnAdPaid,
          &AdPresentResult::OnAdImpressionRecorded, &AdPresentResult::OnAdClicked, &AdPresentResult::OnAdExpanded,
          &AdPresentResult::OnAdCollapsed, &AdPresentResult::OnAdRefreshed, &AdPresentResult::OnAdDismissed}) {
        ((*dismissed.result).*event)(dismissed.ad);
    }
    LoggedPresentation failed(FakeAdUnit::Banner());
    failed.result->OnAdPresentStarted(failed.ad);
    failed.result->OnAdPresentFailed(failed.ad, std::make_shared<AdError>(3, "no view", AdErrorCategories::SetupError));

    std::set<std::int32_t> withEventLog;
    std::set<std::int32_t> all;
    for (const LoggedPresentation* presentation : {&dismissed, &failed}) {
        for (const auto& entry : presentation->context->records->Entries()) {
            all.insert(entry.EventIdNumber);
            if (HasProperty(entry, "EventLog")) {
                withEventLog.insert(entry.EventIdNumber);
            }
        }
    }
    // Nine events of the first banner, the failure of the second and the completion entry make
    // eleven ids. Comparing the full set keeps the next check honest: an entry that was never
    // written could not show a stray event log.
    EXPECT_EQ(all,
              (std::set<std::int32_t>{10000, 10030, 10031, 10032, 10033, 10034, 10035, 10036, 10038, 10039, 10040}));
    EXPECT_EQ(withEventLog, (std::set<std::int32_t>{10031, 10033, 10034}));
    const auto dismissal = EntriesWithId(*dismissed.context->records, 10034).at(0);
    // The log alternates names and times. Each time is 0 because the clock never moved, and
    // OnAdDismissed is absent because the entry lists only the events before it.
    EXPECT_EQ(PropertyText(dismissal, "EventLog"),
              "OnAdPresentStarted,0,OnAdPresented,0,OnAdPaid,0,OnAdImpressionRecorded,0,OnAdClicked,0,"
              "OnAdExpanded,0,OnAdCollapsed,0,OnAdRefreshed,0");
}

// Properties come in groups: presentation state, ad, error, then the single values at the end. The
// names are compared as ordered lists, so moving a group fails the test even if nothing is
// missing.
TEST(AdLoggerExtensionsTest, ThePresentStateGroupsComeInTheirOrder) {
    const auto video = FakeAdUnit::RewardedVideo("video-0");
    LoggedPresentation override(FakeAdUnit::Banner(), video);
    override.result->OnAdPresentStarted(override.ad);
    // The error is made from an exception alone. It takes the text "lost" as its message and
    // passes the exception on to the log entry.
    override.result->OnAdPresentFailed(override.ad,
                                       std::make_shared<AdError>(std::make_exception_ptr(Exception("lost"))));
    const std::vector<std::string> state{"Tag", "Placement", "Position", "Funnel", "ShouldReward"};
    const std::vector<std::string> ad{"AdProvider",
                                      "AdUnitName",
                                      "AdUnitId",
                                      "AdId",
                                      "AdFormat",
                                      "AdSource",
                                      "AdSourceInstanceId",
                                      "AdSourceInstanceName",
                                      "CreativeId",
                                      "Revenue",
                                      "RevenuePrecision",
                                      "CurrencyCode",
                                      "LoadFunnel",
                                      "Latency",
                                      "Age",
                                      "ExtraData"};
    const std::vector<std::string> error{"ErrorCode", "ErrorMessage", "ErrorCategory"};
    // Appends the groups in the order given, so each expectation below reads as a sequence of
    // groups.
    auto join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> names;
        for (const auto& part : parts) {
            names.insert(names.end(), part.begin(), part.end());
        }
        return names;
    };
    const auto completed = EntriesWithId(*override.context->records, 10031).at(0);
    EXPECT_EQ(PropertyNames(completed),
              join({state, ad, error, {"OriginalAdUnitName", "TimeSinceCompleted", "EventLog"}}));
    EXPECT_EQ(PropertyText(completed, "OriginalAdUnitName"), "RewardedVideo");
    EXPECT_EQ(PropertyText(completed, "Position"), "Default");
    EXPECT_EQ(PropertyText(completed, "CurrencyCode"), "USD");
    EXPECT_EQ(PropertyText(completed, "ErrorMessage"), "lost");
    EXPECT_EQ(ExceptionMessage(completed.Exception), "lost") << "the error's inner exception";
    // This entry was written when the presentation started, before the failure, so it has no error
    // group, no completion time and no event log.
    const auto invoked = EntriesWithId(*override.context->records, 10030).at(0);
    EXPECT_EQ(PropertyNames(invoked), join({state, ad, {"OriginalAdUnitName"}}));
}

// Skipping an entry must cost nothing: with the minimum level at Information, the calls in the
// block may neither write an entry nor allocate any memory.
TEST(AdLoggerExtensionsTest, WithTheLevelOffNothingIsBuilt) {
    const auto unit = FakeAdUnit::Banner("banner-1", 1);
    const auto context = std::make_shared<FakeAdUnitContext>(unit, AdRuntime::Default(), LogLevel::Information);
    // The result, the ad and the request are made before counting starts, because building them
    // allocates and would hide what the log calls do.
    const auto result = FakeLoadResult::For(context)->Present(AdPlacement("BannerBottom"), nullptr, "funnel", {});
    auto ad = std::make_shared<AdInfo>(unit.get(), "ad-1", "funnel", AdInfo::ExtraDataList{{"key", "value"}});
    const AdLoadRequest request(unit, "funnel");
    Logging::ILogger& logger = *context->logger;
    {
        Corvella::Testing::Allocations::CountingScope allocations;
        AdLoggerExtensions::LogLoadStarted(logger, request);
        AdLoggerExtensions::LogLoadCooldown(logger, request, 3s);
        AdLoggerExtensions::LogLoadStateChanged(logger, *unit, AdLoadStates::Idle, AdLoadStates::Queued);
        AdLoggerExtensions::LogInitializeStarted(logger, *unit);
        AdLoggerExtensions::LogRefreshed(logger, *result, *ad);
        AdLoggerExtensions::LogImpressionRecorded(logger, *result, *ad);
        AdLoggerExtensions::LogRewarded(logger, *result, *ad);
        AdLoggerExtensions::LogRotate(logger, *result, *unit, "another ad loaded");
        // Read inside the block, while the scope is still counting. A message or property list
        // built before the level check would show up here.
        EXPECT_EQ(allocations.Allocations(), 0);
    }
    EXPECT_EQ(context->records->Count(), 0u);
    // The positive check: this entry passes the same minimum level and arrives, so the zero above
    // comes from the level and not from a logger that records nothing.
    AdLoggerExtensions::LogClicked(logger, *result, *ad);
    EXPECT_EQ(context->records->Count(), 1u);
}

} // namespace
} // namespace Corvella::Ads::Testing
