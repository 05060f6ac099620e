/*
 * Checks how an ad provider is put together from device data, stored configuration and an optional
 * SDK, and what it then does. Several tests share one path: they fill a key-value configuration,
 * turn it into inputs, let the fixture create the provider, then read back its units and the
 * warnings it logged. Two tests go on to initialize the provider and move the ad runtime's time
 * and the engine's frames forward together. The last two leave the provider out and drive the
 * consent reader and the ad event handler directly.
 */
#include "app/infrastructure/AdsComposition.h"
#include "app/infrastructure/TilloraAdEvents.h"

#include "ads/core/AdsCoreSupport.h"
#include "platform/engine/EngineTestSupport.h"
#include "player/state/PlayerTestSupport.h"

#include "ads/core/AdError.h"
#include "ads/core/AdLoadRequest.h"
#include "ads/core/AdProviderPluginCollection.h"
#include "ads/core/IAdUnitGroup.h"
#include "analytics/RecordingAnalyticsProvider.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "framework/platform/SyncContextUtility.h"
#include "platform/ads/MediationSdk.h"
#include "player/state/PlayerInventory.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using ::testing::ElementsAre;
using Testing::MakeTestPlayer;
using Testing::TestNow;

// Folds neighbouring units of one format into a single name: four videos, four interstitials and
// two banners give three names. Only the previous name is compared, so a format whose units were
// split up would appear twice and fail the comparison; the result checks grouping and order as
// well as presence.
std::vector<std::string> Formats(const Ads::AdProvider& provider) {
    std::vector<std::string> formats;
    for (const auto& unit : provider.AdUnits()) {
        if (formats.empty() || formats.back() != unit->AdUnitName()) {
            formats.push_back(unit->AdUnitName());
        }
    }
    return formats;
}

// Keeps the provider's order, so comparing the result with a list also checks which id comes
// first. A format without units gives an empty list.
std::vector<std::string> Ids(const Ads::AdProvider& provider, std::string_view format) {
    std::vector<std::string> ids;
    for (const auto& unit : provider.AdUnits()) {
        if (unit->AdUnitName() == format) {
            ids.push_back(unit->AdUnitId());
        }
    }
    return ids;
}

// Records the plugin calls of the provider with what a load failure carried.
class LoadFailures final : public Ads::AdProviderPlugin {
public:
    // Holds shared ownership of the units, which in turn hold their plugins. A test that
    // initializes a provider with this plugin has to clear the list at its end, or the two keep
    // each other alive.
    void OnInitialized(const std::vector<std::shared_ptr<Ads::IAdUnitInfo>>& adUnits) override { units = adUnits; }
    void OnAdLoadFailed(const std::shared_ptr<Ads::AdLoadRequest>& request,
                        const std::shared_ptr<Ads::AdError>& error) override {
        // The unit id comes first and is followed by a space, which lets a test cut it off again
        // at the first space. A load without fill reads as the id, then "No fill (204) NoFill".
        failures.push_back(request->AdUnit()->AdUnitId() + " " + error->ToString() + " " +
                           Ads::ToString(error->ErrorCategory()));
    }
    std::vector<std::shared_ptr<Ads::IAdUnitInfo>> units;
    std::vector<std::string> failures;
};

class AdsCompositionTest : public Engine::Testing::EngineTest {
protected:
    // The player is built on the clock, which works because playerClock is declared before player
    // and so is initialized first.
    AdsCompositionTest() : playerClock(std::make_shared<ManualClock>(TestNow())), player(MakeTestPlayer(playerClock)) {
        // The adapter talks to the SDK on the engine's thread.
        SyncContextUtility::Initialize();
        // Both ends are kept: the factory goes into the inputs, and the recorder is where Warnings
        // reads what was logged through it.
        auto [factory, recorder] = Logging::RecordingLoggerTarget::CreateFactory();
        loggers = factory;
        records = recorder;
    }
    // The destructor's body runs before any member is destroyed, so the runtime, the settings and
    // an installed SDK are still there while the providers are disposed.
    ~AdsCompositionTest() override {
        for (const auto& provider : providers) {
            provider->Dispose();
        }
    }

