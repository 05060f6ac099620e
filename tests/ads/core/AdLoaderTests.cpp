// The loaders' base (its state changes and what each notification records and tells), load requests, and load
// results: their checks at construction and the present of an expired ad.

#include "ads/core/AdsCoreSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdException.h"
#include "ads/core/AdLoader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <regex>

namespace Corvella::Ads::Testing {
namespace {

// The base's protected operations, opened for the tests.
class OpenLoader final : public AdLoader {
public:
    using AdLoader::AdLoader;
    // The overrides do nothing, so the states, log entries and plugin operations that the tests
    // read come from the base class and from the calls the tests make.
    void Initialize() override {}
    void Load() override {}
    bool IsLoaded() const override { return false; }
    std::shared_ptr<AdInfo> Peek() const override { return nullptr; }
    std::shared_ptr<AdLoadResult> Pop() override { return nullptr; }

    using AdLoader::OnAdExpired;
    using AdLoader::OnAdLoaded;
    using AdLoader::OnAdLoadFailed;
    using AdLoader::OnAdLoadStarted;
    using AdLoader::OnLoadCooldown;
    using AdLoader::OnLoadingStopped;
    using AdLoader::SetLoadState;
    using AdLoader::ThrowNotLoaded;
    using AdLoader::TrySetLoadState;
};

// The members are initialized in the order they are declared: the context needs the unit, and the
// loader needs both. The unit's index 1 is what the messages print as "A"; index 2 prints as "B",
// and a unit made without an index prints as "Default".
class AdLoaderTest : public ::testing::Test {
protected:
    std::shared_ptr<FakeAdUnit> unit = FakeAdUnit::Interstitial("inter-1", 1);
    std::shared_ptr<FakeAdUnitContext> context = std::make_shared<FakeAdUnitContext>(unit);
    OpenLoader loader{unit, context};
    std::shared_ptr<AdLoadRequest> request = std::make_shared<AdLoadRequest>(unit, "funnel");
};

// A guarded change takes the target state first and the expected current state second. On a
// mismatch SetLoadState throws and TrySetLoadState returns false, and in both cases the loader
// must stay where it was.
TEST_F(AdLoaderTest, AnUnexpectedStateIsRefusedAndKept) {
    loader.SetState(AdLoadStates::Idle);
    try {
        loader.SetLoadState(AdLoadStates::Loading, AdLoadStates::Queued);
        FAIL() << "the state was replaced";
    } catch (const InvalidOperationException& error) {
        // The current state appears as its number, here 2 for Idle, while the expected and target
        // states appear by name.
        EXPECT_EQ(error.Message(), "Interstitial A is in invalid state 2 (Queued expected, target state is Loading)");
    }
    EXPECT_EQ(loader.State(), AdLoadStates::Idle);
    EXPECT_FALSE(loader.TrySetLoadState(AdLoadStates::Loading, AdLoadStates::Queued));
    EXPECT_EQ(loader.State(), AdLoadStates::Idle);

    // The same two calls succeed once the expected state matches: Idle to Queued, then Queued to
    // Loading.
    EXPECT_TRUE(loader.TrySetLoadState(AdLoadStates::Queued, AdLoadStates::Idle));
    loader.SetLoadState(AdLoadStates::Loading, AdLoadStates::Queued);
    EXPECT_EQ(loader.State(), AdLoadStates::Loading);
    // EXPECT_THROW checks the type but gives no access to the exception, so a second call is
    // needed to compare the text.
    EXPECT_THROW(loader.ThrowNotLoaded(), InvalidOperationException);
    try {
        loader.ThrowNotLoaded();
    } catch (const InvalidOperationException& error) {
        EXPECT_EQ(error.Message(), "No ads for Interstitial A is loaded.");
    }
}

TEST_F(AdLoaderTest, EveryChangeOfStateIsLoggedOnceAndASameStateNotAtAll) {
    loader.SetState(AdLoadStates::Idle);
    loader.SetState(AdLoadStates::Idle);
    loader.TrySetLoadState(AdLoadStates::Queued, AdLoadStates::Idle);
    loader.TrySetLoadState(AdLoadStates::Loading, AdLoadStates::Idle); // refused: not logged
    // Four calls leave two entries. Initial to Idle is logged, the repeated Idle is not, Idle to
    // Queued is logged, and the last call expects Idle while the loader is already Queued, so it
    // changes nothing.
    const auto changes = EntriesWithId(*context->records, 10024);
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes[0].Message, "Interstitial A state changed: Initial -> Idle");
    EXPECT_EQ(changes[1].Message, "Interstitial A state changed: Idle -> Queued");
    EXPECT_EQ(changes[1].Level, Logging::LogLevel::Trace);
    EXPECT_EQ(PropertyText(changes[1], "StateFrom"), "Idle");
    EXPECT_EQ(PropertyText(changes[1], "StateTo"), "Queued");
    EXPECT_EQ(PropertyText(changes[1], "AdUnitId"), "inter-1");
}

// A self-started load has its request counted when its outcome arrives, whether it loaded or
// failed. Any other load has its request counted by OnAdLoadStarted, so counting it again at the
// outcome would double it.
TEST_F(AdLoaderTest, ASelfStartedLoadCountsItsRequestAndEveryLoadRecordsItsRevenue) {
    struct Case {
        bool loaded;
        bool autoLoaded;
        std::int32_t requests;
        std::int32_t loads;
        const char* told;
    };
    const std::vector<Case> cases{
        {true, true, 1, 1, "OnAdLoaded"},
        {true, false, 0, 1, "OnAdLoaded"},
        {false, true, 1, 0, "OnAdLoadFailed"},
        {false, false, 0, 0, "OnAdLoadFailed"},
    };
    for (const Case& c : cases) {
        // The metrics belong to the unit and the recorded operations to the context, so each case
        // gets new ones; shared ones would carry counts over from the case before.
        const auto caseUnit = FakeAdUnit::Interstitial();
        const auto caseContext = std::make_shared<FakeAdUnitContext>(caseUnit);
        OpenLoader caseLoader(caseUnit, caseContext);
        const auto caseRequest = std::make_shared<AdLoadRequest>(caseUnit);
        if (c.loaded) {
            auto ad = std::make_shared<AdInfo>(caseUnit.get(), "ad-1");
            ad->SetRevenue(0.25);
            caseLoader.OnAdLoaded(caseRequest, ad, c.autoLoaded);
        } else {
            caseLoader.OnAdLoadFailed(caseRequest, std::make_shared<AdError>(204, "no fill", AdErrorCategories::NoFill),
                                      c.autoLoaded);
        }
        EXPECT_EQ(caseUnit->metrics.AdRequests(), c.requests) << c.told << c.autoLoaded;
        EXPECT_EQ(caseUnit->metrics.AdsLoaded(), c.loads) << c.told << c.autoLoaded;
        // A load adds its revenue of 0.25 once and a failure adds nothing, so the sum is 0.25 or 0
        // whoever started the load.
        EXPECT_DOUBLE_EQ(caseUnit->metrics.AccumulatedValue(), c.loads * 0.25) << c.told << c.autoLoaded;
        EXPECT_EQ(caseContext->plugin->Operations(), std::vector<std::string>{c.told});
    }

    // The fixture's unit took no part in the loop above, so its single request comes from this
    // call alone.
    loader.OnAdLoadStarted(request);
    EXPECT_EQ(unit->metrics.AdRequests(), 1);
    const auto started = EntriesWithId(*context->records, 10020);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].Message, "Interstitial A load started");
    // The list is compared in order: first what describes the request, then what describes the
    // unit.
    EXPECT_EQ(PropertyNames(started[0]),
              (std::vector<std::string>{"RetryAttempt", "LoadFunnel", "AdProvider", "AdUnitName", "AdUnitId", "Tag"}));
}

