#pragma once

// The ads provider the start-up initializes: the mediation builder with the player's segments, the pre-bid
// SDK's settings, the analytics plug-in (device and session properties) and the game's events plug-in, and the
// units by format. A low-end device (degraded mode, or a model that contains an entry of "ads_low_end_devices")
// gets only an interstitial; otherwise "disabled_ad_units" (any case) switches off "RewardedVideo",
// "Interstitial" or "Banner".
//
// TilloraAdEvents: while a full-screen ad is on screen the game is muted and the player's timed items are
// frozen (a full-screen ad that fails to show, or is dismissed, ends both); every paid ad is reported to the
// attribution SDK.

#include "ads/AdAnalyticsPlugin.h"
#include "ads/IAdProvider.h"
#include "ads/MediationAdProviderBuilder.h"

#include "analytics/IAnalyticsProvider.h"
#include "analytics/SingularInitializer.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/app/IUpdateProvider.h"
#include "framework/logging/ILoggerFactory.h"
#include "player/record/IPlayer.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella {
class IKeyValueStorage;
}
namespace Corvella::Audio {
class AudioController;
}

namespace Corvella::Tillora {

class PlayerInventory;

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

class TilloraAdEvents final : public AdProviderPlugin {
public:
    // The audio controller is looked up at each event (none: nothing to mute); the inventory may be null.
    TilloraAdEvents(std::function<Audio::AudioController*()> audio, std::function<PlayerInventory*()> inventory,
                    std::shared_ptr<Analytics::ISingularSdk> attribution = nullptr);

    void OnAdPresentStarted(const AdUnit& adUnit, const AdEvent& event) override;
    void OnAdPresented(const AdUnit& adUnit, const AdEvent& event) override;
    void OnAdPresentFailed(const AdUnit& adUnit, const AdEvent& event) override;
    void OnAdPaid(const AdUnit& adUnit, const AdEvent& event) override;
    void OnAdDismissed(const AdUnit& adUnit, const AdEvent& event) override;

private:
    void Resume(const AdUnit& adUnit);

    std::function<Audio::AudioController*()> audio_;
    std::function<PlayerInventory*()> inventory_;
    std::shared_ptr<Analytics::ISingularSdk> attribution_;
};

struct AdsComposition {
    static constexpr std::int32_t LowEndInterstitialLoadAttempts = 3;
    static constexpr const char* BannerPlacement = "BannerBottom";

    struct Inputs {
        std::shared_ptr<Logging::ILoggerFactory> Loggers;
        std::shared_ptr<IKeyValueStorage> Settings;
        std::shared_ptr<Analytics::IAnalyticsProvider> Analytics;
        std::shared_ptr<IUpdateProvider> Updates;
        std::shared_ptr<IAdViewFactory> AdViews;
        // The remote configuration; null: every value is its default.
        const IReadOnlyKeyValueStorage* Configuration = nullptr;
        std::shared_ptr<IPlayer> Player;
        AdsDeviceInfo Device;
        AdsAccountSettings Accounts;
        std::shared_ptr<AdProviderPlugin> Events;
    };

    static std::shared_ptr<IAdProvider> CreateAdsProvider(const Inputs& inputs);
    static constexpr const char* LowEndDevicesKey = "ads_low_end_devices";

    // Degraded mode, or a device model containing an entry of "ads_low_end_devices" (any case). An empty entry
    // matches every model; `logger` (may be null) is then warned, naming the list.
    static bool GetAdsLowEnd(bool degradedMode, const std::string& deviceModel,
                             const IReadOnlyKeyValueStorage* configuration, Logging::ILogger* logger = nullptr);
    static std::shared_ptr<AdAnalyticsPlugin>
    CreateAdsAnalytics(std::shared_ptr<Analytics::IAnalyticsProvider> analytics, const IPlayer& player,
                       const AdsDeviceInfo& device);
};

} // namespace Corvella::Tillora
