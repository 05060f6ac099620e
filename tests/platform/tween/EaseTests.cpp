/*
 * Checks the easing functions and the keyframe curve at points whose results can be worked out by
 * hand. A table holds the halfway value of each listed ease, and one parameterised test takes the
 * same three samples from every row, so covering another ease needs only another row. Separate
 * tests cover the overshoot argument, times outside 0 to 1, and curve sampling before, between and
 * after the keys.
 */
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

#include <gtest/gtest.h>

namespace Corvella::Engine {
namespace {

struct EaseCase {
    Ease ease;
    // Rounded to a few decimals, hence the tolerance of 1e-5 at the halfway point against 1e-9 at
    // the ends. It may lie outside 0 to 1, as the back and elastic rows do.
    double atHalf;
};

class EaseAtEnds : public testing::TestWithParam<EaseCase> {};

TEST_P(EaseAtEnds, StartsAtZeroPassesHalfAndEndsAtOne) {
    const auto& c = GetParam();
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0), 0, 1e-9);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 0.5), c.atHalf, 1e-5);
    EXPECT_NEAR(EaseFunctions::Evaluate(c.ease, 1), 1, 1e-9);
}

// An Out ease is its In ease turned around, so the two halfway values of a pair add up to 1:
// InQuad gives 0.5 * 0.5 = 0.25 and OutQuad 0.75, InBack -0.0876975 and OutBack 1.0876975. By the
// same symmetry the InOut rows pass through 0.5.
INSTANTIATE_TEST_SUITE_P(
    Standard, EaseAtEnds,
    testing::Values(EaseCase{Ease::Linear, 0.5}, EaseCase{Ease::InSine, 0.292893}, EaseCase{Ease::OutSine, 0.707107},
                    EaseCase{Ease::InOutSine, 0.5}, EaseCase{Ease::InQuad, 0.25}, EaseCase{Ease::OutQuad, 0.75},
                    EaseCase{Ease::InOutQuad, 0.5}, EaseCase{Ease::InCubic, 0.125}, EaseCase{Ease::OutCubic, 0.875},
                    EaseCase{Ease::InOutCubic, 0.5}, EaseCase{Ease::InQuart, 0.0625}, EaseCase{Ease::OutQuart, 0.9375},
                    EaseCase{Ease::InOutQuart, 0.5}, EaseCase{Ease::InQuint, 0.03125},
                    EaseCase{Ease::OutQuint, 0.96875}, EaseCase{Ease::InOutQuint, 0.5}, EaseCase{Ease::InExpo, 0.03125},
                    EaseCase{Ease::OutExpo, 0.96875}, EaseCase{Ease::InOutExpo, 0.5}, EaseCase{Ease::InCirc, 0.133975},
                    EaseCase{Ease::OutCirc, 0.866025}, EaseCase{Ease::InOutCirc, 0.5},
                    EaseCase{Ease::InBack, -0.0876975}, EaseCase{Ease::OutBack, 1.0876975},
                    EaseCase{Ease::InOutBack, 0.5}, EaseCase{Ease::InElastic, -0.015625},
                    EaseCase{Ease::OutElastic, 1.015625}, EaseCase{Ease::InOutElastic, 0.5},
                    EaseCase{Ease::InBounce, 0.234375}, EaseCase{Ease::OutBounce, 0.765625},
                    EaseCase{Ease::InOutBounce, 0.5}));

TEST(EaseParameters, BackOvershootAndTimeOutsideTheRange) {
    // A smaller overshoot swings less past the end.
    EXPECT_GT(EaseFunctions::Evaluate(Ease::OutBack, 0.8), EaseFunctions::Evaluate(Ease::OutBack, 0.8, 0.2));
    // Cubic out at the half is 1 - 0.5 * 0.5 * 0.5 = 0.875.
    EXPECT_DOUBLE_EQ(EaseFunctions::Evaluate(Ease::OutBack, 0.5, 0), 0.875); // no overshoot: plain cubic out
    // Time is held to 0 to 1 before the ease is applied; squaring the raw times would give 9 and
    // 49.
    EXPECT_DOUBLE_EQ(EaseFunctions::Evaluate(Ease::InQuad, -3), 0);
    EXPECT_DOUBLE_EQ(EaseFunctions::Evaluate(Ease::InQuad, 7), 1);
}

TEST(AnimationCurveEvaluate, InterpolatesBetweenKeysAndHoldsTheEnds) {
    const auto line = AnimationCurve::Linear(0, 0, 2, 4);
    EXPECT_FLOAT_EQ(line.Evaluate(1), 2);
    EXPECT_FLOAT_EQ(line.Evaluate(-1), 0);
    EXPECT_FLOAT_EQ(line.Evaluate(3), 4);

    // Out and back: 0 at both ends, 1 at the middle key; given out of order.
    const AnimationCurve swing({{1, 0, 0, 0}, {0, 0, 0, 0}, {0.5f, 1, 0, 0}});
    // The key at time 1 was passed first, so these samples hold only if the curve puts its keys in
    // time order itself.
    EXPECT_FLOAT_EQ(swing.Evaluate(0), 0);
    EXPECT_FLOAT_EQ(swing.Evaluate(0.5f), 1);
    EXPECT_FLOAT_EQ(swing.Evaluate(0.25f), 0.5f); // flat slopes: smooth step halfway
    EXPECT_FLOAT_EQ(swing.Evaluate(1), 0);
    EXPECT_FLOAT_EQ(AnimationCurve().Evaluate(0.3f), 0);
}

} // namespace
} // namespace Corvella::Engine
