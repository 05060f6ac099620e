#pragma once

// The enumerations of the ads framework, with the values the logs and the stored texts use. ToString gives a
// value's name as the logs write it (a value outside the enumeration as its number); the flags as their names
// joined by ", ".

#include "framework/core/FlagOperators.h"

#include <cstdint>
#include <string>

namespace Corvella::Ads {

// What an ad unit is: set when the unit is registered.
enum class AdUnitFlags : std::int32_t { None = 0, Fullscreen = 1, Rewarded = 2, Refreshable = 4, Dismissible = 8 };
CORVELLA_FLAG_OPERATORS(AdUnitFlags)

// Where a view ad (a banner) is drawn. Default means the ad unit's own default position.
enum class AdViewPosition : std::int32_t {
    Default = 0,
    TopLeft = 1,
    TopCenter = 2,
    TopRight = 3,
    Centered = 4,
    CenterLeft = 5,
    CenterRight = 6,
    BottomLeft = 7,
    BottomCenter = 8,
    BottomRight = 9,
};

enum class AdErrorCategories : std::int32_t {
    Unknown = 0,
    NoFill = 1,
    NetworkError = 2,
    TimeoutError = 3,
    InternalError = 4,
    AdProviderBusy = 5,
    AdNotReady = 6,
    AdExpired = 7,
    SetupError = 8,
    UnhandledException = 9,
};

// Why an ad cannot be presented.
enum class AdUnavailableReason : std::int32_t {
    Unknown = 0,
    NotRegistered = 1,
    NotInitialized = 2,
    NotLoaded = 3,
    Expired = 4,
    Disabled = 5,
    Disposed = 6,
    PlacementCapped = 7,
    AdProviderBusy = 8,
    AlreadyPresented = 9,
    InvalidValue = 10,
};

// The state of an ad unit's loader.
enum class AdLoadStates : std::int32_t {
    Initial = 0,
    Auto = 1,
    Idle = 2,
    Paused = 3,
    Scheduled = 4,
    Queued = 5,
    Loading = 6,
    Loaded = 7,
    RefreshCooldown = 8,
    RetryCooldown = 9,
    RetryLimitReached = 10,
    Stopped = 11,
};

std::string ToString(AdUnitFlags flags);
std::string ToString(AdViewPosition position);
std::string ToString(AdErrorCategories category);
std::string ToString(AdUnavailableReason reason);
std::string ToString(AdLoadStates state);

// The format names ad units are registered under; a format is its unit name, compared ordinally.
struct AdUnitNames {
    static constexpr const char* RewardedVideo = "RewardedVideo";
    static constexpr const char* Interstitial = "Interstitial";
    static constexpr const char* Banner = "Banner";
    static constexpr const char* MRec = "MRec";
    static constexpr const char* AppOpen = "AppOpen";
    static constexpr const char* RewardedInterstitial = "RewardedInterstitial";
    static constexpr const char* Native = "Native";
    static constexpr const char* Offerwall = "Offerwall";
};

} // namespace Corvella::Ads
