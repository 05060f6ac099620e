#pragma once

// When a rewarded ad that ended without the reward event still counts as rewarded: when it was paid and shown
// for at least MinimumAdDurationMs, unless StrictMode is set. One per provider, shared by its units.

#include <cstdint>

namespace Corvella::Ads {

class AdRewardOptions {
public:
    static constexpr std::int32_t DefaultMinimumAdDurationMs = 20000;

    bool StrictMode() const noexcept { return false; }
    std::int32_t MinimumAdDurationMs() const noexcept { return minimumAdDurationMs_; }
    void SetMinimumAdDurationMs(std::int32_t value) noexcept { minimumAdDurationMs_ = value; }

private:
    std::int32_t minimumAdDurationMs_ = DefaultMinimumAdDurationMs;
};

} // namespace Corvella::Ads
