// The mediation adapter over the scripted SDK stand-in: the error mapping, the platform's initialization and
// custom data, the full-screen loaders and presentations (pre-bid once, retry limits, events of other units,
// rewards) and the banners (first presentation, refresh while shown, retry limit).

#include "ads/core/AdsCoreSupport.h"
#include "framework/core/AsyncTestSupport.h"

#include "ads/core/AdException.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdPresentResult.h"
#include "ads/mediation/MediationAdInfo.h"
#include "ads/mediation/MediationAdPresentResult.h"
#include "ads/mediation/MediationExtensions.h"
#include "ads/mediation/MediationProviderBuilder.h"
#include "ads/runtime/AdProvider.h"
#include "ads/runtime/AdUnitImpl.h"
#include "ads/runtime/QueueingAdLoader.h"
#include "framework/app/UpdateDispatcher.h"
#include "framework/core/CancellationToken.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/ads/MediationSdk.h"
#include "platform/ads/PrebidSdk.h"
#include "platform/engine/EngineTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <any>

namespace Corvella::Ads::Testing {
namespace {

using Engine::MediationSdk;
using Engine::SdkErrorRecord;

Engine::HouseInventory SmallInventory() {
    Engine::HouseInventory inventory;
    for (const auto format :
         {Engine::SdkAdFormat::Interstitial, Engine::SdkAdFormat::Rewarded, Engine::SdkAdFormat::Banner}) {
        Engine::HouseCreative creative;
        creative.Title = "Golden Wheat";
        // The format's number goes into the placement and from there into the creative id, so the
        // three creatives never share either text.
        creative.NetworkPlacement = "house-" + std::to_string(static_cast<int>(format));
        creative.CreativeId = creative.NetworkPlacement + "-creative";
        creative.Revenue = 0.02;
        creative.Length = std::chrono::seconds(5);
        creative.Refresh = std::chrono::seconds(30);
        inventory.Add(format, creative);
    }
    return inventory;
}

// Checks two mappings that don't follow from each other: the category comes from the code alone,
// the exception type from the whole record. Code -5213 shows the split, with category Unknown but
// an AdExpiredException of its own.
TEST(MediationErrorsTest, CodesMapToCategoriesAndExceptions) {
    struct Case {
        std::int32_t Code;
        std::string NetworkMessage;
        AdErrorCategories Category;
        std::string Exception;
    };
    // The four rows of -4205 differ in the network message alone. "the ad not ready yet" and "ad
    // is not ready" give an AdNotReadyException, while another text or an empty one falls back to
    // MediationException; the category stays Unknown throughout.
    const Case cases[] = {
        {204, "", AdErrorCategories::NoFill, "MediationException"},
        {-1000, "", AdErrorCategories::NetworkError, "MediationException"},
        {-1001, "", AdErrorCategories::NetworkError, "MediationException"},
        {-1009, "", AdErrorCategories::NetworkError, "MediationException"},
        {-23, "", AdErrorCategories::AdProviderBusy, "AdProviderBusyException"},
        {-24, "", AdErrorCategories::AdNotReady, "AdNotReadyException"},
        {-5603, "", AdErrorCategories::SetupError, "MediationException"},
        {-5213, "", AdErrorCategories::Unknown, "AdExpiredException"},
        {-4205, "the ad not ready yet", AdErrorCategories::Unknown, "AdNotReadyException"},
        {-4205, "ad is not ready", AdErrorCategories::Unknown, "AdNotReadyException"},
        {-4205, "renderer crashed", AdErrorCategories::Unknown, "MediationException"},
        {-4205, "", AdErrorCategories::Unknown, "MediationException"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.Code) + " " + c.NetworkMessage);
        const SdkErrorRecord record{c.Code, "failed", c.NetworkMessage};
        EXPECT_EQ(MediationAdError::GetCategory(c.Code), c.Category);
        // The handler that catches the exception tells its type. MediationException stands last
        // because handlers are tried from the top, and one for a base class would take its derived
        // types too. An exception of some further type leaves the try block and fails the test.
        try {
            std::rethrow_exception(MediationAdError::CreateException(record));
        } catch (const AdProviderBusyException&) {
            EXPECT_EQ(c.Exception, "AdProviderBusyException");
        } catch (const AdNotReadyException&) {
            EXPECT_EQ(c.Exception, "AdNotReadyException");
        } catch (const AdExpiredException&) {
            EXPECT_EQ(c.Exception, "AdExpiredException");
        } catch (const MediationException& error) {
            EXPECT_EQ(c.Exception, "MediationException");
            // The general exception must carry the SDK's code on, since its type alone doesn't
            // tell 204 from -1009.
            EXPECT_EQ(error.ErrorInfo().Code, c.Code);
        }
    }
    // The network's message is added in parentheses only when there is one; an empty one must not
    // leave "No fill ()".
    EXPECT_EQ(MediationAdError::GetMessage({204, "No fill", ""}), "No fill");
    EXPECT_EQ(MediationAdError::GetMessage({204, "No fill", "empty"}), "No fill (empty)");
}

TEST(MediationExtensionsTest, PositionsAdIdsAndCachedRevenue) {
    EXPECT_EQ(MediationExtensions::ToMaxPosition(AdViewPosition::Default), 3);
    EXPECT_EQ(MediationExtensions::ToMaxPosition(AdViewPosition::TopLeft), 0);
    EXPECT_EQ(MediationExtensions::ToMaxPosition(AdViewPosition::BottomCenter), 7);
    // A value cast in from the integer 10 must land on 3, the same answer as Default, and not be
    // passed on to the SDK.
    EXPECT_EQ(MediationExtensions::ToMaxPosition(static_cast<AdViewPosition>(10)), 3);

    Engine::SdkAdRecord record;
    record.AdUnitIdentifier = "video-0";
    record.NetworkPlacement = "p";
    record.CreativeIdentifier = "c";
    record.Latency = std::chrono::milliseconds(140);
    record.Revenue = 0.01;
    // The id joins placement, creative and latency in milliseconds without separators: "p" + "c" +
    // "140". Revenue has no part in it, which the next check relies on.
    EXPECT_EQ(MediationExtensions::GetAdId(record), "pc140");

    const auto unit = FakeAdUnit::RewardedVideo("video-0");
    const auto cached = MediationExtensions::GetOrCreateAdInfo(*unit, record, nullptr);
    // Only the revenue changes, so the record still stands for the ad with id "pc140". The second
    // call must therefore hand back the same object, compared by pointer, with its revenue moved
    // from 0.01 to 0.05.
    record.Revenue = 0.05;
    const auto again = MediationExtensions::GetOrCreateAdInfo(*unit, record, cached);
    EXPECT_EQ(again, cached);
    EXPECT_DOUBLE_EQ(again->Revenue(), 0.05);
    ASSERT_TRUE(cached->ExtraData().has_value());
    EXPECT_EQ(cached->ExtraData()->size(), 3u);

    // The rest of the record still fits the cached ad; the foreign unit id alone must make the
    // call throw, so one unit never takes over another's ad.
    record.AdUnitIdentifier = "video-9";
    EXPECT_THROW(MediationExtensions::GetOrCreateAdInfo(*unit, record, cached), InvalidOperationException);
}

// A provider of the game's formats over the SDK stand-in, on the engine's frames.
class MediationAdapterTest : public Engine::Testing::EngineTest {
protected:
    // Prepares the logger and the SDK but builds no provider. A test can thus script answers or
    // failures on the SDK first and then call Make, which starts the initialization at once.
    MediationAdapterTest() {
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        records = recorder;
        // The test's thread is the engine's main thread.
        SyncContextUtility::Initialize();
        sdk = std::make_unique<MediationSdk>(SmallInventory());
    }
    // The provider is disposed while the dispatcher it was built with still works, and the
    // dispatcher gets one more Update after its own disposal. The check covers a test that ends
    // before it has a provider.
    ~MediationAdapterTest() override {
        if (provider) {
            provider->Dispose();
        }
        updates->Dispose();
        updates->Update();
    }

