#pragma once

// The times of the challenge reward's collection: the items pop into their grid one after another, fly out
// together later, and the canvas fades and the locker lifts once the last item has landed. The fade wait is at
// least the last item's flight (its start 0.15 s after the one before, the effect's duration, and the 0.33 s of
// its landing), also when no fly item is idle in the pool; a longer wait the reward view counts from its idle
// items stays.
//
// The points bar's markers sit at index / count of the bar's fill area.

#include <cstdint>

namespace Corvella::Tillora {

struct ChallengesRewardTimings {
    static constexpr std::int32_t PoolSize = 3;
    static constexpr float CanvasFadeSeconds = 0.44f;
    static constexpr float FirstShowDelay = 0.3f;
    static constexpr float ItemStep = 0.15f;
    static constexpr float HoldSeconds = 1.4f;
    static constexpr float LandingSeconds = 0.33f;
    static constexpr float FadeShare = 0.9f;

    // When item i pops up in its slot.
    static float ShowDelay(std::int32_t item) noexcept { return FirstShowDelay + ItemStep * static_cast<float>(item); }
    // When the items of a bundle of `items` start to fly.
    static float FlyStart(std::int32_t items) noexcept {
        return FirstShowDelay + ItemStep * static_cast<float>(items) + HoldSeconds;
    }
    // The delay of used item i's flight after the fly start.
    static float FlyDelay(std::int32_t item) noexcept { return ItemStep * static_cast<float>(item); }
    // From the fly start until the locker lifts (and the reward is told), for `used` flying items of whose kind
    // `idle` are left in the pool, with the flight effect's duration.
    static float FadeWait(std::int32_t used, std::int32_t idle, float effectSeconds) noexcept;
    // When the canvas starts to fade out, after the fly start.
    static float FadeStart(float wait) noexcept { return FadeShare * wait; }
};

struct ChallengeProgressMarkers {
    // Marker `index` (1..count) as a fraction of the bar.
    static float Percent(std::int32_t index, std::int32_t count) noexcept;
    // A marker's anchored x: the fill area's left edge plus its share of the width, centred on that point.
    static float AnchoredX(float fillLeft, float fillWidth, float percent, float markerWidth) noexcept;
};

} // namespace Corvella::Tillora
