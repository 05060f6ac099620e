#pragma once

// The easing functions of the tween layer: each maps the normalized time 0..1 of a tween to its normalized
// progress (0 at the start, 1 at the end; Back and Elastic swing past the ends on the way).

#include <cstdint>
#include <limits>

namespace Corvella::Engine {

enum class Ease : std::int32_t {
    Unset = 0,
    Linear = 1,
    InSine = 2,
    OutSine = 3,
    InOutSine = 4,
    InQuad = 5,
    OutQuad = 6,
    InOutQuad = 7,
    InCubic = 8,
    OutCubic = 9,
    InOutCubic = 10,
    InQuart = 11,
    OutQuart = 12,
    InOutQuart = 13,
    InQuint = 14,
    OutQuint = 15,
    InOutQuint = 16,
    InExpo = 17,
    OutExpo = 18,
    InOutExpo = 19,
    InCirc = 20,
    OutCirc = 21,
    InOutCirc = 22,
    InElastic = 23,
    OutElastic = 24,
    InOutElastic = 25,
    InBack = 26,
    OutBack = 27,
    InOutBack = 28,
    InBounce = 29,
    OutBounce = 30,
    InOutBounce = 31,
};

struct EaseFunctions {
    // The overshoot of Back when none is given.
    static constexpr float DefaultOvershoot = 1.70158f;

    // Progress of `ease` at time t (clamped to 0..1). `overshoot` is the overshoot of Back and the amplitude of
    // Elastic (below 1 counts as 1); NaN means not given: DefaultOvershoot for Back, 1 for Elastic. `period` is
    // the period of Elastic (0 or less: the standard 0.3, 0.45 for InOut). Unset behaves as OutQuad, the
    // layer's default ease.
    static double Evaluate(Ease ease, double t, double overshoot = std::numeric_limits<double>::quiet_NaN(),
                           double period = 0);
};

} // namespace Corvella::Engine