    // Leaves Events and Sdk unset, and a test that needs them fills them in afterwards. The
    // configuration is borrowed as a raw pointer and may be null, which selects the built-in unit
    // lists.
    AdsComposition::Inputs Inputs(const DictionaryKeyValueStorage* configuration, const std::string& model,
                                  bool degraded) {
        AdsComposition::Inputs inputs;
        inputs.Loggers = loggers;
        inputs.Settings = settings;
        inputs.Analytics = analytics;
        inputs.Configuration = configuration;
        inputs.Player = player;
        inputs.Device = AdsDeviceInfo{.ApplicationVersion = "2.41.7",
                                      .DeviceUniqueIdentifier = "device-1",
                                      .OperatingSystem = "Android OS 13",
                                      .DeviceModel = model,
                                      .SessionId = "123456789012345678",
                                      .VersionCode = 2417,
                                      .DegradedMode = degraded};
        inputs.Accounts = AdsAccountSettings{.PrebidAppId = "app",
                                             .RewardedVideoPrebidSlotId = "rv-slot",
                                             .InterstitialPrebidSlotId = "inter-slot",
                                             .BannerPrebidSlotId = "banner-slot",
                                             .DefaultInterstitialAdUnitId = "0123456789abcdef"};
        inputs.Runtime = &ads.Runtime();
        return inputs;
    }
    // The fixture keeps a reference to each provider made here, so a test may drop its own, or use
    // the result only within one expression, and the provider is still disposed at the end.
    std::shared_ptr<Ads::AdProvider> Create(const AdsComposition::Inputs& inputs) {
        providers.push_back(AdsComposition::CreateAdsProvider(inputs));
        return providers.back();
    }
    // Filters on both level and category, so entries of other loggers sharing the recorder don't
    // disturb the exact comparisons made with this list.
    std::vector<std::string> Warnings() const {
        std::vector<std::string> warnings;
        for (const auto& entry : records->Entries()) {
            if (entry.Level == Logging::LogLevel::Warning && entry.Category == AdsComposition::LogCategory) {
                warnings.push_back(entry.Message);
            }
        }
        return warnings;
    }

    Ads::Testing::ManualAdRuntime ads;
    std::shared_ptr<ManualClock> playerClock;
    std::shared_ptr<Player2> player;
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> records;
    std::shared_ptr<DictionaryKeyValueStorage> settings = std::make_shared<DictionaryKeyValueStorage>();
    std::shared_ptr<Analytics::RecordingAnalyticsProvider> analytics =
        std::make_shared<Analytics::RecordingAnalyticsProvider>();
    // The SDK a test installs goes after the providers that talk to it.
    std::optional<Engine::MediationSdk> adSdk;
    std::vector<std::shared_ptr<Ads::AdProvider>> providers;
};

// A stray comma leaves an empty entry, which every model contains: the rule stands, and the log names the list.
TEST_F(AdsCompositionTest, AnEmptyLowEndEntryMatchesEveryDeviceAndIsWarnedAbout) {
    struct Case {
        const char* name;
        const char* devices;
        bool warned;
    };
    // No named entry here matches the model "Pixel 7", so only an empty entry can make it low-end.
    // In the third list the entry is a single space, which counts as empty after trimming.
    const Case cases[] = {
        {"a trailing comma", "moto e,", true},
        {"two commas in a row", "Nokia G300,,moto e", true},
        {"a blank entry", "Nokia G300, ,moto e", true},
        {"a clean list", "Nokia G300,moto e", false},
    };
    for (const Case& c : cases) {
        DictionaryKeyValueStorage configuration;
        configuration.SetValue("ads_low_end_devices", c.devices);
        // Each case gets its own recorder, so a warning of an earlier list can't satisfy a later
        // one.
        const auto recording = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning);
        const auto& factory = recording.first;
        const auto& recorder = recording.second;
        const auto logger = factory->CreateLogger("Ads");
        // One flag serves as both expectations: the list that makes this phone low-end is also the
        // list that has to be named in the log.
        EXPECT_EQ(AdsComposition::GetAdsLowEnd(false, "Pixel 7", &configuration, logger.get()), c.warned) << c.name;
        const auto namesTheList = [&recorder] {
            const std::vector<std::string> messages = recorder->Messages();
            return std::any_of(messages.begin(), messages.end(), [](const std::string& message) {
                return message.find("ads_low_end_devices") != std::string::npos;
            });
        };
        EXPECT_EQ(namesTheList(), c.warned) << c.name;

        // The provider the start-up builds warns through its own logger.
        auto inputs = Inputs(&configuration, "Pixel 7", false);
        inputs.Loggers = factory;
        // Drops what the direct call above logged, so the second check sees only what creating the
        // provider writes.
        recorder->Clear();
        const auto provider = Create(inputs);
        EXPECT_EQ(namesTheList(), c.warned) << c.name;
    }
}

