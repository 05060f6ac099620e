#pragma once

// Blends two zoom values by the screen's shape: a 3:4 screen or wider takes the first, a 9:21 screen or
// narrower the second, linearly between (on width / height).

namespace Corvella::Tillora {

class AspectRatioMapper {
public:
    // Screen width over height (portrait below 1).
    static float AspectRatioValue();
    // 0 at or below a width/height of 0.43, 1 at or above 0.75, linear between; remembered as the last value.
    static float MappedAspectRatio();
    static float MappedAspectRatio(float aspectRatio);
    static float MapZoom(float zoom3by4, float zoom9by21);
    static float MapZoom(float zoom3by4, float zoom9by21, float aspectRatio);
    // The last mapped value, -1 before the first.
    static float LastMappedAspectRatio() noexcept { return mappedAspectRatio_; }

private:
    static inline float mappedAspectRatio_ = -1.0f;
};

} // namespace Corvella::Tillora
