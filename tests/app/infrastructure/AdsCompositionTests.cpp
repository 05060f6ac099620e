#include "app/infrastructure/AdsComposition.h"

#include "player/state/PlayerTestSupport.h"

#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/logging/NullLogger.h"
#include "framework/logging/RecordingLoggerTarget.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

using Testing::MakeTestPlayer;
using Testing::TestNow;

std::vector<AdFormat> Formats(const IAdProvider& provider) {
    std::vector<AdFormat> formats;
    for (const AdUnitOptions& unit : provider.Units()) {
        formats.push_back(unit.Format);
    }
    return formats;
}

class AdsCompositionTest : public ::testing::Test {
protected:
    AdsCompositionTest() : clock(std::make_shared<ManualClock>(TestNow())), player(MakeTestPlayer(clock)) {}

    AdsComposition::Inputs Inputs(const DictionaryKeyValueStorage* configuration, const std::string& model,
                                  bool degraded) {
        AdsComposition::Inputs inputs;
        inputs.Loggers = Logging::NullLoggerFactory::Instance();
        inputs.Settings = std::make_shared<DictionaryKeyValueStorage>();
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
        return inputs;
    }

    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<Player2> player;
};

// A stray comma leaves an empty entry, which every model contains: the rule stands, and the log names the list.
TEST_F(AdsCompositionTest, AnEmptyLowEndEntryMatchesEveryDeviceAndIsWarnedAbout) {
    struct Case {
        const char* name;
        const char* devices;
        bool warned;
    };
    const Case cases[] = {
        {"a trailing comma", "moto e,", true},
        {"two commas in a row", "Nokia G300,,moto e", true},
        {"a blank entry", "Nokia G300, ,moto e", true},
        {"a clean list", "Nokia G300,moto e", false},
    };
    for (const Case& c : cases) {
        DictionaryKeyValueStorage configuration;
        configuration.SetValue("ads_low_end_devices", c.devices);
        const auto recording = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning);
        const auto& factory = recording.first;
        const auto& recorder = recording.second;
        const auto logger = factory->CreateLogger("Ads");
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
        recorder->Clear();
        const auto provider = AdsComposition::CreateAdsProvider(inputs);
        EXPECT_EQ(namesTheList(), c.warned) << c.name;
    }
}

TEST_F(AdsCompositionTest, TheDeviceAndTheConfigurationChooseTheUnits) {
    using F = AdFormat;
    struct Case {
        const char* name;
        const char* model;
        bool degraded;
        std::optional<std::string> lowEndDevices;
        std::optional<std::string> disabledUnits;
        bool lowEnd;
        std::vector<AdFormat> units;
    };
    const std::vector<F> all = {F::RewardedVideo, F::Interstitial, F::Banner};
    const Case cases[] = {
        {"a phone of no list", "Pixel 7", false, std::nullopt, std::nullopt, false, all},
        {"moto e5 plus by the default list",
         "moto e5 plus",
         false,
         std::nullopt,
         std::nullopt,
         true,
         {F::Interstitial}},
        {"a degraded device whatever its model", "Pixel 7", true, std::nullopt, std::nullopt, true, {F::Interstitial}},
        {"a trailing comma makes every device low-end",
         "Pixel 7",
         false,
         "Nokia G300, ",
         std::nullopt,
         true,
         {F::Interstitial}},
        {"a configured list replaces the default", "moto e5 plus", false, "  pixel 7 ,Nokia", std::nullopt, false, all},
        {"a configured entry is trimmed and matched in any case",
         "Pixel 7 Pro",
         false,
         "  pixel 7 ,Nokia",
         std::nullopt,
         true,
         {F::Interstitial}},
        {"a configured list without the model", "moto e5 plus", false, "Nokia", std::nullopt, false, all},
        {"banner disables banners only",
         "Pixel 7",
         false,
         std::nullopt,
         "banner",
         false,
         {F::RewardedVideo, F::Interstitial}},
        {"videos and interstitials keep banners",
         "Pixel 7",
         false,
         std::nullopt,
         "RewardedVideo,Interstitial",
         false,
         {F::Banner}},
        {"low-end has no video and no banner whatever is disabled",
         "moto e",
         false,
         std::nullopt,
         "Interstitial",
         true,
         {F::Interstitial}},
    };
    for (const Case& c : cases) {
        DictionaryKeyValueStorage configuration;
        if (c.lowEndDevices) {
            configuration.SetValue("ads_low_end_devices", c.lowEndDevices);
        }
        if (c.disabledUnits) {
            configuration.SetValue("disabled_ad_units", c.disabledUnits);
        }
        EXPECT_EQ(AdsComposition::GetAdsLowEnd(c.degraded, c.model, &configuration), c.lowEnd) << c.name;
        const auto provider = AdsComposition::CreateAdsProvider(Inputs(&configuration, c.model, c.degraded));
        EXPECT_EQ(Formats(*provider), c.units) << c.name;
    }
}

