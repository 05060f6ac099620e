/*
 * Computes the reward flight's wait and the progress markers' positions as pure functions of their
 * arguments, with out-of-range input clamped.
 */
#include "challenges/center/views/ChallengesRewardTimings.h"

#include <algorithm>

namespace Corvella::Tillora {

float ChallengesRewardTimings::FadeWait(std::int32_t used, std::int32_t idle, float effectSeconds) noexcept {
    used = std::max(used, 0);
    idle = std::max(idle, 0);
    effectSeconds = std::max(effectSeconds, 0.0f);
    const float counted =
        ItemStep * static_cast<float>(used) + effectSeconds * static_cast<float>(idle) + LandingSeconds;
    if (used == 0) {
        return counted;
    }
    const float lastLanding = ItemStep * static_cast<float>(used - 1) + effectSeconds + LandingSeconds;
    // With 3 used, 0 idle and a 1 s effect, the count gives 0.78 s but the last landing is at 1.63
    // s, so 1.63 wins.
    return std::max(counted, lastLanding);
}

float ChallengeProgressMarkers::Percent(std::int32_t index, std::int32_t count) noexcept {
    // An empty bar counts as full, which also avoids dividing by zero.
    if (count <= 0) {
        return 1;
    }
    return std::clamp(static_cast<float>(index) / static_cast<float>(count), 0.0f, 1.0f);
}

float ChallengeProgressMarkers::AnchoredX(float fillLeft, float fillWidth, float percent, float markerWidth) noexcept {
    // Left 10, width 200, half way and a marker 20 wide give 100.
    return fillLeft + std::clamp(percent, 0.0f, 1.0f) * fillWidth - markerWidth / 2;
}

} // namespace Corvella::Tillora