// Covers a negative revenue and a NaN. Both count as a load worth zero, add a warning after the
// normal entry and still reach the plugin; neither may throw out of OnAdLoaded.
TEST_F(AdLoaderTest, AnUnknownRevenueIsRecordedAsZeroWithAWarningAndTheLoadGoesOn) {
    for (const double revenue : {-1.0, std::numeric_limits<double>::quiet_NaN()}) {
        const auto caseUnit = FakeAdUnit::RewardedVideo();
        const auto caseContext = std::make_shared<FakeAdUnitContext>(caseUnit);
        OpenLoader caseLoader(caseUnit, caseContext);
        auto ad = std::make_shared<AdInfo>(caseUnit.get(), "ad-1");
        ad->SetRevenue(revenue);
        ASSERT_NO_THROW(caseLoader.OnAdLoaded(std::make_shared<AdLoadRequest>(caseUnit), ad, false)) << revenue;
        EXPECT_EQ(caseUnit->metrics.AdsLoaded(), 1) << revenue;
        // One NaN added to the sum would turn it into NaN for good, and -1.0 would lower it, so
        // the exact 0.0 shows that neither was added.
        EXPECT_EQ(caseUnit->metrics.AccumulatedValue(), 0.0) << revenue;
        EXPECT_EQ(caseContext->plugin->Operations(), std::vector<std::string>{"OnAdLoaded"}) << revenue;
        // NaN never equals itself, so the NaN case needs its own check on both sides.
        EXPECT_TRUE(ad->Revenue() == revenue || (std::isnan(revenue) && std::isnan(ad->Revenue())))
            << "the ad keeps the value as reported";
        const auto loaded = EntriesWithId(*caseContext->records, 10021);
        // The normal entry and the warning share one event id and are told apart by position: the
        // warning is the second.
        ASSERT_EQ(loaded.size(), 2u) << revenue;
        EXPECT_EQ(loaded[1].Level, Logging::LogLevel::Warning);
        // Only the text up to the parenthesis is compared, so one check serves both revenues.
        EXPECT_TRUE(loaded[1].Message.starts_with("RewardedVideo Default loaded with an invalid revenue ("))
            << loaded[1].Message;
    }
}