    // What a test may vary. The defaults give one rewarded video unit, so banner tests clear
    // Videos first. The position of an id in its list matters: the first is the default unit, the
    // later ones are segmented and get the retry limit.
    struct Setup {
        std::vector<std::string> Videos = {"video-0"};
        std::vector<std::string> Interstitials;
        std::vector<std::string> Banners;
        std::string VideoSlot;
        std::string BannerSlot;
        std::optional<std::string> ApsAppId;
        bool Segments = false;
    };

    // Builds and starts a provider from a default Setup that the callback may edit; a format with
    // an empty id list is not added. On return the start is still under way, so a test has to Step
    // before it looks at the units. Another call replaces platform, provider and started but keeps
    // the plugin with the calls it has recorded.
    void Make(const std::function<void(Setup&)>& configure = {}) {
        Setup setup;
        if (configure) {
            configure(setup);
        }
        MediationPlatform::Services services;
        // The services take plain pointers. A test that wants another SDK must dispose the old
        // provider, replace the SDK and then call Make, in that order, or the provider would go on
        // using a destroyed object.
        services.Sdk = sdk.get();
        services.Prebid = prebid.get();
        services.Runtime = ads.Runtime();
        services.Queues = {};
        MediationProviderBuilder builder(loggers, nullptr, updates, services);
        builder.AddPlugin(plugin);
        if (setup.Segments) {
            builder.AddSegment("DiffGroup", "3");
        }
        if (setup.ApsAppId) {
            builder.WithApsAppId(*setup.ApsAppId);
        }
        if (!setup.Videos.empty()) {
            auto options = std::make_shared<MediationRewardedVideoOptions>();
            options->SetAdUnitIds(setup.Videos);
            options->ApsSlotId = setup.VideoSlot;
            builder.AddRewardedVideo(options);
        }
        if (!setup.Interstitials.empty()) {
            auto options = std::make_shared<MediationInterstitialOptions>();
            options->SetAdUnitIds(setup.Interstitials);
            builder.AddInterstitial(options);
        }
        if (!setup.Banners.empty()) {
            auto options = std::make_shared<MediationBannerOptions>();
            options->SetAdUnitIds(setup.Banners);
            options->ApsSlotId = setup.BannerSlot;
            options->SetDefaultPlacement("BannerBottom");
            options->SetDefaultPosition(AdViewPosition::BottomCenter);
            // The banner tests never call Present: this flag brings the first banner on screen,
            // and LoadWhenDismissed starts the load that follows a Dismiss.
            options->PresentWhenLoaded = true;
            options->LoadWhenDismissed = true;
            bannerOptions = options;
            builder.AddBanner(options);
        }
        platform = builder.Platform();
        provider = builder.Build();
        started = provider->InitializeAsync({});
    }
    // Runs frames of 0.1 seconds, each followed by the dispatcher's update. The ads' clock stands
    // still here, so retry delays and other waits on it don't end however many frames pass; use
    // Seconds for those.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            Frame(0.1f);
            updates->Update();
        }
    }
    // Frames and the ads' clock, a second at a time.
    void Seconds(int seconds) {
        // Ten frames of 0.1 seconds follow each 1000 ms step, so engine time and ads' time advance
        // together. One large jump of the clock would leave no frames in between for the SDK to
        // answer a retry before the next wait is due.
        for (int i = 0; i < seconds; ++i) {
            ads.Advance(std::chrono::milliseconds(1000));
            Step(10);
        }
    }
    // Finds a unit by id in the current provider, so it needs a Make first. An unknown id gives
    // null, which the tests that use the result directly don't expect.
    std::shared_ptr<AdUnitImpl> Unit(const std::string& id) const {
        for (const auto& unit : provider->Units()) {
            if (unit->AdUnitId() == id) {
                return unit;
            }
        }
        return nullptr;
    }
    // Keeps the order in which the plugin was told, so positions in the result can be compared to
    // check which event came first.
    std::vector<std::string> OperationsOf(const std::string& prefix) const {
        std::vector<std::string> out;
        for (const auto& operation : plugin->Operations()) {
            if (operation.starts_with(prefix)) {
                out.push_back(operation);
            }
        }
        return out;
    }

    // Members are destroyed in reverse order, so the provider goes before the SDKs it points to,
    // and the ads' runtime, declared first, goes last. Keep the SDKs above the platform and the
    // provider.
    ManualAdRuntime ads;
    std::shared_ptr<Logging::LoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> records;
    std::shared_ptr<UpdateDispatcher> updates = std::make_shared<UpdateDispatcher>(clock);
    std::shared_ptr<RecordingPlugin> plugin = std::make_shared<RecordingPlugin>();
    std::unique_ptr<MediationSdk> sdk;
    std::unique_ptr<Engine::PrebidSdk> prebid = std::make_unique<Engine::PrebidSdk>();
    std::shared_ptr<MediationPlatform> platform;
    std::shared_ptr<MediationBannerOptions> bannerOptions;
    std::shared_ptr<AdProvider> provider;
    // The start of the latest Make. It is kept so that tests can look at whether and how the
    // initialization ended.
    Task<> started;
};

