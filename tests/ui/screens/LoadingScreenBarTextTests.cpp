/*
 * Checks how a bar value becomes the percentage line a reader sees, out-of-range values and NaN
 * included.
 */
#include "ui/screens/LoadingScreenBarText.h"

#include <gtest/gtest.h>

#include <limits>

namespace Corvella::Screens {
namespace {

TEST(LoadingScreenBarText, TheBarReadsAsWholePercentRoundedDownAndKeptInRange) {
    struct Case {
        float value;
        const char* expected;
    };
    // 0.29f is stored slightly below 0.29, so multiplying it as a double and truncating would give
    // 28, not 29.
    const Case cases[] = {
        {0.0f, "Loading 0%"},    {0.29f, "Loading 29%"},
        {0.375f, "Loading 37%"}, {0.999f, "Loading 99%"},
        {1.0f, "Loading 100%"},  {1.5f, "Loading 100%"},
        {-0.2f, "Loading 0%"},   {std::numeric_limits<float>::quiet_NaN(), "Loading 0%"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(LoadingScreenBarText::PercentLine(c.value), c.expected) << c.value;
    }
}

} // namespace
} // namespace Corvella::Screens