TEST_F(AdsCompositionTest, TheDeviceAndTheConfigurationChooseTheUnits) {
    struct Case {
        const char* name;
        const char* model;
        bool degraded;
        // An unset value leaves the key out of the configuration, which brings in the default
        // list. That differs from a stored list, which replaces the default altogether.
        std::optional<std::string> lowEndDevices;
        std::optional<std::string> disabledUnits;
        bool lowEnd;
        std::vector<std::string> formats;
    };
    const std::vector<std::string> all = {"RewardedVideo", "Interstitial", "Banner"};
    const std::vector<std::string> interstitials = {"Interstitial"};
    // Entries are trimmed and looked for inside the model's name without regard to case. "  pixel
    // 7 ,Nokia" gives "pixel 7" and "Nokia"; the first is found in "Pixel 7 Pro", so that phone is
    // low-end, while "moto e5 plus" contains neither and gets all formats although the default
    // list would catch it. The last case shows that being low-end wins over the disabled units:
    // its interstitials stay.
    const Case cases[] = {
        {"a phone of no list", "Pixel 7", false, std::nullopt, std::nullopt, false, all},
        {"moto e5 plus by the default list", "moto e5 plus", false, std::nullopt, std::nullopt, true, interstitials},
        {"a degraded device whatever its model", "Pixel 7", true, std::nullopt, std::nullopt, true, interstitials},
        {"a trailing comma makes every device low-end", "Pixel 7", false, "Nokia G300, ", std::nullopt, true,
         interstitials},
        {"a configured list replaces the default", "moto e5 plus", false, "  pixel 7 ,Nokia", std::nullopt, false, all},
        {"a configured entry is trimmed and matched in any case", "Pixel 7 Pro", false, "  pixel 7 ,Nokia",
         std::nullopt, true, interstitials},
        {"a configured list without the model", "moto e5 plus", false, "Nokia", std::nullopt, false, all},
        {"banner disables banners only",
         "Pixel 7",
         false,
         std::nullopt,
         "banner",
         false,
         {"RewardedVideo", "Interstitial"}},
        {"videos and interstitials keep banners",
         "Pixel 7",
         false,
         std::nullopt,
         "RewardedVideo,Interstitial",
         false,
         {"Banner"}},
        {"low-end has no video and no banner whatever is disabled", "moto e", false, std::nullopt, "Interstitial", true,
         interstitials},
    };
    for (const Case& c : cases) {
        DictionaryKeyValueStorage configuration;
        if (c.lowEndDevices) {
            configuration.SetValue("ads_low_end_devices", c.lowEndDevices);
        }
        if (c.disabledUnits) {
            configuration.SetValue("disabled_ad_units", c.disabledUnits);
        }
        // No logger is passed here, so the warnings read after the loop come from the providers
        // alone.
        EXPECT_EQ(AdsComposition::GetAdsLowEnd(c.degraded, c.model, &configuration), c.lowEnd) << c.name;
        EXPECT_EQ(Formats(*Create(Inputs(&configuration, c.model, c.degraded))), c.formats) << c.name;
    }
    // The trailing comma's empty entry is warned about; nothing else is.
    for (const std::string& warning : Warnings()) {
        // The recorder has collected over all cases, so this covers the whole table: a warning
        // about disabled units or about the default list would fail here.
        EXPECT_NE(warning.find("ads_low_end_devices"), std::string::npos) << warning;
    }
}

