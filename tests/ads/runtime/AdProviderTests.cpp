// The provider and its units on scripted loaders: the builder's assembly, the initialization, the presentable
// check in its order, the highest-value choice, a presentation's steps and the events that reload a unit.

#include "ads/runtime/AdsRuntimeSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdException.h"
#include "ads/core/AdExtensions.h"
#include "ads/core/AdInfo.h"
#include "ads/core/AdMetrics.h"
#include "ads/core/AdPresentResult.h"
#include "ads/core/AdProviderPluginCollection.h"
#include "ads/core/IAdUnitGroup.h"
#include "ads/runtime/AdUnitContext.h"
#include "ads/runtime/AdUnitImpl.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/core/Exceptions.h"
#include "platform/engine/EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace Corvella::Ads::Testing {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Builds a provider over scripted clients, which the fixture keeps so that a test can put an ad
// into a unit's loader, cap a placement or count loads while the provider runs. Make stops before
// the initialization and Ready goes through it.
class AdProviderTest : public Engine::Testing::EngineTest {
protected:
    AdProviderTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        records = recorder;
    }
    // Runs before the members and the engine base are torn down, so the provider is disposed while
    // its clients and the engine still exist. A test may have disposed it already, since a second
    // disposal does nothing.
    ~AdProviderTest() override {
        if (provider) {
            provider->Dispose();
        }
    }

    // A provider of rewarded videos (two segments), interstitials and banners, not initialized.
    std::shared_ptr<AdProvider> Make(const std::function<void(ScriptedBuilder&)>& configure = {}) {
        ScriptedBuilder builder(loggers);
        builder.WithRuntime(ads.Runtime());
        builder.AddPlugin(plugin);
        builder.AddRewardedVideo(videos, UnitOptions({"video-0", "video-1"}, "VideoDefault"));
        builder.AddInterstitial(interstitials, UnitOptions({"inter-0"}));
        builder.AddBanner(banners, UnitOptions({"banner-0"}, "BannerBottom", AdViewPosition::BottomCenter));
        // Runs after the default formats are added and before Build, so a test can extend the
        // builder or make its platform fail.
        if (configure) {
            configure(builder);
        }
        // The builder ends with this method; keeping its platform lets tests read the call counts
        // afterwards.
        platform = builder.platform;
        provider = builder.Build();
        return provider;
    }
    // On the scripted platform the initialization finishes within the call, so tests go on without
    // running frames.
    std::shared_ptr<AdProvider> Ready(const std::function<void(ScriptedBuilder&)>& configure = {}) {
        Make(configure);
        EXPECT_TRUE(provider->InitializeAsync({}).IsCompletedSuccessfully());
        return provider;
    }
    // An id names at most one unit, because the builder refuses an id used twice. An unknown id
    // gives null.
    std::shared_ptr<AdUnitImpl> Unit(const std::string& id) const {
        for (const auto& unit : provider->Units()) {
            if (unit->AdUnitId() == id) {
                return unit;
            }
        }
        return nullptr;
    }
    // Looks through the clients of all three formats, which works because ids are unique across
    // formats. It raises for an unknown id, since it has no loader to return a reference to.
    ScriptedLoader& Loader(const std::string& id) {
        for (auto* client : {videos.get(), interstitials.get(), banners.get()}) {
            if (const auto found = client->loaders.find(id); found != client->loaders.end()) {
                return *found->second;
            }
        }
        throw InvalidOperationException("no loader " + id);
    }

    ManualAdRuntime ads;
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> records;
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    std::shared_ptr<ScriptedClient> videos = std::make_shared<ScriptedClient>();
    std::shared_ptr<ScriptedClient> interstitials = std::make_shared<ScriptedClient>();
    std::shared_ptr<ScriptedClient> banners = std::make_shared<ScriptedClient>();
    std::shared_ptr<ScriptedPlatform> platform;
    std::shared_ptr<AdProvider> provider;
};

