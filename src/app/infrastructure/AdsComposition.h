#pragma once

// The ads provider the start-up initializes: the mediation adapter's builder (over the installed mediation and
// pre-bid SDKs) given, in this order, the player's segments
// ("DiffGroup", "AppVersion"), the pre-bid application and the player's own user id, the settings storage for
// the units' metrics, the analytics plugin (device and session properties) and the game's events plugin
// (TilloraAdEvents), then the units by format. A low-end device (degraded mode, or a model that contains an
// entry of "ads_low_end_devices") gets only interstitials, read from the configuration's
// "AppLovin:Interstitial:AdUnitsAndroid" (the account's default unit otherwise); otherwise "disabled_ad_units"
// (any case) switches off "RewardedVideo", "Interstitial" or "Banner".
//
// A configured list that repeats an ad unit id (within itself or with a format before it) would make the build
// fail and cost the player every ad of the run: it is replaced by the format's built-in list, with a Warning
// naming its key.

#include "ads/IAdsUserConsent.h"
#include "ads/mediation/MediationProviderBuilder.h"
#include "ads/runtime/AdAnalyticsPlugin.h"
#include "ads/runtime/AdProvider.h"

#include "analytics/IAnalyticsProvider.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/logging/ILoggerFactory.h"
#include "player/record/IPlayer.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Corvella {
class IKeyValueStorage;
}
namespace Corvella::Engine {
class MediationSdk;
class PrebidSdk;
} // namespace Corvella::Engine

namespace Corvella::Tillora {

// The device and session values the ads read.
struct AdsDeviceInfo {
    std::string ApplicationVersion;
    std::string DeviceUniqueIdentifier;
    std::string OperatingSystem;
    std::string DeviceModel;
    std::string SessionId;
    std::int32_t VersionCode = 0;
    bool DegradedMode = false;
};

// The mediation and pre-bid accounts of the game (deployment settings).
struct AdsAccountSettings {
    std::string PrebidAppId;
    std::string RewardedVideoPrebidSlotId;
    std::string InterstitialPrebidSlotId;
    std::string BannerPrebidSlotId;
    std::string DefaultInterstitialAdUnitId;
};

// The user consent as the installed mediation SDK recorded it, asked of the SDK at each call (Current()); where no
// SDK is installed, none and "Unknown".
class SdkAdsUserConsent final : public IAdsUserConsent {
public:
    std::optional<bool> HasUserConsent() const override;
    std::string ConsentFlowUserGeography() const override;
};

struct AdsComposition {
    static constexpr const char* BannerPlacement = "BannerBottom";
    static constexpr const char* LogCategory = "Ads";

    struct Inputs {
        std::shared_ptr<Logging::ILoggerFactory> Loggers;
        // The units' metrics ("prefs.bin"); none: no metrics are kept.
        std::shared_ptr<IKeyValueStorage> Settings;
        // None: no analytics plugin.
        std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
        std::shared_ptr<IUpdateProvider> Updates;
        std::shared_ptr<Ads::IAdViewFactory> AdViews;
        // The remote configuration; null: every value is its default.
        const IReadOnlyKeyValueStorage* Configuration = nullptr;
        std::shared_ptr<IPlayer> Player;
        AdsDeviceInfo Device;
        AdsAccountSettings Accounts;
        std::shared_ptr<Ads::IAdProviderPlugin> Events;
        // The units' clock and threads; the machine's when null.
        const Ads::AdRuntime* Runtime = nullptr;
        // The SDKs the adapter talks to; the installed ones (their Current()) when null. Without a mediation SDK
        // the provider's initialization fails and no unit loads.
        Engine::MediationSdk* Sdk = nullptr;
        Engine::PrebidSdk* Prebid = nullptr;
    };

    // ArgumentNullException "player"; the builder's errors.
    static std::shared_ptr<Ads::AdProvider> CreateAdsProvider(const Inputs& inputs);
    static constexpr const char* LowEndDevicesKey = "ads_low_end_devices";

    // Degraded mode, or a device model containing an entry of "ads_low_end_devices" (any case). An empty entry
    // matches every model; `logger` (may be null) is then warned, naming the list.
    static bool GetAdsLowEnd(bool degradedMode, const std::string& deviceModel,
                             const IReadOnlyKeyValueStorage* configuration, Logging::ILogger* logger = nullptr);
    static std::shared_ptr<Ads::AdAnalyticsPlugin>
    CreateAdsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics, const IPlayer& player,
                       const AdsDeviceInfo& device);
};

} // namespace Corvella::Tillora
