// The product's analytics helpers: the timer parameter and the application error event.

#include "analytics/product/TilloraAnalyticsExtensions.h"

#include "analytics/RecordingAnalyticsProvider.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using namespace std::chrono_literals;
using Analytics::AnalyticsParameter;
using Analytics::RecordingAnalyticsProvider;

// Sends events through a recording provider and compares what it captured with the expected
// parameters. The timer table goes through an event builder, while the error helper gets the
// provider directly and sends by itself. Each check first asserts exactly one event, so reading
// the first one is valid.
TEST(TilloraAnalyticsExtensions, TimerAddsWholeSecondsOfAPositiveDurationOnly) {
    struct Case {
        std::chrono::nanoseconds timer;
        std::vector<AnalyticsParameter> expected;
    };
    // Fractions are cut, not rounded: 90'900ms is 90.9 s and gives 90. 999ms still counts as
    // positive, so it adds a timer of 0, unlike 0ms, which adds none.
    const std::vector<Case> cases = {
        {90'900ms, {{"timer", std::int64_t{90}}}},
        {999ms, {{"timer", std::int64_t{0}}}},
        {0ms, {}},
        {-5s, {}},
    };
    for (const Case& c : cases) {
        RecordingAnalyticsProvider provider;
        Analytics::AnalyticsEventBuilder builder(provider, "level_won");
        AnalyticsExtensions::AddTimer(builder, c.timer).Send();
        const auto events = provider.Events();
        ASSERT_EQ(events.size(), 1u);
        EXPECT_EQ(events[0].Parameters, c.expected) << c.timer.count() << "ns";
    }
}

TEST(TilloraAnalyticsExtensions, ErrorEventIsSentOnceWithCodeAndMessage) {
    RecordingAnalyticsProvider provider;
    AnalyticsExtensions::LogErrorEvent(provider, 404, "level pack missing");
    const auto events = provider.Events();
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].Name, "app_errors");
    // The code is expected as a 64-bit integer, not as text, and ahead of the message.
    const std::vector<AnalyticsParameter> expected = {{"code", std::int64_t{404}},
                                                      {"message", std::string("level pack missing")}};
    EXPECT_EQ(events[0].Parameters, expected);
}

} // namespace
} // namespace Corvella::Tillora