TEST_F(AdProviderTest, TheBuilderLaysOutFormatsInOrderAndGivesNoGroupToAFormatWithoutUnits) {
    ScriptedBuilder builder(loggers);
    builder.AddRewardedVideo(videos, UnitOptions({"video-0", "video-1"}));
    builder.AddInterstitial(interstitials, UnitOptions({"inter-0"}));
    // A format without unit ids is accepted here and only shows later, as a format that is not
    // registered.
    builder.AddBanner(banners, UnitOptions({}));
    provider = builder.Build();

    // Each entry is format, segment and id; the segment starts again at 0 with each format.
    EXPECT_THAT(builder.platformUnits,
                ElementsAre("RewardedVideo/0/video-0", "RewardedVideo/1/video-1", "Interstitial/0/inter-0"));
    std::vector<std::string> tags;
    for (const auto& unit : provider->AdUnits()) {
        tags.push_back(unit->AdUnitName() + " " + unit->Tag());
    }
    // Segment 0 has the tag "Default" and segment 1 the tag "A".
    EXPECT_THAT(tags, ElementsAre("RewardedVideo Default", "RewardedVideo A", "Interstitial Default"));
    std::shared_ptr<IAdUnitGroup> group;
    ASSERT_TRUE(provider->TryGetAdUnitsByName("RewardedVideo", group));
    ASSERT_EQ(group->AdUnits().size(), 2u);
    EXPECT_EQ(group->AdUnits()[1]->AdUnitId(), "video-1");
    EXPECT_TRUE(provider->TryGetAdUnitsByName("Interstitial", group));
    EXPECT_FALSE(provider->TryGetAdUnitsByName("Banner", group));
    // The failed lookup also clears the group that the interstitial lookup had filled in.
    EXPECT_EQ(group, nullptr);
    AdUnavailableReason reason;
    EXPECT_FALSE(provider->CanPresent({}, "Banner", reason));
    EXPECT_EQ(reason, AdUnavailableReason::NotRegistered);
    EXPECT_EQ(Unit("video-0")->Flags(), AdUnitFlags::Fullscreen | AdUnitFlags::Rewarded);
    // A builder can be used for one Build only.
    EXPECT_THROW(builder.Build(), InvalidOperationException);
}

TEST_F(AdProviderTest, TheBuilderRefusesWhatCannotMakeAProvider) {
    struct Case {
        const char* name;
        std::function<void(ScriptedBuilder&)> step;
        const char* parameter;
    };
    const Case cases[] = {
        {"a format twice", [&](ScriptedBuilder& b) { b.AddInterstitial(interstitials, UnitOptions({"inter-1"})); },
         "adUnitName"},
        {"a segment without key", [](ScriptedBuilder& b) { b.AddSegment("", "3"); }, "key"},
        {"a segment without value", [](ScriptedBuilder& b) { b.AddSegment("DiffGroup", ""); }, "value"},
        {"a segment twice",
         [](ScriptedBuilder& b) {
             b.AddSegment("DiffGroup", "3");
             b.AddSegment("DiffGroup", "4");
         },
         "key"},
        {"an ad unit id of two units", [&](ScriptedBuilder& b) { b.Build(); }, "adUnits"},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh builder in which "inter-0" belongs to two formats. Adding it
        // raises nothing, because ids are compared only in Build; so the first four cases fail in
        // their own step and the last one on the shared id.
        ScriptedBuilder builder(loggers);
        builder.AddInterstitial(interstitials, UnitOptions({"inter-0"}));
        builder.AddRewardedVideo(videos, UnitOptions({"video-0", "inter-0"}));
        try {
            c.step(builder);
            ADD_FAILURE() << c.name << ": nothing raised";
        } catch (const ArgumentException& error) {
            // The parameter's name tells the refusals apart, as they raise the same kind of
            // exception.
            EXPECT_EQ(error.ParamName(), c.parameter) << c.name;
        }
    }
    ScriptedBuilder builder(loggers);
    EXPECT_THROW(builder.AddPlugin(nullptr), ArgumentNullException);
    EXPECT_THROW(builder.WithKeyValueStorage(nullptr), ArgumentNullException);
    EXPECT_THROW(ScriptedBuilder(loggers, ""), ArgumentException);
}

TEST_F(AdProviderTest, InitializationStartsThePlatformThenTheUnitsThenTellsThePluginsOnce) {
    Make();
    EXPECT_EQ(Loader("video-0").initializeCalls, 0) << "nothing loads before the provider is initialized";
    EXPECT_TRUE(provider->InitializeAsync({}).IsCompletedSuccessfully());
    EXPECT_TRUE(provider->IsInitialized());
    for (const char* id : {"video-0", "video-1", "inter-0", "banner-0"}) {
        EXPECT_EQ(Loader(id).initializeCalls, 1) << id;
    }
    EXPECT_EQ(plugin->Count("OnInitialized"), 1);
    // The provider's engine object is found by the provider's name.
    EXPECT_EQ(Engine::GameObject::Find("TestProvider") != nullptr, true) << "the listener object";
    try {
        // The second call raises at once instead of returning a failed task, and the platform is
        // not started again.
        provider->InitializeAsync({});
        ADD_FAILURE() << "a second initialization";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "InitializeAsync has been called");
    }
    EXPECT_EQ(platform->initializeCalls, 1);
}

