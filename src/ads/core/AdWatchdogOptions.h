#pragma once

// The checks of a full-screen presentation's watchdog: how often it looks, and how long it waits for missing
// events after the presentation's last known step. One per provider, shared by its units.

#include <cstdint>

namespace Corvella::Ads {

struct AdWatchdogOptions {
    static constexpr std::int32_t DefaultUpdateIntervalMs = 710;
    // No limit.
    static constexpr std::int32_t DefaultOperationTimeoutMs = -1;
    static constexpr std::int32_t DefaultDismissTimeoutMs = 5000;
    static constexpr std::int32_t DefaultRewardTimeoutMs = 1000;

    std::int32_t UpdateIntervalMs = DefaultUpdateIntervalMs;
    std::int32_t OperationTimeoutMs = DefaultOperationTimeoutMs;
    std::int32_t DismissTimeoutMs = DefaultDismissTimeoutMs;
    std::int32_t RewardTimeoutMs = DefaultRewardTimeoutMs;
    // Whether the application's pause and resume are required events (the ad covers the application).
    bool TrackApplicationPaused = false;
};

} // namespace Corvella::Ads
