/*
 * Computes eased progress from normalized time with closed formulas and no stored state. Evaluate
 * first cleans up time and overshoot, then picks the formula; the power, bounce and elastic
 * families share the helpers above it. In forms accelerate, Out forms mirror them, and InOut forms
 * join two half-size pieces at progress 0.5.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace Corvella::Engine {
namespace {

constexpr double Pi = std::numbers::pi;

// Four parabolas that meet at height 1. Since n equals d * d, the first reaches 1 exactly at t = 1
// / d; each later one is shifted to its own low point and raised by 0.75, 0.9375 or 0.984375.
// Changing one constant alone opens a jump between arcs.
double OutBounce(double t) {
    constexpr double n = 7.5625;
    constexpr double d = 2.75;
    if (t < 1 / d) {
        return n * t * t;
    }
    if (t < 2 / d) {
        t -= 1.5 / d;
        return n * t * t + 0.75;
    }
    if (t < 2.5 / d) {
        t -= 2.25 / d;
        return n * t * t + 0.9375;
    }
    t -= 2.625 / d;
    return n * t * t + 0.984375;
}

// Elastic phase shift for an amplitude and period.
double ElasticShift(double& amplitude, double period) {
    // The amplitude is raised in place because the caller multiplies by it afterwards. The shift
    // makes amplitude * sin(-shift * 2 * Pi / period) equal -1, which anchors the swing to the
    // ends of the ease. Amplitude 2 with period 0.3 gives a shift of 0.025.
    if (amplitude < 1) {
        amplitude = 1;
        return period / 4;
    }
    return period / (2 * Pi) * std::asin(1 / amplitude);
}

double InPower(double t, int power) {
    return std::pow(t, power);
}
double OutPower(double t, int power) {
    return 1 - std::pow(1 - t, power);
}
double InOutPower(double t, int power) {
    // The factor makes both halves meet at 0.5: for power 2, t = 0.25 gives 2 * 0.0625 = 0.125.
    return t < 0.5 ? std::pow(2, power - 1) * std::pow(t, power) : 1 - std::pow(-2 * t + 2, power) / 2;
}

} // namespace

double EaseFunctions::Evaluate(Ease ease, double t, double overshoot, double period) {
    // NaN is replaced first because clamp would let it through; it counts as the start.
    t = std::clamp(std::isnan(t) ? 0.0 : t, 0.0, 1.0);
    const bool given = !std::isnan(overshoot);
    // One parameter serves two families, so the default depends on the ease: a swing size for
    // Back, an amplitude of 1 otherwise.
    if (ease == Ease::InBack || ease == Ease::OutBack || ease == Ease::InOutBack) {
        overshoot = given ? overshoot : DefaultOvershoot;
    } else {
        overshoot = given ? overshoot : 1.0;
    }
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return -(std::cos(Pi * t) - 1) / 2;
    case Ease::InQuad:
        return InPower(t, 2);
    case Ease::Unset:
    case Ease::OutQuad:
        return OutPower(t, 2);
    case Ease::InOutQuad:
        return InOutPower(t, 2);
    case Ease::InCubic:
        return InPower(t, 3);
    case Ease::OutCubic:
        return OutPower(t, 3);
    case Ease::InOutCubic:
        return InOutPower(t, 3);
    case Ease::InQuart:
        return InPower(t, 4);
    case Ease::OutQuart:
        return OutPower(t, 4);
    case Ease::InOutQuart:
        return InOutPower(t, 4);
    case Ease::InQuint:
        return InPower(t, 5);
    case Ease::OutQuint:
        return OutPower(t, 5);
    case Ease::InOutQuint:
        return InOutPower(t, 5);
    case Ease::InExpo:
        // 2^-10 is about 0.001, not 0, so the start is answered exactly; OutExpo does the same for
        // its end.
        return t == 0 ? 0 : std::pow(2, 10 * t - 10);
    case Ease::OutExpo:
        return t == 1 ? 1 : 1 - std::pow(2, -10 * t);
    case Ease::InOutExpo:
        if (t == 0 || t == 1) {
            return t;
        }
        return t < 0.5 ? std::pow(2, 20 * t - 10) / 2 : (2 - std::pow(2, -20 * t + 10)) / 2;
    case Ease::InCirc:
        return 1 - std::sqrt(1 - t * t);
    case Ease::OutCirc:
        return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
        return t < 0.5 ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2)) + 1) / 2;
    case Ease::InElastic: {
        // The ends are returned as they are, since the decaying sine does not land on both
        // exactly.
        if (t == 0 || t == 1) {
            return t;
        }
        const double p = period > 0 ? period : 0.3;
        double a = overshoot;
        const double s = ElasticShift(a, p);
        t -= 1;
        // With the defaults, t = 0.85 gives about -0.354, a dip below the start.
        return -(a * std::pow(2, 10 * t) * std::sin((t - s) * 2 * Pi / p));
    }
    case Ease::OutElastic: {
        if (t == 0 || t == 1) {
            return t;
        }
        const double p = period > 0 ? period : 0.3;
        double a = overshoot;
        const double s = ElasticShift(a, p);
        // The mirror of InElastic: t = 0.15 gives about 1.354 with the defaults.
        return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * Pi / p) + 1;
    }
    case Ease::InOutElastic: {
        if (t == 0 || t == 1) {
            return t;
        }
        const double p = period > 0 ? period : 0.45;
        double a = overshoot;
        const double s = ElasticShift(a, p);
        // Maps time to -1..1, so the growing half runs below 0 and the decaying half from 0 on.
        t = t * 2 - 1;
        if (t < 0) {
            return -0.5 * (a * std::pow(2, 10 * t) * std::sin((t - s) * 2 * Pi / p));
        }
        return a * std::pow(2, -10 * t) * std::sin((t - s) * 2 * Pi / p) * 0.5 + 1;
    }
    case Ease::InBack:
        // Negative until t passes overshoot / (overshoot + 1), about 0.63 by default; t = 0.5
        // gives about -0.088.
        return t * t * ((overshoot + 1) * t - overshoot);
    case Ease::OutBack:
        t -= 1;
        return 1 + t * t * ((overshoot + 1) * t + overshoot);
    case Ease::InOutBack: {
        const double s = overshoot * 1.525;
        if (t < 0.5) {
            return (std::pow(2 * t, 2) * ((s + 1) * 2 * t - s)) / 2;
        }
        return (std::pow(2 * t - 2, 2) * ((s + 1) * (t * 2 - 2) + s) + 2) / 2;
    }
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half replays a whole bounce at half height: t = 0.25 gives (1 - OutBounce(0.5)) / 2
        // = 0.1171875.
        return t < 0.5 ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    }
    // Reached only by a value outside the enumerators, which then acts as Linear.
    return t;
}

} // namespace Corvella::Engine