TEST_F(AdProviderTest, AFailedPlatformLeavesEveryUnitNotInitializedAndIsLogged) {
    Make([](ScriptedBuilder& builder) { builder.platform->fail = true; });
    // A platform failure does not fail the task. Callers learn of it from IsInitialized, from the
    // reason of a refusal and from the log.
    EXPECT_TRUE(provider->InitializeAsync({}).IsCompletedSuccessfully());
    EXPECT_FALSE(provider->IsInitialized());
    // With an ad held, a missing ad cannot be the reason for the refusal below.
    Loader("video-0").Hold(0.01);
    AdUnavailableReason reason;
    EXPECT_FALSE(provider->CanPresent({}, "RewardedVideo", reason));
    EXPECT_EQ(reason, AdUnavailableReason::NotInitialized);
    EXPECT_EQ(Loader("video-0").initializeCalls, 0);
    EXPECT_EQ(plugin->Count("OnInitialized"), 0);
    EXPECT_EQ(EntriesWithId(*records, 10012).size(), 1u);
}

TEST_F(AdProviderTest, AUnitAnswersWhyItCannotPresentInTheCheckOrder) {
    Ready();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        AdPlacement placement;
        AdUnavailableReason reason;
    };
    const auto unit = Unit("video-0");
    const auto banner = Unit("banner-0");
    // The cases build on each other and must keep this order: the ad, the caps and the running
    // presentation of one case are still there in the next. Unknown as the reason stands for a
    // unit that can present.
    const Case cases[] = {
        {"nothing loaded", [] {}, AdPlacement("LevelEnd"), AdUnavailableReason::NotLoaded},
        {"loaded", [&] { Loader("video-0").Hold(0.01); }, AdPlacement("LevelEnd"), AdUnavailableReason::Unknown},
        {"a capped placement", [&] { videos->capped = {"LevelEnd"}; }, AdPlacement("LevelEnd"),
         AdUnavailableReason::PlacementCapped},
        {"the default placement is capped for an empty one", [&] { videos->capped = {"VideoDefault"}; },
         AdPlacement(""), AdUnavailableReason::PlacementCapped},
        {"the provider busy for a full-screen unit",
         [&] {
             // The caps must go first, or Present itself would be refused. It also takes the ad
             // out of the loader, so this unit is then busy, unloaded and presenting all at once;
             // the answer shows that the busy check comes before the other two.
             videos->capped.clear();
             unit->Present("LevelEnd", nullptr, std::nullopt, {});
         },
         AdPlacement("LevelEnd"), AdUnavailableReason::AdProviderBusy},
        {"a disabled unit comes first", [&] { unit->SetEnabled(false); }, AdPlacement("LevelEnd"),
         AdUnavailableReason::Disabled},
    };
    for (const Case& c : cases) {
        c.arrange();
        AdUnavailableReason reason;
        EXPECT_EQ(unit->CanPresent(c.placement, reason), c.reason == AdUnavailableReason::Unknown) << c.name;
        EXPECT_EQ(reason, c.reason) << c.name;
    }
    // A banner while a full-screen ad runs: only a placement asking for full screen is refused.
    banners->loaders["banner-0"]->Hold(0.001);
    AdUnavailableReason reason;
    EXPECT_TRUE(banner->CanPresent(AdPlacement("Lobby"), reason));
    EXPECT_FALSE(banner->CanPresent(AdPlacement("Lobby", true), reason));
    EXPECT_EQ(reason, AdUnavailableReason::AdProviderBusy);
    // A running presentation of its own.
    banner->Present("Lobby", nullptr, std::nullopt, {});
    // Present took the ad held before, so without a new one the refusal could be put down to
    // nothing being loaded.
    banners->loaders["banner-0"]->Hold(0.001);
    EXPECT_FALSE(banner->CanPresent(AdPlacement("Lobby"), reason));
    EXPECT_EQ(reason, AdUnavailableReason::AlreadyPresented);
    provider->Dispose();
    // Asking a disposed unit is allowed and gives a reason, while SetEnabled on one raises.
    EXPECT_FALSE(banner->CanPresent(AdPlacement("Lobby"), reason));
    EXPECT_EQ(reason, AdUnavailableReason::Disposed);
}