TEST_F(AdsCompositionTest, ALowEndInterstitialUsesTheDefaultUnitWithThreeAttemptsAndBannersShowAtTheBottom) {
    auto lowEnd = AdsComposition::CreateAdsProvider(Inputs(nullptr, "moto g play", false));
    ASSERT_EQ(lowEnd->Units().size(), 1u);
    EXPECT_EQ(lowEnd->Units()[0].AdUnitIds, std::vector<std::string>{"0123456789abcdef"});
    EXPECT_EQ(lowEnd->Units()[0].MaxLoadAttempts, 3);

    DictionaryKeyValueStorage configuration;
    configuration.SetValue("disabled_ad_units", "RewardedVideo,Interstitial");
    auto provider = AdsComposition::CreateAdsProvider(Inputs(&configuration, "Pixel 7", false));
    ASSERT_EQ(provider->Units().size(), 1u);
    EXPECT_EQ(provider->Units()[0].PrebidSlotId, "banner-slot");
    EXPECT_FALSE(provider->Units()[0].AdUnitIds.empty());
}

TEST_F(AdsCompositionTest, TheAnalyticsPluginCarriesTheDeviceAndSessionPropertiesInOrder) {
    const auto plugin = AdsComposition::CreateAdsAnalytics(nullptr, *player, Inputs(nullptr, "Pixel 7", false).Device);
    std::vector<std::string> keys;
    for (const auto& [key, value] : plugin->Properties()) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"app_version", "install_ts", "dgroup", "session_id", "DeviceID", "os",
                                              "device_model", "VersionCode"}));
    EXPECT_EQ(plugin->Properties()[0].second, "2.41.7");
    EXPECT_EQ(plugin->Properties()[1].second,
              std::to_string(
                  std::chrono::duration_cast<std::chrono::seconds>(player->InstallTime().time_since_epoch()).count()));
    EXPECT_EQ(plugin->Properties()[2].second, player->DiffGroup());
    EXPECT_EQ(plugin->Properties()[7].second, "2417");
}

TEST_F(AdsCompositionTest, TheStandInProviderReportsNoFillForEveryUnitToThePlugins) {
    struct Recorder final : AdProviderPlugin {
        void OnInitialized() override { events.push_back("initialized"); }
        void OnAdLoadFailed(const AdUnit& unit, const AdEvent& event) override {
            events.push_back(unit.Name + ":" + event.Error);
        }
        std::vector<std::string> events;
    };
    auto recorder = std::make_shared<Recorder>();
    auto inputs = Inputs(nullptr, "Pixel 7", false);
    inputs.Events = recorder;
    auto provider = AdsComposition::CreateAdsProvider(inputs);
    ASSERT_EQ(provider->Plugins().size(), 2u);
    EXPECT_EQ(provider->Plugins()[1], recorder);
    EXPECT_TRUE(provider->InitializeAsync({}).IsCompletedSuccessfully());
    EXPECT_TRUE(provider->IsInitialized());
    EXPECT_FALSE(provider->HasUserConsent().has_value());
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"initialized", "RewardedVideo:no fill",
                                                          "Interstitial:no fill", "Banner:no fill"}));
}

class RecordingAttribution final : public Analytics::ISingularSdk {
public:
    void Initialize(const Analytics::SingularOptions&) override {}
    bool IsInitialized() const override { return true; }
    void AdRevenue(const Analytics::SingularAdData& data) override { paid.push_back(data); }
    void CustomRevenue(const std::string&, const std::string&, double) override {}
    std::vector<Analytics::SingularAdData> paid;
};

TEST_F(AdsCompositionTest, AFullScreenAdFreezesTheTimedItemsUntilItEndsOrFailsAndABannerTouchesNothing) {
    auto attribution = std::make_shared<RecordingAttribution>();
    TilloraAdEvents events(
        nullptr, [this] { return &player->Inventory(); }, attribution);
    const AdUnit video{.Format = AdFormat::RewardedVideo, .Name = "RewardedVideo"};
    const AdUnit interstitial{.Format = AdFormat::Interstitial, .Name = "Interstitial"};
    const AdUnit banner{.Format = AdFormat::Banner, .Name = "Banner"};
    const AdEvent none{};

    events.OnAdPresentStarted(video, none);
    EXPECT_TRUE(player->Inventory().IsFrozen());
    events.OnAdPresented(video, none);
    EXPECT_TRUE(player->Inventory().IsFrozen());
    events.OnAdDismissed(video, none);
    EXPECT_FALSE(player->Inventory().IsFrozen());

    events.OnAdPresentStarted(interstitial, none);
    events.OnAdPresentFailed(interstitial, none);
    EXPECT_FALSE(player->Inventory().IsFrozen());

    events.OnAdPresentStarted(banner, none);
    EXPECT_FALSE(player->Inventory().IsFrozen());
    events.OnAdPresentStarted(video, none);
    events.OnAdPresentFailed(banner, none);
    events.OnAdDismissed(banner, none);
    EXPECT_TRUE(player->Inventory().IsFrozen());
    events.OnAdDismissed(video, none);

    events.OnAdPaid(banner, AdEvent{.Ad = {.NetworkPlatform = "applovin",
                                           .CurrencyCode = "USD",
                                           .Revenue = 0.0125,
                                           .AdUnitId = "unit",
                                           .Source = "network",
                                           .RevenuePrecision = "exact"},
                                    .PlacementId = "BannerBottom",
                                    .Error = {}});
    ASSERT_EQ(attribution->paid.size(), 1u);
    EXPECT_EQ(attribution->paid[0].AdType, "Banner");
    EXPECT_EQ(attribution->paid[0].NetworkName, "network");
    EXPECT_EQ(attribution->paid[0].AdPlacementName, "BannerBottom");
    EXPECT_DOUBLE_EQ(attribution->paid[0].Revenue, 0.0125);
}

} // namespace
} // namespace Corvella::Tillora