TEST_F(MediationAdapterTest, InitializesOnceAndAFailedStartLeavesTheUnitsNotInitialized) {
    Make();
    Step(2);
    ASSERT_TRUE(started.IsCompletedSuccessfully());
    EXPECT_EQ(sdk->InitializeCalls(), 1);
    EXPECT_THAT(sdk->InitializedAdUnits(), ::testing::ElementsAre("video-0"));
    EXPECT_TRUE(platform->InitializeAsync({}).IsCompletedSuccessfully()) << "the SDK is up: at once";
    EXPECT_EQ(sdk->InitializeCalls(), 1);

    // A second configuration report of the SDK completes nothing twice.
    {
        Corvella::Testing::CapturedErrors errors;
        sdk->Initialize({"video-0"});
        Step(2);
        EXPECT_THAT(errors.Messages(), ::testing::IsEmpty());
    }

    // The old provider has to go before the SDK is replaced, since its platform holds a plain
    // pointer to it.
    provider->Dispose();
    provider.reset();
    sdk = std::make_unique<MediationSdk>(SmallInventory());
    // Set before Make, because Make sends the initialization request itself.
    sdk->FailNextInitialization();
    Make();
    Step(2);
    // A failed start still has to end; the test leaves open how, and looks for the effect in the
    // unit's answer below.
    EXPECT_TRUE(started.IsCompleted());
    AdUnavailableReason reason{};
    EXPECT_FALSE(Unit("video-0")->CanPresent(AdPlacement("LevelEnd"), reason));
    EXPECT_EQ(reason, AdUnavailableReason::NotInitialized);
}