TEST_F(AdsCompositionTest, ALowEndDeviceReadsItsInterstitialsFromTheConfigurationOrTakesTheDefaultUnit) {
    struct Case {
        const char* name;
        std::optional<std::string> stored;
        std::vector<std::string> ids;
        bool warned;
    };
    // One bad id drops the whole list, not just that entry: "1111222233334444,,5555666677778888"
    // ends as the single default unit, with a warning. A value of white space only counts as
    // nothing stored and stays silent.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {"0123456789abcdef"}, false},
        {"white space", "  ", {"0123456789abcdef"}, false},
        {"a list", "1111222233334444, 5555666677778888", {"1111222233334444", "5555666677778888"}, false},
        {"a blank id", "1111222233334444,,5555666677778888", {"0123456789abcdef"}, true},
        {"a repeated id", "1111222233334444,1111222233334444", {"0123456789abcdef"}, true},
    };
    for (const Case& c : cases) {
        // The recorder is shared by the whole test, so it is emptied before each case to make the
        // count below belong to that case.
        records->Clear();
        DictionaryKeyValueStorage configuration;
        if (c.stored) {
            configuration.SetValue("AppLovin:Interstitial:AdUnitsAndroid", c.stored);
        }
        // No device list is configured, so this model has to be low-end by the default list for
        // the case to reach the low-end units at all.
        const auto provider = Create(Inputs(&configuration, "moto g play", false));
        EXPECT_EQ(Ids(*provider, "Interstitial"), c.ids) << c.name;
        EXPECT_EQ(Warnings().size(), c.warned ? 1u : 0u) << c.name;
    }
}

TEST_F(AdsCompositionTest, AConfiguredListThatRepeatsAnIdGivesWayToTheBuiltInListWithAWarningNamingItsKey) {
    const auto builtIn = Create(Inputs(nullptr, "Pixel 7", false));
    const std::vector<std::string> videos = Ids(*builtIn, "RewardedVideo");
    const std::vector<std::string> inters = Ids(*builtIn, "Interstitial");
    // Stops the test if the count is off, since videos[0] is used below to build a clashing list.
    ASSERT_EQ(videos.size(), 4u);

    DictionaryKeyValueStorage configuration;
    configuration.SetValue("android_rv_ad_units", "aaaaaaaaaaaaaaaa,bbbbbbbbbbbbbbbb,aaaaaaaaaaaaaaaa");
    // Repeats are looked for across formats too. The configured video list is dropped for its own
    // repeat, which puts the built-in videos back in use, and the second id here is the first of
    // those.
    configuration.SetValue("android_inter_ad_units", "cccccccccccccccc," + videos[0]);
    configuration.SetValue("android_banner_ad_units", "dddddddddddddddd,eeeeeeeeeeeeeeee");
    // Forgets what creating the built-in provider logged, so the exact list of warnings below
    // belongs to the configured one.
    records->Clear();
    const auto provider = Create(Inputs(&configuration, "Pixel 7", false));
    EXPECT_EQ(Ids(*provider, "RewardedVideo"), videos) << "repeated within the list";
    EXPECT_EQ(Ids(*provider, "Interstitial"), inters) << "repeats an id of the videos";
    EXPECT_THAT(Ids(*provider, "Banner"), ElementsAre("dddddddddddddddd", "eeeeeeeeeeeeeeee"));
    // The match is exact in number and order: videos are reported before interstitials, and the
    // accepted banner list adds no line.
    EXPECT_THAT(Warnings(),
                ElementsAre("The ad unit ids of android_rv_ad_units repeat an id: the built-in list is used",
                            "The ad unit ids of android_inter_ad_units repeat an id: the built-in list is "
                            "used"));
}

