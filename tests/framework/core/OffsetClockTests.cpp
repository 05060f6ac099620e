/*
 * Covers the parsing of short offset texts into seconds and a clock that shifts another clock's
 * wall time by such an offset. ManualClock stands in for real time, so the results are exact.
 */
#include "framework/core/OffsetClock.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string_view>

namespace Corvella {
namespace {

using std::chrono::seconds;

TEST(ClockOffset, ParsesEveryUnitAndSignAndRefusesTheRest) {
    struct Case {
        std::string_view text;
        std::optional<seconds> offset;
    };
    // A number needs exactly one unit directly after it, with at most one sign in front. "36700d"
    // would fit in seconds but is still refused, so the range is limited as well as the format.
    const Case cases[] = {
        {"15m", seconds(900)},        {"26h", seconds(26 * 3600)},
        {"1d", seconds(86400)},       {"8d", seconds(8 * 86400)},
        {"-2d", seconds(-2 * 86400)}, {"+30s", seconds(30)},
        {"0m", seconds(0)},           {"", std::nullopt},
        {"m", std::nullopt},          {"-", std::nullopt},
        {"15", std::nullopt},         {"15x", std::nullopt},
        {"1.5h", std::nullopt},       {"15 m", std::nullopt},
        {"--1d", std::nullopt},       {"99999999999999999999d", std::nullopt},
        {"36700d", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ParseClockOffset(c.text), c.offset) << c.text;
    }
}

TEST(ClockOffset, MovesWallClockTimeOnly) {
    auto inner = std::make_shared<ManualClock>();
    const OffsetClock clock(inner, seconds(-900));
    EXPECT_EQ(clock.UtcNow(), inner->UtcNow() - seconds(900));
    EXPECT_EQ(clock.Monotonic(), inner->Monotonic());
    inner->Advance(seconds(5));
    // Repeated after the advance to show that the offset is applied on each reading, not fixed at
    // construction.
    EXPECT_EQ(clock.UtcNow(), inner->UtcNow() - seconds(900));
    EXPECT_EQ(clock.Monotonic(), inner->Monotonic());
}

} // namespace
} // namespace Corvella