TEST_F(AdProviderTest, TheHighestValueUnitIsPresentedAndEqualValuesKeepTheLowerSegment) {
    Ready();
    struct Case {
        const char* name;
        std::optional<double> segment0;
        std::optional<double> segment1;
        const char* presented;
    };
    // Equal values stay with segment 0, so a later unit must be worth strictly more to win. The
    // last case shows that a value of 0 still beats having no candidate.
    const Case cases[] = {
        {"equal revenue", 0.02, 0.02, "video-0"},
        {"the later segment is worth more", 0.01, 0.03, "video-1"},
        {"a revenue of 0 when it is the only one", 0.0, std::nullopt, "video-0"},
    };
    for (const Case& c : cases) {
        if (c.segment0) {
            Loader("video-0").Hold(*c.segment0);
        }
        if (c.segment1) {
            Loader("video-1").Hold(*c.segment1);
        }
        AdUnavailableReason reason;
        std::shared_ptr<IAdUnitInfo> winner;
        ASSERT_TRUE(provider->CanPresent("LevelEnd", "RewardedVideo", reason, winner)) << c.name;
        EXPECT_EQ(winner->AdUnitId(), c.presented) << c.name;
        const auto result = provider->Present("LevelEnd", "RewardedVideo", std::nullopt, {});
        EXPECT_EQ(result->AdUnit()->AdUnitId(), c.presented) << c.name;
        // Frees the unit and the provider's busy mark; otherwise the next case would be refused.
        result->Dismiss();
        EXPECT_EQ(Unit(c.presented)->PresentResult(), nullptr) << c.name << ": the unit is free again";
        // The unit that lost still holds its ad, which would compete in the next case or hide the
        // NotLoaded answer after the loop.
        Loader("video-0").held.reset();
        Loader("video-1").held.reset();
    }
    // Without a winner the reason of the last unit asked.
    try {
        provider->Present("LevelEnd", "RewardedVideo", std::nullopt, {});
        ADD_FAILURE() << "nothing loaded";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Ad unit RewardedVideo cannot be presented: NotLoaded.");
    }
    // An empty format is an error of the argument, not a format that is not registered.
    EXPECT_THROW(provider->Present("LevelEnd", "", std::nullopt, {}), ArgumentException);
}

TEST_F(AdProviderTest, CanPresentStopsAtTheFirstPresentableUnitWhilePresentTakesTheMostValuable) {
    Ready();
    Loader("video-0").Hold(0.01);
    Loader("video-1").Hold(0.05);
    videos->capped.clear();
    AdUnavailableReason reason;
    // This overload only says that some unit can present. The choice shows in Present, which
    // prefers the 0.05 of video-1 to the 0.01 of the lower segment.
    EXPECT_TRUE(provider->CanPresent("LevelEnd", "RewardedVideo", reason));
    EXPECT_EQ(provider->Present("LevelEnd", "RewardedVideo", "funnel-1", {})->AdUnit()->AdUnitId(), "video-1");
}

TEST_F(AdProviderTest, AUnitShownInPlaceOfAFullScreenUnitIsFullScreenAtTheDefaultPosition) {
    Ready();
    // The ad is kept because the loader gives it up on Present, and the placement it was shown
    // with is read from it.
    const auto shown = Loader("banner-0").Hold(0.02);
    // The full-screen video as the original unit makes the banner count as full screen: the asked
    // position TopLeft is replaced by the default one, while the placement id is kept.
    const auto result =
        Unit("banner-0")->Present(AdPlacement("LevelEnd", AdViewPosition::TopLeft), Unit("video-0"), std::nullopt, {});
    ASSERT_EQ(shown->placements.size(), 1u);
    EXPECT_EQ(shown->placements[0].Position(), AdViewPosition::Default);
    EXPECT_EQ(shown->placements[0].Id(), "LevelEnd");
    EXPECT_TRUE(result->IsOverride());
    AdUnavailableReason reason;
    // With an ad ready, the interstitial can only be refused for the busy mark, which a banner
    // presented for itself does not set.
    Loader("inter-0").Hold(0.01);
    EXPECT_FALSE(provider->CanPresent("LevelEnd", "Interstitial", reason));
    EXPECT_EQ(reason, AdUnavailableReason::AdProviderBusy) << "the busy mark is taken";
    EXPECT_EQ(result->Funnel().size(), 32u) << "a new funnel";

    // A banner of its own: its default position, not full screen.
    Loader("banner-0").Hold(0.02);
    // Ends the override first, as a unit with a running presentation cannot present again.
    result->Dismiss();
    Unit("banner-0")->Present(AdPlacement(""), nullptr, std::nullopt, {});
    // A presentation takes the ad out of the loader, so one ad is not shown twice.
    EXPECT_EQ(Loader("banner-0").held, nullptr);
}

