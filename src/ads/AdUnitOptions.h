#pragma once

// What the mediation provider is told about each ad unit: its format, the mediation's unit ids, the pre-bid
// slot, and for banners where and how the banner is shown.

#include <cstdint>
#include <string>
#include <vector>

namespace Corvella::Tillora {

enum class AdFormat : std::int32_t { RewardedVideo = 0, Interstitial = 1, Banner = 2 };

enum class AdViewPosition : std::int32_t {
    TopLeft = 0,
    TopCenter = 1,
    TopRight = 2,
    Centered = 3,
    CenterLeft = 4,
    CenterRight = 5,
    BottomLeft = 6,
    BottomRight = 7,
    BottomCenter = 8
};

struct AdUnitOptions {
    AdFormat Format = AdFormat::Interstitial;
    std::vector<std::string> AdUnitIds;
    // The pre-bid SDK's slot of the unit; empty without pre-bidding.
    std::string PrebidSlotId;
    // Load attempts before the unit gives up until the next request; 0: no limit.
    std::int32_t MaxLoadAttempts = 0;
};

struct BannerAdUnitOptions : AdUnitOptions {
    AdViewPosition DefaultPosition = AdViewPosition::BottomCenter;
    std::string DefaultPlacement;
    bool ShowOnLoad = false;
    bool ReloadOnDismiss = false;
};

// The unit a plug-in hears about.
struct AdUnit {
    AdFormat Format = AdFormat::Interstitial;
    // The unit's name ("RewardedVideo", "Interstitial", "Banner").
    std::string Name;
};

struct AdExtensions {
    // Rewarded videos and interstitials cover the screen; banners do not.
    static bool IsFullScreen(const AdUnit& adUnit) noexcept { return adUnit.Format != AdFormat::Banner; }
    static const char* FormatName(AdFormat format) noexcept {
        switch (format) {
        case AdFormat::RewardedVideo:
            return "RewardedVideo";
        case AdFormat::Interstitial:
            return "Interstitial";
        case AdFormat::Banner:
            return "Banner";
        }
        return "Unknown";
    }
};

} // namespace Corvella::Tillora
