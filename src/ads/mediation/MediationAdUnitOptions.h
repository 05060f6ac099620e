#pragma once

// The mediation adapter's options of a format: the ad units with their default placement and position (the
// framework's options), the pre-bid slot and, for banners, their rotation, background and load behaviour.

#include "ads/core/AdUnitOptions.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace Corvella {
class IReadOnlyKeyValueStorage;
}

namespace Corvella::Ads {

class MediationAdUnitOptions : public AdUnitOptions {
public:
    static constexpr std::int32_t DefaultMaxLoadAttempts = 3;

    // The pre-bid slot of the format; empty: no pre-bid request.
    std::string ApsSlotId;
    // Read by the banner loader only; the full-screen loaders have their own limit.
    std::int32_t MaxLoadAttempts = DefaultMaxLoadAttempts;
};

class MediationRewardedVideoOptions final : public MediationAdUnitOptions {};

class MediationInterstitialOptions final : public MediationAdUnitOptions {
public:
    // The units stored under "AppLovin:Interstitial:AdUnitsAndroid" in the storage, or the default list
    // (AdUtility::DeserializeAdUnits and its errors).
    static std::shared_ptr<MediationInterstitialOptions> Deserialize(const IReadOnlyKeyValueStorage* storage,
                                                                     std::string_view defaultAdUnitsCsv);
};

class MediationBannerOptions final : public MediationAdUnitOptions {
public:
    struct Colour {
        float R = 1;
        float G = 1;
        float B = 1;
        float A = 0;
    };

    std::chrono::milliseconds MinRotateInterval{4000};
    std::chrono::milliseconds MaxRotateInterval{30000};
    Colour BackgroundColor;
    bool AdaptiveBannersEnabled = false;
    // The first loaded banner is shown at the default placement.
    bool PresentWhenLoaded = false;
    // A dismissed banner asks the SDK for the next one at once.
    bool LoadWhenDismissed = false;
};

} // namespace Corvella::Ads
