#pragma once

// One trigger window: the ad format a named moment of the game flow may trigger (a popup closing, a level
// completing, the app coming back), for which segment and on which occasion. Its key is the rewarded-video
// placement name; the interstitial placement name is the one the interstitial is shown at. Windows without
// placement names (the level reveal, the daily word's timer, unknown moments) are dropped by the feature.

#include "features/config/schema/AdsConfigs.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct AdsTriggerPlacements {
    std::string_view RewardedVideo;
    std::string_view Interstitial;
};

// The two placement names of a moment; both empty for RevealLevel, DailyWordTimer and unknown values.
AdsTriggerPlacements PlacementsOf(AdsTriggerTypes type) noexcept;

class AdsData {
public:
    explicit AdsData(const AdsDto& record);

    AdvertisementTypes AdsType() const noexcept { return type_; }
    std::int32_t Frequency() const noexcept { return frequency_; }
    const std::string& RewardedVideoPlacement() const noexcept { return rewardedPlacement_; }
    const std::string& InterstitialPlacement() const noexcept { return interstitialPlacement_; }
    std::int32_t Segment() const noexcept { return segment_; }
    std::int32_t AdsShownCounter() const noexcept { return shown_; }

    void SetAdsShownCounter(std::int32_t value) noexcept { shown_ = value; }
    void IncrementAdsShownCounter() noexcept { ++shown_; }
    // The window fires on every Frequency-th occasion (the counter counts the occasions since the last one).
    bool IsAdsCanTrigger() const noexcept { return static_cast<std::int64_t>(shown_) + 1 >= frequency_; }

private:
    AdvertisementTypes type_;
    std::int32_t frequency_;
    std::string rewardedPlacement_;
    std::string interstitialPlacement_;
    std::int32_t segment_;
    std::int32_t shown_ = 0;
};

} // namespace Corvella::Tillora