TEST_F(AdsCompositionTest, TheAnalyticsPluginCarriesTheDeviceAndSessionPropertiesInOrder) {
    // Only the device part of the inputs is used, and no provider is created. The install time and
    // the group come from the player instead.
    const auto plugin =
        AdsComposition::CreateAdsAnalytics(analytics, *player, Inputs(nullptr, "Pixel 7", false).Device);
    std::vector<std::string> keys;
    // The properties are a sequence and not a map, so the keys are collected in their order and
    // the values can be read by position below.
    for (const auto& [key, value] : plugin->Properties()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"app_version", "install_ts", "dgroup", "session_id", "DeviceID", "os",
                                              "device_model", "VersionCode"}));
    EXPECT_EQ(plugin->Properties()[0].second, "2.41.7");
    // The install time is sent as whole seconds since the epoch, written as decimal text; any
    // fraction of a second is cut off by the cast.
    EXPECT_EQ(plugin->Properties()[1].second,
              std::to_string(
                  std::chrono::duration_cast<std::chrono::seconds>(player->InstallTime().time_since_epoch()).count()));
    EXPECT_EQ(plugin->Properties()[2].second, player->DiffGroup());
    EXPECT_EQ(plugin->Properties()[7].second, "2417");
}

TEST_F(AdsCompositionTest, TheAdapterTellsThePluginsOfEveryUnitAndEachLoadIsAnsweredBySdkThroughTheQueue) {
    // The SDK's stand-in with nothing to fill: every load it is asked for answers no fill.
    Engine::MediationSdk& sdk = adSdk.emplace(
        Engine::HouseInventory{}, Engine::MediationSdkOptions{.AdFill = Engine::MediationSdkOptions::Fill::None,
                                                              .InsideConsentRegion = false,
                                                              .Online = {}});
    auto failures = std::make_shared<LoadFailures>();
    auto inputs = Inputs(nullptr, "Pixel 7", false);
    // Both have to be set before Create, which hands them to the provider as it is built.
    inputs.Events = failures;
    inputs.Sdk = &sdk;
    const auto provider = Create(inputs);
    ASSERT_EQ(provider->Plugins()->Plugins().size(), 2u);
    EXPECT_EQ(provider->Plugins()->Plugins()[1], failures) << "the game's plugin after the analytics";
    auto initialized = provider->InitializeAsync({});
    EXPECT_FALSE(initialized.IsCompleted()) << "the SDK answers its initialization with a frame";
    // The task was still pending right after the call; running frames is what lets the SDK's
    // answer arrive and complete it.
    Frames(2, 0);
    ASSERT_TRUE(initialized.IsCompletedSuccessfully());
    EXPECT_TRUE(provider->IsInitialized());

    ASSERT_EQ(failures->units.size(), 10u) << "4 videos, 4 interstitials, 2 banners";
    // Compares addresses, not contents: two units sharing one metrics object would leave fewer
    // than ten entries, even though fresh metrics may all look equal.
    std::set<const Ads::IAdMetrics*> metrics;
    std::set<std::string> ids;
    for (const auto& unit : failures->units) {
        metrics.insert(&unit->Metrics());
        ids.insert(unit->AdUnitId());
    }
    EXPECT_EQ(metrics.size(), 10u) << "each unit its own metrics";
    EXPECT_EQ(ids.size(), 10u);
    std::vector<std::string> sdkUnits = sdk.InitializedAdUnits();
    std::sort(sdkUnits.begin(), sdkUnits.end());
    EXPECT_EQ(std::set<std::string>(sdkUnits.begin(), sdkUnits.end()), ids) << "the SDK knows every unit";

    // The waits of the queue and the loaders go on on the main thread's queue, and the SDK answers with the
    // frames: ten minutes of them.
    for (int second = 0; second < 600; ++second) {
        ads.Advance(1000ms);
        Frames(2, 0.5f);
    }
    // A set, because a unit that is retried fails many times. Comparing it with all ten ids shows
    // that no unit was left waiting behind the others.
    std::set<std::string> failed;
    for (const std::string& failure : failures->failures) {
        EXPECT_NE(failure.find(" No fill (204) NoFill"), std::string::npos) << failure;
        failed.insert(failure.substr(0, failure.find(' ')));
    }
    EXPECT_EQ(failed, ids) << "every unit was answered";
    std::size_t errors = 0;
    for (const auto& event : analytics->Events()) {
        errors += event.Name == "ad_error" ? 1 : 0;
    }
    // Counts attempts and not units, so both numbers grow with the retries and have to stay equal
    // however many there were.
    EXPECT_EQ(errors, failures->failures.size()) << "one ad_error per load attempt";
    // The units' metrics are kept in the settings, counted per request.
    std::string stored;
    EXPECT_FALSE(settings->TryGetValue("AppLovin:RewardedVideo:Default:Metrics", stored)) << "stored on a payment";
    // More than one request for the first unit shows that a load without fill is tried again.
    EXPECT_GT(failures->units[0]->Metrics().AdRequests(), 1);
    failures->units.clear(); // the units hold their plugins, this one among them
}

