#include "app/infrastructure/AdsComposition.h"

#include "features/config/ConfigExtensions.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/AsciiText.h"
#include "player/state/PlayerInventory.h"
#include "ui/audio/AudioController.h"

#include "framework/core/Exceptions.h"

#include <algorithm>

namespace Corvella::Tillora {
namespace {

std::string Trim(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool Contains(const std::string& lowerText, const char* word) {
    return lowerText.find(AsciiText::ToLower(word)) != std::string::npos;
}

} // namespace

TilloraAdEvents::TilloraAdEvents(std::function<Audio::AudioController*()> audio,
                                 std::function<PlayerInventory*()> inventory,
                                 std::shared_ptr<Analytics::ISingularSdk> attribution)
    : audio_(std::move(audio)), inventory_(std::move(inventory)), attribution_(std::move(attribution)) {}

void TilloraAdEvents::OnAdPresentStarted(const AdUnit& adUnit, const AdEvent&) {
    if (!AdExtensions::IsFullScreen(adUnit)) {
        return;
    }
    if (Audio::AudioController* audio = audio_ ? audio_() : nullptr) {
        audio->Mute();
    }
    if (PlayerInventory* inventory = inventory_ ? inventory_() : nullptr) {
        inventory->FreezeTimers();
    }
}

void TilloraAdEvents::OnAdPresented(const AdUnit&, const AdEvent&) {}

void TilloraAdEvents::OnAdPresentFailed(const AdUnit& adUnit, const AdEvent&) {
    Resume(adUnit);
}

void TilloraAdEvents::OnAdDismissed(const AdUnit& adUnit, const AdEvent&) {
    Resume(adUnit);
}

void TilloraAdEvents::Resume(const AdUnit& adUnit) {
    if (!AdExtensions::IsFullScreen(adUnit)) {
        return;
    }
    if (Audio::AudioController* audio = audio_ ? audio_() : nullptr) {
        audio->Unmute();
    }
    if (PlayerInventory* inventory = inventory_ ? inventory_() : nullptr) {
        inventory->UnfreezeTimers();
    }
}

void TilloraAdEvents::OnAdPaid(const AdUnit& adUnit, const AdEvent& event) {
    const std::shared_ptr<Analytics::ISingularSdk> sdk =
        attribution_ ? attribution_ : Analytics::SingularInitializer::Sdk();
    sdk->AdRevenue(Analytics::SingularAdData{.AdPlatform = event.Ad.NetworkPlatform,
                                             .Currency = event.Ad.CurrencyCode,
                                             .Revenue = event.Ad.Revenue,
                                             .AdUnitId = event.Ad.AdUnitId,
                                             .AdType = adUnit.Name,
                                             .NetworkName = event.Ad.Source,
                                             .AdPlacementName = event.PlacementId,
                                             .Precision = event.Ad.RevenuePrecision});
}

bool AdsComposition::GetAdsLowEnd(bool degradedMode, const std::string& deviceModel,
                                  const IReadOnlyKeyValueStorage* configuration, Logging::ILogger* logger) {
    if (degradedMode) {
        return true;
    }
    const std::string devices = ConfigExtensions::GetAdsLowEndDevices(configuration);
    const std::string model = AsciiText::ToLower(deviceModel);
    std::size_t start = 0;
    while (true) {
        const std::size_t comma = devices.find(',', start);
        const std::string entry = AsciiText::ToLower(Trim(devices.substr(start, comma - start)));
        if (entry.empty() && logger) {
            // An empty entry (a stray comma) is contained in every model: every device counts as low-end.
            logger->LogWarning("\"{0}\" holds an empty entry, which matches every device: \"{1}\"", LowEndDevicesKey,
                               devices);
        }
        if (model.find(entry) != std::string::npos) {
            return true;
        }
        if (comma == std::string::npos) {
            return false;
        }
        start = comma + 1;
    }
}

std::shared_ptr<AdAnalyticsPlugin>
AdsComposition::CreateAdsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics, const IPlayer& player,
                                   const AdsDeviceInfo& device) {
    auto plugin = std::make_shared<AdAnalyticsPlugin>(std::move(analytics));
    plugin->AddProperty("app_version", device.ApplicationVersion);
    plugin->AddProperty("install_ts", std::to_string(DateTimeUtility::ToUnixTimestamp(player.InstallTime())));
    plugin->AddProperty("dgroup", player.DiffGroup());
    plugin->AddProperty("session_id", device.SessionId);
    plugin->AddProperty("DeviceID", device.DeviceUniqueIdentifier);
    plugin->AddProperty("os", device.OperatingSystem);
    plugin->AddProperty("device_model", device.DeviceModel);
    plugin->AddProperty("VersionCode", std::to_string(device.VersionCode));
    return plugin;
}

std::shared_ptr<IAdProvider> AdsComposition::CreateAdsProvider(const Inputs& inputs) {
    if (!inputs.Player) {
        throw ArgumentNullException("player");
    }
    const auto logger = inputs.Loggers ? inputs.Loggers->CreateLogger("AdsComposition") : nullptr;
    const bool lowEnd =
        GetAdsLowEnd(inputs.Device.DegradedMode, inputs.Device.DeviceModel, inputs.Configuration, logger.get());
    MediationAdProviderBuilder builder(inputs.Loggers, inputs.AdViews, inputs.Updates);
    builder.AddSegment("DiffGroup", inputs.Player->DiffGroup());
    builder.AddSegment("AppVersion", inputs.Device.ApplicationVersion);
    builder.SetPrebidAppId(inputs.Accounts.PrebidAppId);
    builder.SetPrebidUserId(inputs.Player->OriginalUserId());
    builder.SetPrebidStorage(inputs.Settings);
    builder.AddPlugin(CreateAdsAnalytics(inputs.Analytics, *inputs.Player, inputs.Device));
    builder.AddPlugin(inputs.Events);

    if (lowEnd) {
        AdUnitOptions interstitial{.Format = AdFormat::Interstitial,
                                   .AdUnitIds = {inputs.Accounts.DefaultInterstitialAdUnitId},
                                   .PrebidSlotId = {},
                                   .MaxLoadAttempts = LowEndInterstitialLoadAttempts};
        std::string configured;
        ConfigExtensions::AdUnits units;
        if (inputs.Configuration && inputs.Configuration->TryGetValue("android_inter_ad_units", configured) &&
            ConfigExtensions::TryParseAdUnits(configured, units) && !units.empty()) {
            interstitial.AdUnitIds = std::move(units);
        }
        builder.AddInterstitial(std::move(interstitial));
        return builder.Build();
    }

    const std::string disabled = AsciiText::ToLower(ConfigExtensions::GetDisabledAdUnits(inputs.Configuration));
    if (!Contains(disabled, "RewardedVideo")) {
        builder.AddRewardedVideo(AdUnitOptions{.Format = AdFormat::RewardedVideo,
                                               .AdUnitIds = ConfigExtensions::GetAndroidRvAdUnits(inputs.Configuration),
                                               .PrebidSlotId = inputs.Accounts.RewardedVideoPrebidSlotId,
                                               .MaxLoadAttempts = 0});
    }
    if (!Contains(disabled, "Interstitial")) {
        builder.AddInterstitial(
            AdUnitOptions{.Format = AdFormat::Interstitial,
                          .AdUnitIds = ConfigExtensions::GetAndroidInterAdUnits(inputs.Configuration),
                          .PrebidSlotId = inputs.Accounts.InterstitialPrebidSlotId,
                          .MaxLoadAttempts = 0});
    }
    if (!Contains(disabled, "Banner")) {
        BannerAdUnitOptions banner;
        banner.AdUnitIds = ConfigExtensions::GetAndroidBannerAdUnits(inputs.Configuration);
        banner.PrebidSlotId = inputs.Accounts.BannerPrebidSlotId;
        banner.DefaultPosition = AdViewPosition::BottomCenter;
        banner.DefaultPlacement = BannerPlacement;
        banner.ShowOnLoad = true;
        banner.ReloadOnDismiss = true;
        builder.AddBanner(std::move(banner));
    }
    return builder.Build();
}

} // namespace Corvella::Tillora