TEST_F(AdProviderTest, APresentationThatCannotStartLeavesTheProviderFreeAndTheUnitIdle) {
    Ready();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        const char* error;
        bool reloads;
    };
    const auto unit = Unit("video-0");
    // Present repeats the checks itself and raises when one fails, so an earlier yes from
    // CanPresent is no guarantee.
    const Case cases[] = {
        {"the ad vanished between the check and the call", [] {}, "Ad is not loaded.", false},
        {"the SDK refused to show", [&] { Loader("video-0").Hold(0.01)->raise = true; },
         "The SDK refused to show the ad", false},
        {"a capped placement",
         [&] {
             Loader("video-0").Hold(0.01);
             videos->capped = {"LevelEnd"};
         },
         "RewardedVideo for placement LevelEnd is capped", false},
    };
    for (const Case& c : cases) {
        c.arrange();
        try {
            unit->Present("LevelEnd", nullptr, std::nullopt, {});
            ADD_FAILURE() << c.name;
        } catch (const Exception& error) {
            EXPECT_STREQ(error.what(), c.error) << c.name;
        }
        videos->capped.clear();
        Loader("video-0").held.reset();
        // The interstitial is another full-screen unit with an ad ready, so it answers yes only if
        // the failed attempt gave the busy mark back.
        Loader("inter-0").Hold(0.01);
        AdUnavailableReason reason;
        EXPECT_TRUE(Unit("inter-0")->CanPresent("Other", reason)) << c.name << ": not busy";
        EXPECT_EQ(unit->PresentResult(), nullptr) << c.name;
    }

    // An expired ad: a failed result at once, the unit idle, the busy mark free, a new load started.
    Loader("video-0").Hold(0.01)->expired = true;
    // Taken just before the call, because the initialization may already have loaded.
    const std::int32_t loads = Loader("video-0").loadCalls;
    // Unlike the cases above, an expired ad does not raise: the caller gets a result that is
    // already completed and faulted.
    const auto result = unit->Present("LevelEnd", nullptr, std::nullopt, {});
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_TRUE(result->IsFaulted());
    EXPECT_EQ(unit->PresentResult(), nullptr);
    EXPECT_EQ(Loader("video-0").loadCalls, loads + 1);
    AdUnavailableReason reason;
    EXPECT_TRUE(Unit("inter-0")->CanPresent("Other", reason));
    EXPECT_EQ(plugin->Count("OnAdExpired"), 1);
}

TEST_F(AdProviderTest, ADismissalAFailureOrAnyOtherCompletionFreesTheUnitAndLoadsAgain) {
    Ready();
    enum class End { Dismissed, Failed, TimedOut };
    // The three endings use the same unit one after the other, so each round also proves that the
    // one before left it free. The plugin's counts at the end add up over the rounds.
    for (const End end : {End::Dismissed, End::Failed, End::TimedOut}) {
        const char* name = end == End::Dismissed ? "dismissed" : end == End::Failed ? "failed" : "timed out";
        const auto ad = Loader("inter-0").Hold(0.002);
        const auto result = Unit("inter-0")->Present("LevelEnd", nullptr, std::nullopt, {});
        result->OnAdPresentStarted(ad->Ad());
        // Read after Present, so that only loads caused by the ending are counted.
        const std::int32_t loads = Loader("inter-0").loadCalls;
        if (end == End::Dismissed) {
            result->OnAdDismissed(ad->Ad());
        } else if (end == End::Failed) {
            result->OnAdPresentFailed(ad->Ad(),
                                      std::make_shared<AdError>(-1, "display failed", AdErrorCategories::Unknown));
        }
        // A dismissal or a failure loads again at its own event, before the result completes. The
        // timed-out round has had no such event and loads only with the completion below.
        EXPECT_EQ(Loader("inter-0").loadCalls, end == End::TimedOut ? loads : loads + 1) << name;
        // The completion: the watchdog's, or the result's own dismissal.
        result->Dismiss();
        EXPECT_TRUE(result->IsCompleted()) << name;
        EXPECT_EQ(Unit("inter-0")->PresentResult(), nullptr) << name;
        // Only a lower bound: the completion may load once more after the event has done so.
        EXPECT_GT(Loader("inter-0").loadCalls, loads) << name << ": loads again";
        Loader("inter-0").Hold(0.002);
        AdUnavailableReason reason;
        EXPECT_TRUE(Unit("inter-0")->CanPresent("LevelEnd", reason)) << name << ": free, not busy";
        Loader("inter-0").held.reset();
    }
    // One completion per round, even where a dismissal or failure event came before it.
    EXPECT_EQ(plugin->Count("OnAdPresentCompleted"), 3);
    EXPECT_EQ(plugin->Count("OnAdDismissed"), 1);
    EXPECT_EQ(plugin->Count("OnAdPresentFailed"), 1);
}