TEST_F(AdsCompositionTest, WithoutAnSdkTheProviderFailsToInitializeAndNoUnitLoads) {
    auto failures = std::make_shared<LoadFailures>();
    auto inputs = Inputs(nullptr, "Pixel 7", false);
    inputs.Events = failures;
    const auto provider = Create(inputs);
    auto initialized = provider->InitializeAsync({});
    Frames(2, 0);
    // Checks only that the task has ended, in whatever way; the provider's own flag on the next
    // line tells that it is not ready.
    EXPECT_TRUE(initialized.IsCompleted());
    EXPECT_FALSE(provider->IsInitialized());
    // Thirty seconds pass so that a load started in spite of the failed initialization would have
    // had time to report its failure.
    for (int second = 0; second < 30; ++second) {
        ads.Advance(1000ms);
        Frames(1, 0.5f);
    }
    EXPECT_TRUE(failures->failures.empty());
    failures->units.clear();
}

TEST_F(AdsCompositionTest, TheConsentIsTheSdksOnceOneIsInstalled) {
    // Made before any SDK exists and never given one, so it has to look for the installed SDK when
    // it is asked. The same object is used through all three stages of the test.
    SdkAdsUserConsent consent;
    EXPECT_EQ(consent.HasUserConsent(), std::nullopt);
    EXPECT_EQ(consent.ConsentFlowUserGeography(), "Unknown") << "no SDK";
    {
        // The inner scope ends the SDK's life before the last check, which then has to find it
        // gone and must not repeat the earlier answer.
        Engine::MediationSdk sdk(
            Engine::HouseInventory{},
            {.AdFill = Engine::MediationSdkOptions::Fill::House, .InsideConsentRegion = true, .Online = {}});
        sdk.Initialize({"unit"});
        Frames(2, 0);
        EXPECT_EQ(consent.ConsentFlowUserGeography(), "GDPR");
        EXPECT_EQ(consent.HasUserConsent(), std::nullopt) << "nothing recorded yet";
        sdk.SetHasUserConsent(false);
        // The answer is an optional, and an empty one does not equal false, so this tells a
        // recorded refusal from no answer at all.
        EXPECT_EQ(consent.HasUserConsent(), false);
    }
    EXPECT_EQ(consent.ConsentFlowUserGeography(), "Unknown") << "the SDK has gone";
}