TEST(MediationPlatformTest, SegmentDataOfPairsAndFunnel) {
    MediationPlatform platform(Logging::NullLogger::Instance(), nullptr, nullptr, {});
    EXPECT_EQ(platform.GetSegmentData("abc"), "") << "no segments at all";
    // An empty list is not the same as no list: without one the funnel is dropped as well, with an
    // empty one the text is the funnel part alone.
    platform.Segments.emplace();
    EXPECT_EQ(platform.GetSegmentData("abc"), "funnel:abc");
    platform.Segments->push_back({"DiffGroup", "3"});
    platform.Segments->push_back({"AppVersion", "2.14.0"});
    // An empty funnel adds neither its part nor a trailing comma.
    EXPECT_EQ(platform.GetSegmentData(""), "DiffGroup:3,AppVersion:2.14.0");
    EXPECT_EQ(platform.GetSegmentData("f"), "DiffGroup:3,AppVersion:2.14.0,funnel:f");
}

TEST_F(MediationAdapterTest, ARewardedVideoWatchedToItsEndRewardsOnceAndOneClosedEarlyPaysNothing) {
    // Segments are switched on so that the custom data of the show call has a pair to check.
    Make([](Setup& s) { s.Segments = true; });
    Step(4);
    const auto unit = Unit("video-0");
    ASSERT_EQ(unit->LoadState(), AdLoadStates::Loaded);

    auto watched = unit->Present(AdPlacement("LevelEnd"), nullptr, std::nullopt, {});
    Step(2);
    ASSERT_TRUE(sdk->IsAdShowing());
    ASSERT_EQ(sdk->ShowCalls().size(), 1u);
    // Present was given no funnel, yet the part is there with a text this test doesn't know, so
    // only the start is compared.
    EXPECT_THAT(sdk->ShowCalls()[0].CustomData, ::testing::StartsWith("DiffGroup:3,funnel:"));
    EXPECT_TRUE(runtime->IsPaused()) << "the platform pauses the application under a full-screen ad";
    // Finishing and closing are separate steps: the video played to its end earns the reward,
    // closing ends the presentation. The second half of the test leaves this step out.
    ASSERT_TRUE(sdk->FinishAd());
    Step(2);
    ASSERT_TRUE(sdk->CloseAd());
    Step(2);
    EXPECT_TRUE(watched->IsCompleted());
    EXPECT_TRUE(watched->ShouldReward());
    EXPECT_EQ(plugin->Count("OnAdRewarded"), 1);
    const auto shown = OperationsOf("OnAd");
    const auto impression = std::find(shown.begin(), shown.end(), "OnAdImpressionRecorded");
    const auto paid = std::find(shown.begin(), shown.end(), "OnAdPaid");
    // Without these asserts a missing OnAdPaid would go unnoticed: its iterator would be the end
    // of the list, and the impression would still compare as earlier.
    ASSERT_NE(impression, shown.end());
    ASSERT_NE(paid, shown.end());
    EXPECT_LT(impression, paid) << "the impression is recorded before the payment";

    // The unit reloads after the dismissal (behind the format's cooldown).
    Seconds(11);
    ASSERT_EQ(unit->LoadState(), AdLoadStates::Loaded);
    // Drops the reward recorded for the first video, so the count of 0 at the end speaks of the
    // second one alone.
    plugin->Clear();
    auto early = unit->Present(AdPlacement("LevelEnd"), nullptr, std::nullopt, {});
    Step(2);
    ASSERT_TRUE(sdk->CloseAd());
    Step(2);
    // A video closed without its reward waits for a late reward before it completes.
    Seconds(5);
    EXPECT_TRUE(early->IsCompleted());
    EXPECT_FALSE(early->ShouldReward());
    EXPECT_EQ(plugin->Count("OnAdRewarded"), 0);
}