TEST_F(AdProviderTest, DismissingAnUnknownFormatOrNothingShownDoesNothingAndAClosedViewDismissesTheAd) {
    Ready();
    // MRec has no units here and the banner shows nothing; both calls must return without raising.
    provider->Dismiss("MRec");
    provider->Dismiss("Banner");
    const auto ad = Loader("banner-0").Hold(0.002);
    // The view has to be on the ad before Present, so that the presentation can follow its
    // closing.
    ad->view = std::make_shared<DismissibleView>();
    const auto result = provider->Present("Lobby", "Banner", std::nullopt, {});
    ad->view->Close();
    EXPECT_EQ(ad->dismissCalls, 1);
    provider->Dismiss("Banner");
    EXPECT_EQ(ad->dismissCalls, 1) << "the ad was already taken away";

    // Disabling a unit whose ad is shown dismisses it too.
    const auto second = Loader("banner-0").Hold(0.002);
    // The first result must end, or the unit would refuse the second ad as already presented.
    result->OnAdDismissed(ad->Ad());
    provider->Present("Lobby", "Banner", std::nullopt, {});
    Unit("banner-0")->SetEnabled(false);
    EXPECT_EQ(second->dismissCalls, 1);
}

TEST_F(AdProviderTest, APaidImpressionIsRecordedAndStoredUnderTheUnitsMetricsKeyAndABadRevenueCountsAsZero) {
    auto storage = std::make_shared<DictionaryKeyValueStorage>();
    AdMetrics stored;
    // Two requests give a stored count that differs from the 0 of fresh metrics, so the check
    // shows that the text was really read.
    stored.RecordAdRequest();
    stored.RecordAdRequest();
    // The key is made of provider, format, tag and "Metrics", so the two video segments store
    // apart from each other.
    storage->SetValue("TestProvider:RewardedVideo:Default:Metrics", stored.SerializeToCsv());
    storage->SetValue("TestProvider:RewardedVideo:A:Metrics", "not metrics");
    Ready([&](ScriptedBuilder& builder) { builder.WithKeyValueStorage(storage); });
    EXPECT_EQ(Unit("video-0")->Metrics().AdRequests(), 2) << "read at initialization";
    EXPECT_EQ(Unit("video-1")->Metrics().AdRequests(), 0) << "a text that does not read is ignored";

    struct Case {
        double revenue;
        double recorded;
    };
    // A negative revenue and one that is not a number are both recorded as 0, with a warning.
    const Case cases[] = {{0.0125, 0.0125}, {-1, 0}, {std::numeric_limits<double>::quiet_NaN(), 0}};
    const auto unit = Unit("inter-0");
    for (const Case& c : cases) {
        const auto ad = Loader("inter-0").Hold(c.revenue);
        const auto result = unit->Present("LevelEnd", nullptr, std::nullopt, {});
        result->OnAdPresentStarted(ad->Ad());
        // Drops the entries of the presentation, so the counts below belong to this payment alone.
        records->Clear();
        // The lifetime value grows over the rounds, so each case checks the difference.
        const double before = unit->UnitMetrics().LifetimeValue();
        result->OnAdPaid(ad->Ad());
        EXPECT_DOUBLE_EQ(unit->UnitMetrics().LifetimeValue() - before, c.recorded) << c.revenue;
        EXPECT_EQ(EntriesWithId(*records, 10001).size(), 0u) << c.revenue << ": nothing failed on the way";
        const auto warnings = EntriesWithId(*records, 10000);
        // The comparison picks the expected number of warnings: -1 differs from 0, and NaN equals
        // nothing, so both expect one, while 0.0125 expects none.
        EXPECT_EQ(std::count_if(warnings.begin(), warnings.end(),
                                [](const auto& e) { return e.Level == Logging::LogLevel::Warning; }),
                  c.revenue == c.recorded ? 0 : 1);
        result->Dismiss();
    }
    // A payment with a bad revenue is still an impression, so all three count.
    EXPECT_EQ(unit->UnitMetrics().Impressions(), 3);
    EXPECT_EQ(plugin->Count("OnAdPaid"), 3);
    std::string text;
    // Nothing was stored for this unit at the start; the payments wrote the text, and reading it
    // back gives the same count.
    ASSERT_TRUE(storage->TryGetValue("TestProvider:Interstitial:Default:Metrics", text));
    AdMetrics read;
    read.DeserializeFromCsv(text);
    EXPECT_EQ(read.Impressions(), 3);
}