// Of these three notifications only the expiry reaches the plugin; the cooldown and the stop are
// just logged. Comparing the whole list of operations would expose an extra call.
TEST_F(AdLoaderTest, TheOtherNotificationsLogAndTell) {
    auto ad = std::make_shared<AdInfo>(unit.get(), "ad-1");
    // With attempt 1 a request prints with the suffix "(2)", yet none of the three messages below
    // carries it.
    request->SetRetryAttempt(1);
    loader.OnAdExpired(request, ad);
    loader.OnLoadCooldown(*request, std::chrono::milliseconds(2500));
    loader.OnLoadingStopped(*request, "retry limit reached");
    EXPECT_EQ(context->plugin->Operations(), std::vector<std::string>{"OnAdExpired"});
    EXPECT_EQ(EntriesWithId(*context->records, 10023).at(0).Message, "Interstitial A expired");
    const auto cooldown = EntriesWithId(*context->records, 10026).at(0);
    // The same 2500 ms takes two forms: seconds with two decimals in the message, and a full time
    // span with seven decimals in the property.
    EXPECT_EQ(cooldown.Message, "Interstitial A load cooldown 2.50s");
    EXPECT_EQ(PropertyText(cooldown, "Cooldown"), "00:00:02.5000000");
    const auto stopped = EntriesWithId(*context->records, 10025).at(0);
    EXPECT_EQ(stopped.Message, "Interstitial A loading stopped: retry limit reached");
    EXPECT_EQ(stopped.Level, Logging::LogLevel::Warning);
    EXPECT_EQ(PropertyText(stopped, "Reason"), "retry limit reached");
}

// A request made without a funnel gets one of 32 lowercase hex digits, while a given funnel is
// kept as it is. The attempt is stored from zero and shown from one: 0 adds no suffix and 2 prints
// as "(3)".
TEST(AdLoadRequestTest, FunnelAndAttemptText) {
    const auto unit = FakeAdUnit::Banner("banner-2", 2);
    AdLoadRequest request(unit);
    EXPECT_TRUE(std::regex_match(request.LoadFunnel(), std::regex("[0-9a-f]{32}"))) << request.LoadFunnel();
    EXPECT_EQ(request.ToString(), "Banner B");
    request.SetRetryAttempt(2);
    EXPECT_EQ(request.ToString(), "Banner B (3)");
    EXPECT_EQ(AdLoadRequest(unit, "given").LoadFunnel(), "given");
    EXPECT_THROW(AdLoadRequest(nullptr), ArgumentNullException);
}