TEST_F(MediationAdapterTest, APresentationCancelledBeforeItsStartNeitherSubscribesNorShows) {
    Make();
    Step(4);
    const auto unit = Unit("video-0");
    ASSERT_EQ(unit->LoadState(), AdLoadStates::Loaded);
    // The ad is loaded at this point, so the cancelled token is the one thing left that can keep
    // it from showing.
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    auto result = unit->Present(AdPlacement("LevelEnd"), nullptr, std::nullopt, cancelled.Token());
    Step(2);
    EXPECT_TRUE(result->IsCompleted());
    EXPECT_TRUE(sdk->ShowCalls().empty());
    EXPECT_FALSE(sdk->IsAdShowing());
    if (const auto* mediation = dynamic_cast<const MediationAdPresentResult*>(result.get())) {
        // A handler left behind would still react to the SDK's events for later ads, so none may
        // be subscribed for a presentation that never began.
        EXPECT_EQ(mediation->HandlerCount(), 0u);
    }
}

TEST_F(MediationAdapterTest, PrebidOnceForTheDefaultUnitsFirstLoadOnly) {
    struct Case {
        std::string Name;
        std::optional<std::string> AppId;
        std::string Slot;
        bool PrebidFails;
        std::size_t Requests;
        const char* Extra;
    };
    // A pre-bid request needs both an app id and a slot; the last two rows each lack one and
    // expect none. In the error row the request still counts, and the ad is loaded all the same
    // with the error handed on as an extra parameter.
    const Case cases[] = {
        {"response", "app-id", "slot", false, 1, "amazon_ad_response"},
        {"error", "app-id", "slot", true, 1, "amazon_ad_error"},
        {"no pre-bid SDK", std::nullopt, "slot", false, 0, nullptr},
        {"no slot", "app-id", "", false, 0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case starts with fresh SDKs so that load counts and extra parameters begin empty.
        // The provider of the case before goes first, as it still points to the old ones.
        if (provider) {
            provider->Dispose();
        }
        sdk = std::make_unique<MediationSdk>(SmallInventory());
        prebid = std::make_unique<Engine::PrebidSdk>();
        if (c.PrebidFails) {
            prebid->FailNextRequest(-1, "no bid");
        }
        // The first answer fails, so the unit retries.
        sdk->SetNextAnswer("video-0", MediationSdk::Answer::Error(MediationSdk::NoFillCode));
        Make([&c](Setup& s) {
            s.Videos = {"video-0", "video-1"};
            s.VideoSlot = c.Slot;
            s.ApsAppId = c.AppId;
        });
        // Long enough for the scripted failure, the retry delay and the second load, which must
        // not ask for another bid.
        Seconds(30);
        EXPECT_EQ(platform->ApsAdRequests().size(), c.Requests) << "one request, never for segment 1";
        EXPECT_GE(sdk->LoadCalls("video-0"), 2) << "the retry is a plain load";
        if (c.Extra) {
            EXPECT_TRUE(sdk->LocalExtraParameter("video-0", c.Extra).has_value());
        }
        // The slot is set on options that both units share, so its absence here shows that the
        // choice is made by unit and not by slot.
        EXPECT_FALSE(sdk->LocalExtraParameter("video-1", "amazon_ad_response").has_value());
    }
}

TEST_F(MediationAdapterTest, ASegmentedUnitStopsAfterThreeFailuresWhileTheDefaultUnitRetries) {
    // Five failures take the default unit past the limit of three that stops a segmented one. It
    // needs at least six loads: the five that fail and the one that fills.
    for (int i = 0; i < 5; ++i) {
        sdk->SetNextAnswer("video-0", MediationSdk::Answer::Error(MediationSdk::NoFillCode));
    }
    for (int i = 0; i < 3; ++i) {
        sdk->SetNextAnswer("video-2", MediationSdk::Answer::Error(MediationSdk::NoFillCode));
    }
    Make([](Setup& s) { s.Videos = {"video-0", "video-1", "video-2"}; });
    // The delays between the retries have to fit in here, five of them for video-0.
    Seconds(300);
    EXPECT_EQ(Unit("video-2")->LoadState(), AdLoadStates::RetryLimitReached);
    // Exactly three: after the limit the unit must not ask again, even though no further failure
    // is scripted and time goes on.
    EXPECT_EQ(sdk->LoadCalls("video-2"), 3);
    EXPECT_GE(sdk->LoadCalls("video-0"), 6);
    EXPECT_EQ(Unit("video-0")->LoadState(), AdLoadStates::Loaded);
}

TEST_F(MediationAdapterTest, AnotherUnitsAnswerLeavesThePendingRequestAndAnExpiredAdReloads) {
    // Holding the answers keeps the unit in Loading, so an event for another unit can arrive while
    // its request is pending.
    sdk->HoldAnswers(true);
    Make();
    Step(4);
    const auto unit = Unit("video-0");
    ASSERT_EQ(unit->LoadState(), AdLoadStates::Loading);
    // The event has the right format but names a unit this provider doesn't have. Taking it as the
    // answer would mark video-0 as loaded without an ad of its own.
    sdk->RaiseForUnit(Engine::SdkAdFormat::Rewarded, Engine::SdkEvent::Loaded, "video-7");
    Step(2);
    EXPECT_EQ(unit->LoadState(), AdLoadStates::Loading);
    sdk->HoldAnswers(false);
    // One held answer means one request: the foreign event has neither ended the pending load nor
    // started a second.
    EXPECT_EQ(sdk->ReleaseHeldAnswers(), 1);
    Step(2);
    ASSERT_EQ(unit->LoadState(), AdLoadStates::Loaded);

    sdk->ExpireAd("video-0");
    Seconds(2);
    EXPECT_EQ(plugin->Count("OnAdExpired"), 1);
    // Time for the reload after the expiry. The total of two loads is the first ad and its one
    // replacement.
    Seconds(12);
    EXPECT_EQ(unit->LoadState(), AdLoadStates::Loaded);
    EXPECT_EQ(sdk->LoadCalls("video-0"), 2);
}

// The request queue's worker takes a request off its queue on its own thread and hands it to the loader a
// moment later: a loader disposed in between must not take the load (nothing would answer it, and the waiting
// load loop would keep the loader, its unit and the request alive for good).
// The game may quit before the SDK answered its start: the start ends with the provider (its wait would keep
// the provider, its units and their loaders alive for good) and no unit starts loading.
TEST_F(MediationAdapterTest, AProviderDisposedBeforeTheSdkAnsweredItsStartEndsTheStart) {
    // No Step between Make and Dispose: a frame could deliver the SDK's answer, and the start
    // would no longer be pending.
    Make();
    ASSERT_FALSE(started.IsCompleted());
    provider->Dispose();
    sdk.reset(); // its answer, posted for the next frame, never comes
    Step(4);
    EXPECT_TRUE(started.IsCompleted());
    EXPECT_FALSE(provider->IsInitialized());
}

TEST_F(MediationAdapterTest, ARequestHandedOverAfterTheLoaderWasDisposedEndsCancelledAtOnce) {
    // With the answers held, video-0 never finishes loading and video-1 stays queued behind it,
    // which is the state the test needs.
    sdk->HoldAnswers(true);
    Make([](Setup& setup) { setup.Videos = {"video-0", "video-1"}; });
    Step(4);
    const auto unit = Unit("video-1");
    ASSERT_NE(unit, nullptr);
    ASSERT_EQ(unit->LoadState(), AdLoadStates::Queued) << "waits behind the other unit's load";
    const auto loader = std::dynamic_pointer_cast<QueueingAdLoader>(unit->Loader());
    ASSERT_NE(loader, nullptr);
    loader->Dispose();
    // What the worker does with the request it took off the queue just before.
    const Task<AdRequestResult> load = loader->LoadInternal(std::make_shared<AdLoadRequest>(unit), {});
    // Checked before any frame runs: the task must come back already cancelled, not become so
    // later.
    EXPECT_EQ(load.Status(), TaskStatus::Canceled);
    Step(2);
    // The frames above give a load that slipped through the chance to reach the SDK; none may
    // have.
    EXPECT_EQ(sdk->LoadCalls("video-1"), 0);
}

TEST_F(MediationAdapterTest, TheFirstBannerShowsAtTheBottomAndARefreshWhileShownKeepsNoUnusedAd) {
    Make([](Setup& s) {
        s.Videos.clear();
        s.Banners = {"banner-0"};
    });
    Step(6);
    const auto unit = Unit("banner-0");
    const auto banner = sdk->Banner("banner-0");
    ASSERT_TRUE(banner.has_value());
    EXPECT_TRUE(banner->Shown);
    // 7 is the SDK's number for BottomCenter, the default position that Make sets.
    EXPECT_EQ(banner->Position, 7);
    EXPECT_EQ(banner->Placement, "BannerBottom");
    ASSERT_NE(unit->PresentResult(), nullptr);
    EXPECT_EQ(unit->PresentResult()->PlacementId(), "BannerBottom");

    // One second past the 30 second refresh and well short of a second one, so one refresh and two
    // loads in total are expected.
    Seconds(31);
    EXPECT_EQ(plugin->Count("OnAdRefreshed"), 1);
    EXPECT_EQ(unit->LoadedAd(), nullptr) << "the new banner went to the one on screen";
    EXPECT_EQ(sdk->Banner("banner-0")->Loads, 2);

    unit->Dismiss();
    Step(2);
    EXPECT_FALSE(sdk->Banner("banner-0")->Shown);
    EXPECT_EQ(sdk->Banner("banner-0")->Loads, 3) << "LoadWhenDismissed asks for the next banner at once";
}

TEST_F(MediationAdapterTest, ASegmentedBannerFailingThreeTimesIsDestroyedAndStopped) {
    for (int i = 0; i < 3; ++i) {
        sdk->SetNextAnswer("banner-1", MediationSdk::Answer::Error(MediationSdk::NoFillCode));
    }
    Make([](Setup& s) {
        s.Videos.clear();
        s.Banners = {"banner-0", "banner-1"};
    });
    // Covers three failed loads with the waits between them. The default unit runs alongside and
    // must stay in Auto, so the stop concerns the failing unit alone.
    Seconds(35);
    EXPECT_EQ(Unit("banner-1")->LoadState(), AdLoadStates::RetryLimitReached);
    EXPECT_TRUE(sdk->Banner("banner-1")->Destroyed);
    EXPECT_THAT(records->Messages(), ::testing::Contains(::testing::HasSubstr("RetryLimitReached")));
    EXPECT_EQ(Unit("banner-0")->LoadState(), AdLoadStates::Auto);
}

TEST_F(MediationAdapterTest, TheDefaultBannerAsksThePrebidSdkFirstAndASuccessResetsTheFailureCount) {
    // The answers run fail, fail, fill, fail, fail. The count goes 1, 2, 0, 1, 2 and stays below
    // the limit of three; without the reset the fourth answer would make it 3 and the unit would
    // be destroyed.
    for (const auto& answer :
         {MediationSdk::Answer::Error(MediationSdk::NoFillCode), MediationSdk::Answer::Error(MediationSdk::NoFillCode),
          MediationSdk::Answer::FillAnswer(), MediationSdk::Answer::Error(MediationSdk::NoFillCode),
          MediationSdk::Answer::Error(MediationSdk::NoFillCode)}) {
        sdk->SetNextAnswer("banner-1", answer);
    }
    Make([](Setup& s) {
        s.Videos.clear();
        s.Banners = {"banner-0", "banner-1"};
        s.BannerSlot = "banner-slot";
        s.ApsAppId = "app-id";
    });
    // Enough for the pre-bid answer and the banner's creation, which waits for it. The segmented
    // unit shares the slot but must not add a second request.
    Seconds(3);
    ASSERT_EQ(platform->ApsAdRequests().size(), 1u) << "the default unit only";
    EXPECT_TRUE(sdk->LocalExtraParameter("banner-0", "amazon_ad_response").has_value());
    EXPECT_TRUE(sdk->Banner("banner-0")->Created);

    // Two failures, a banner, two more failures: never three in a row.
    Seconds(62);
    EXPECT_GE(sdk->Banner("banner-1")->Loads, 5) << "every scripted answer was given";
    EXPECT_EQ(Unit("banner-1")->LoadState(), AdLoadStates::Auto);
    EXPECT_FALSE(sdk->Banner("banner-1")->Destroyed);
}

TEST_F(MediationAdapterTest, WithTwoBannerUnitsTheShownBannerRotatesOnceAnotherIsLoaded) {
    Make([](Setup& s) {
        s.Videos.clear();
        s.Banners = {"banner-0", "banner-1"};
    });
    Step(6);
    // Either unit may load first, so the test takes the one that is showing as the first and
    // doesn't rely on the order of the ids.
    const auto first = Unit("banner-0")->PresentResult() ? Unit("banner-0") : Unit("banner-1");
    const auto second = first == Unit("banner-0") ? Unit("banner-1") : Unit("banner-0");
    ASSERT_NE(first->PresentResult(), nullptr) << "the first loaded banner is shown";
    EXPECT_EQ(second->PresentResult(), nullptr) << "once";
    Seconds(6);
    ASSERT_NE(second->PresentResult(), nullptr) << "the rotation put the other unit's banner there";
    EXPECT_EQ(second->PresentResult()->PlacementId(), "BannerBottom");
    // The rotation must end the old presentation as well as start the new one, or two banners
    // would hold the same placement.
    EXPECT_EQ(first->PresentResult(), nullptr);
}

} // namespace
} // namespace Corvella::Ads::Testing