TEST_F(AdsCompositionTest, AFullScreenAdFreezesTheTimedItemsUntilItEndsOrFailsAndABannerTouchesNothing) {
    // Keeps each paid ad whole (the stand-in's line holds only part of it).
    struct RecordingAttribution final : Attribution::IAttributionSdk {
        // Only AdRevenue records anything; the other calls are empty because the interface
        // requires them.
        void SetCustomUserId(const std::string&) override {}
        void UnsetCustomUserId() override {}
        bool SetGlobalProperty(const std::string&, const std::string&, bool) override { return true; }
        void Event(const std::string&) override {}
        void Event(const std::string&, const Attribution::AttributionMap&) override {}
        void EventWithArgs(const std::string&, const std::vector<std::string>&) override {}
        void InAppPurchase(const std::string&, const Attribution::AttributionProduct&,
                           const Attribution::AttributionMap&, bool) override {}
        void AdRevenue(const Attribution::AttributionAdData& data) override { paid.push_back(data); }
        void CustomRevenue(const std::string&, const std::string&, double) override {}
        void SetLinkHandler(Attribution::IAttributionLinkHandler*) override {}
        std::vector<Attribution::AttributionAdData> paid;
    };
    auto attribution = std::make_shared<RecordingAttribution>();
    // The inventory is reached through a callback, and the attribution through a raw pointer, so
    // the shared pointer above has to outlive this object; being declared first, it does.
    TilloraAdEvents events(
        nullptr, [this] { return &player->Inventory(); }, attribution.get());
    // Walks a unit through context and load result to a presented ad, the form in which the event
    // handler receives it. The placement given here is the one later reported with the revenue.
    const auto present = [&](std::shared_ptr<Ads::Testing::FakeAdUnit> unit, const char* placement) {
        auto context = std::make_shared<Ads::Testing::FakeAdUnitContext>(std::move(unit), ads.Runtime());
        return Ads::Testing::FakeLoadResult::For(context)->Present(placement, nullptr, std::nullopt, {});
    };
    const auto video = present(Ads::Testing::FakeAdUnit::RewardedVideo(), "LevelEnd");
    const auto interstitial = present(Ads::Testing::FakeAdUnit::Interstitial(), "LevelEnd");
    const auto banner = present(Ads::Testing::FakeAdUnit::Banner(), "BannerBottom");
    const auto error = std::make_shared<Ads::AdError>(-1, "failed", Ads::AdErrorCategories::Unknown);

    // The freeze begins when presenting starts, is still there once the ad is on screen, and ends
    // with the dismissal.
    events.OnAdPresentStarted(video, video->Ad());
    EXPECT_TRUE(player->Inventory().IsFrozen());
    events.OnAdPresented(video, video->Ad());
    EXPECT_TRUE(player->Inventory().IsFrozen());
    events.OnAdDismissed(video, video->Ad());
    EXPECT_FALSE(player->Inventory().IsFrozen());

    // A failed presentation gets no dismissal in this sequence, so the failure itself has to lift
    // the freeze, or the timed items would stay stopped.
    events.OnAdPresentStarted(interstitial, interstitial->Ad());
    events.OnAdPresentFailed(interstitial, interstitial->Ad(), error);
    EXPECT_FALSE(player->Inventory().IsFrozen());

    events.OnAdPresentStarted(banner, banner->Ad());
    EXPECT_FALSE(player->Inventory().IsFrozen());
    // The video freezes the items first, then a banner fails and another call dismisses it. If the
    // handler did not look at the format, either of them would lift the video's freeze early.
    events.OnAdPresentStarted(video, video->Ad());
    events.OnAdPresentFailed(banner, banner->Ad(), error);
    events.OnAdDismissed(banner, banner->Ad());
    EXPECT_TRUE(player->Inventory().IsFrozen()) << "a banner ends nothing";
    events.OnAdDismissed(video, video->Ad());

    // Revenue and source are set on the ad before the event, because the handler takes them from
    // there. The currency is EUR so that a fixed default of another currency would show.
    banner->Ad()->SetRevenue(0.0125, "exact", "EUR");
    banner->Ad()->SetAdSource("network");
    events.OnAdPaid(banner, banner->Ad());
    // Exactly one payment has to be recorded before the first element is read; the reference stays
    // valid because no further ad is paid.
    ASSERT_EQ(attribution->paid.size(), 1u);
    const Attribution::AttributionAdData& paid = attribution->paid[0];
    EXPECT_EQ(paid.AdPlatform, "TestProvider");
    EXPECT_EQ(paid.Currency, "EUR");
    EXPECT_DOUBLE_EQ(paid.Revenue, 0.0125);
    EXPECT_EQ(paid.AdUnitId, "banner-0");
    EXPECT_EQ(paid.AdType, "Banner");
    EXPECT_EQ(paid.NetworkName, "network");
    EXPECT_EQ(paid.AdPlacementName, "BannerBottom");
    EXPECT_EQ(paid.Precision, "exact");
}

} // namespace
} // namespace Corvella::Tillora