// A load result joins a request, an ad and a context of one unit. The constructor enforces this,
// and the setters keep it true afterwards by refusing null and anything of another unit.
TEST(AdLoadResultTest, ConstructionChecksInOrderAndTheUnitStaysOne) {
    const auto unit = FakeAdUnit::Interstitial("inter-0");
    const auto context = std::make_shared<FakeAdUnitContext>(unit);
    const auto request = std::make_shared<AdLoadRequest>(unit);
    const auto ad = std::make_shared<AdInfo>(unit.get(), "ad-1");
    const auto otherUnit = FakeAdUnit::Interstitial("inter-9", 1);
    const auto otherAd = std::make_shared<AdInfo>(otherUnit.get(), "ad-2");
    const auto otherRequest = std::make_shared<AdLoadRequest>(otherUnit);

    struct Case {
        std::shared_ptr<AdLoadRequest> request;
        std::shared_ptr<AdInfo> ad;
        std::shared_ptr<IAdUnitContext> context;
        std::string parameter;
    };
    // When several arguments are bad at once, the reported name shows which check runs first: the
    // context, then the ad, then the request. The last row passes all the null checks and fails
    // because its ad belongs to another unit, which is reported against the ad.
    const std::vector<Case> cases{
        {nullptr, nullptr, nullptr, "context"},
        {nullptr, nullptr, context, "adInfo"},
        {nullptr, ad, context, "loadRequest"},
        {request, otherAd, context, "adInfo"},
    };
    for (const Case& c : cases) {
        try {
            FakeLoadResult result(c.request, c.ad, c.context);
            // ADD_FAILURE records the failure and lets the loop go on to the remaining cases,
            // where FAIL would leave the test.
            ADD_FAILURE() << "made without " << c.parameter;
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), c.parameter);
            // Only the mismatch row has a request, so it alone is held to the mismatch text.
            if (c.request) {
                EXPECT_EQ(error.BareMessage(), AdLoadResult::UnitMismatchMessage);
            }
        }
    }

    FakeLoadResult result(request, ad, context);
    EXPECT_EQ(result.AdUnitId(), "inter-0");
    EXPECT_EQ(result.ToString(), ad->ToString());
    struct Later {
        std::function<void()> set;
        std::string parameter;
    };
    // The setters report the property name, "Ad" or "LoadRequest", where the constructor reports
    // its parameter names.
    const std::vector<Later> later{
        {[&] { result.SetAd(nullptr); }, "Ad"},
        {[&] { result.SetAd(otherAd); }, "Ad"},
        {[&] { result.SetLoadRequest(nullptr); }, "LoadRequest"},
        {[&] { result.SetLoadRequest(otherRequest); }, "LoadRequest"},
    };
    for (const Later& l : later) {
        try {
            l.set();
            ADD_FAILURE() << l.parameter << " was replaced";
        } catch (const ArgumentException& error) {
            EXPECT_EQ(error.ParamName(), l.parameter);
        }
    }
    // After four refused changes the result still holds the objects it was built with, so the
    // checks run before anything is assigned.
    EXPECT_EQ(result.Ad(), ad);
    EXPECT_EQ(result.LoadRequest(), request);
}

// Presenting an expired ad does not throw at the call. It returns a result that is already
// complete and faulted, and the exception comes out only when the completion is read.
TEST(AdLoadResultTest, AnExpiredAdPresentsAFailedResultAndReportsTheExpiryOnce) {
    const auto unit = FakeAdUnit::RewardedVideo();
    const auto context = std::make_shared<FakeAdUnitContext>(unit);
    const auto loadResult = FakeLoadResult::For(context);
    loadResult->expired = true;

    const auto presented = loadResult->Present(AdPlacement("LevelEnd"), nullptr, "f", {});
    EXPECT_TRUE(presented->IsCompleted());
    EXPECT_TRUE(presented->IsFaulted());
    EXPECT_EQ(context->plugin->Operations(), std::vector<std::string>{"OnAdExpired"});
    EXPECT_EQ(EntriesWithId(*context->records, 10023).size(), 1u);
    EXPECT_FALSE(presented->Context()) << "a complete result has no context";
    try {
        presented->Completion().Result();
        FAIL() << "an expired present succeeded";
    } catch (const AdExpiredException& error) {
        EXPECT_EQ(error.Message(), "RewardedVideo expired");
    }

    // The same load result can be presented once the flag is cleared, so the failed attempt did
    // not use it up. The live presentation stays pending and keeps its context, unlike the failed
    // one.
    loadResult->expired = false;
    const auto live = loadResult->Present(AdPlacement("LevelEnd"), nullptr, "f", {});
    EXPECT_FALSE(live->IsCompleted());
    EXPECT_EQ(live->Context(), context);

    try {
        loadResult->Dismiss();
        FAIL() << "a full-screen ad was dismissed by code";
    } catch (const NotSupportedException& error) {
        EXPECT_EQ(error.Message(), "The RewardedVideo does not support procedural dismissal.");
    }
    // Disposal is checked before support for dismissal: the Dismiss call that threw
    // NotSupportedException above now throws ObjectDisposedException.
    loadResult->Dispose();
    EXPECT_THROW(loadResult->Present(AdPlacement("LevelEnd"), nullptr, std::nullopt, {}), ObjectDisposedException);
    EXPECT_THROW(loadResult->Dismiss(), ObjectDisposedException);
}

} // namespace
} // namespace Corvella::Ads::Testing