TEST_F(AdProviderTest, WithoutStorageTheUnitsNeitherReadNorStoreMetrics) {
    Ready();
    const auto ad = Loader("inter-0").Hold(0.01);
    const auto result = Unit("inter-0")->Present("LevelEnd", nullptr, std::nullopt, {});
    // The payment counts in memory although there is no storage and no start was reported.
    result->OnAdPaid(ad->Ad());
    EXPECT_EQ(Unit("inter-0")->UnitMetrics().Impressions(), 1);
    EXPECT_EQ(Unit("inter-0")->MetricsKey(), "TestProvider:Interstitial:Default:Metrics");
}

TEST_F(AdProviderTest, TheApplicationsPauseReachesOnlyRunningFullScreenPresentations) {
    Ready();
    const auto ad = Loader("video-0").Hold(0.01);
    const auto result = Unit("video-0")->Present("LevelEnd", nullptr, std::nullopt, {});
    result->OnAdPresentStarted(ad->Ad());
    // The banner may start while the video runs, so two presentations are open when the pause
    // comes.
    const auto banner = Loader("banner-0").Hold(0.001);
    const auto shown = Unit("banner-0")->Present("Lobby", nullptr, std::nullopt, {});
    shown->OnAdPresentStarted(banner->Ad());
    // Goes through the engine's runtime and not through the results, so it covers the whole way
    // from the application to a presentation's event log.
    runtime->SetPause(true);
    runtime->SetPause(false);
    EXPECT_EQ(AdExtensions::ToCsv(result->EventLog()).find("OnApplicationPause") != std::string::npos, true)
        << AdExtensions::ToCsv(result->EventLog());
    EXPECT_EQ(AdExtensions::ToCsv(shown->EventLog()).find("OnApplicationPause"), std::string::npos);
}

TEST_F(AdProviderTest, AUnitReadsAsItsFormatTagIdAndLoadedValue) {
    Ready();
    EXPECT_EQ(Unit("video-1")->ToString(), "RewardedVideo A (video-1)");
    // The value is chosen to show both the thousands separator and the two decimals: 1234.5 reads
    // as 1,234.50.
    Loader("video-1").Hold(1234.5);
    EXPECT_EQ(Unit("video-1")->ToString(), "RewardedVideo A (video-1) LoadState=Initial Value=USD 1,234.50");
}

TEST_F(AdProviderTest, DisposalDestroysTheListenerAndDisposesUnitsAndPlatform) {
    Ready();
    provider->Dispose();
    // The lookup waits for a frame, so a destruction that takes effect at the frame's end is done
    // by then.
    Frame();
    EXPECT_EQ(Engine::GameObject::Find("TestProvider"), nullptr);
    EXPECT_EQ(platform->disposeCalls, 1);
    // The unit can still be found after the disposal, but changing it raises.
    EXPECT_THROW(Unit("video-0")->SetEnabled(false), ObjectDisposedException);
    EXPECT_THROW(provider->InitializeAsync({}), ObjectDisposedException);
    // The fixture's destructor depends on this: it disposes the provider again after tests such as
    // this one.
    provider->Dispose();
    EXPECT_EQ(platform->disposeCalls, 1);
}

} // namespace
} // namespace Corvella::Ads::Testing
