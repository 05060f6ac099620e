/*
 * Checks how an event builder turns typed parameters into the values an IAnalyticsProvider
 * receives. GetEventBuilder ties a builder to a provider and an event name, AddParameter and
 * AddParameters collect in call order, and Send() hands the event over; most tests then read it
 * back as text from a RecordingAnalyticsProvider. A builder is spent after Send(), even a failed
 * one, so each event needs its own.
 */
#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/RecordingAnalyticsProvider.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace Corvella::Analytics {
namespace {

using namespace std::chrono_literals;

TEST(AnalyticsEventBuilder, Send_KeepsParameterOrderAndConvertsEachKind) {
    RecordingAnalyticsProvider provider;
    // Dates and spans go out as whole seconds with the fraction cut off, not rounded: 900 ms
    // vanish from this date, 75.999 s becomes 75, and -1.5 s becomes -1, towards zero.
    const UtcTime start{std::chrono::seconds{1'700'000'123} + 900ms};

    AnalyticsExtensions::GetEventBuilder(provider, "level_ended_b")
        .AddParameter("text", std::string("abc"))
        .AddParameter("literal", "def")
        .AddParameter("empty", std::string())
        .AddParameter("flag", true)
        .AddParameter("small", 12)
        .AddParameter("large", std::int64_t{5'000'000'000})
        .AddParameter("span", std::chrono::nanoseconds(75'999ms))
        .AddParameter("negative_span", std::chrono::nanoseconds(-1'500ms))
        .AddParameter("date", start)
        .AddParameter("single", 0.1f)
        .AddParameter("double", 2.5)
        .AddParameter("whole", 3.0)
        .AddParameter("tiny", -1.0e-7)
        .Send();

    ASSERT_EQ(provider.Events().size(), 1u);
    EXPECT_EQ(provider.EventTexts()[0], "level_ended_b(text=abc, literal=def, empty=, flag=True, small=12, "
                                        "large=5000000000, span=75, negative_span=-1, date=1700000123, "
                                        "single=0.1, double=2.5, whole=3, tiny=-1e-07)");
    // The provider answers a copy of its events: keep it while its parameters are read.
    const auto events = provider.Events();
    const auto& parameters = events[0].Parameters;
    // Widening 0.1f directly would give 0.10000000149011612, which differs from the double 0.1
    // compared here.
    EXPECT_EQ(parameters[9].Data, AnalyticsParameter::Value(0.1)) << "a float goes out as its decimal value";
    EXPECT_EQ(parameters[10].Data, AnalyticsParameter::Value(2.5));
}

TEST(AnalyticsEventBuilder, AddParameter_LeavesOutMissingTextsAndDatesAtOrBeforeTheEpoch) {
    RecordingAnalyticsProvider provider;
    const char* none = nullptr;

    // Six parameters go in and one comes out: the empty optional, the null pointer and the dates
    // up to and including the epoch leave no trace, not even a name.
    AnalyticsExtensions::GetEventBuilder(provider, "e")
        .AddParameter("optional", std::optional<std::string>{})
        .AddParameter("pointer", none)
        .AddParameter("epoch", UtcTime{})
        .AddParameter("min_date", UtcTime::min())
        .AddParameter("before_epoch", UtcTime{} - 10s)
        .AddParameter("one_second", UtcTime{} + 1s)
        .Send();

    EXPECT_EQ(provider.EventTexts()[0], "e(one_second=1)");
}

TEST(AnalyticsEventBuilder, AddParameters_NumbersTheNonEmptyTextsAndOptionalNumbersAreLeftOutWithoutValue) {
    RecordingAnalyticsProvider provider;
    // The number counts the texts kept, not their place: "b:2;" is third in the list yet becomes
    // extra_params_2. An empty list adds nothing.
    const std::vector<std::string> texts{"a:1;", "", "b:2;", ""};
    AnalyticsExtensions::GetEventBuilder(provider, "e")
        .AddParameter("code", std::optional<std::int32_t>{})
        .AddParameters("extra_params_", texts)
        .AddParameter("revenue", std::optional<double>{})
        .AddParameter("code_2", std::optional<std::int32_t>(204))
        .AddParameter("revenue_2", std::optional<double>(0.5))
        .AddParameters("none_", std::vector<std::string>{})
        .Send();
    EXPECT_EQ(provider.EventTexts()[0], "e(extra_params_1=a:1;, extra_params_2=b:2;, code_2=204, revenue_2=0.5)");
}

TEST(AnalyticsEventBuilder, Send_SecondCallOrLateParameterFailsAndSendsNothingMore) {
    RecordingAnalyticsProvider provider;
    auto builder = AnalyticsExtensions::GetEventBuilder(provider, "e");
    builder.AddParameter("a", 1);
    builder.Send();

    try {
        // The builder refuses before the provider is reached, as the event count at the end stays
        // at one.
        builder.Send();
        FAIL() << "a second Send succeeded";
    } catch (const InvalidOperationException& error) {
        EXPECT_STREQ(error.what(), "Send() can only be called once");
    }
    EXPECT_THROW(builder.AddParameter("b", 2), InvalidOperationException);
    EXPECT_EQ(provider.Events().size(), 1u);
}

TEST(AnalyticsEventBuilder, Send_ProviderFailurePassesOnAndTheBuilderStaysSpent) {
    // Throws straight out of LogEvent. The first Send() lets the exception through and the second
    // is refused, so a failed event can't be retried on the same builder.
    struct FailingProvider final : IAnalyticsProvider {
        void LogEvent(const std::string&, const std::vector<AnalyticsParameter>&) override {
            throw std::runtime_error("offline");
        }
    } provider;
    auto builder = AnalyticsExtensions::GetEventBuilder(provider, "e");

    EXPECT_THROW(builder.Send(), std::runtime_error);
    EXPECT_THROW(builder.Send(), InvalidOperationException);
}

TEST(AnalyticsEventBuilder, PooledList_StartsEmptyForTheNextEvent) {
    RecordingAnalyticsProvider provider;
    {
        // This builder ends with its block, unsent and with a parameter in its list. If a pooled
        // list were reused uncleared, "stale" could turn up in "first", and "x" in "second".
        auto dropped = AnalyticsExtensions::GetEventBuilder(provider, "dropped");
        dropped.AddParameter("stale", 1);
    }
    AnalyticsExtensions::GetEventBuilder(provider, "first").AddParameter("x", 1).Send();
    AnalyticsExtensions::GetEventBuilder(provider, "second").Send();

    EXPECT_EQ(provider.EventTexts(), (std::vector<std::string>{"first(x=1)", "second()"}));
}

} // namespace
} // namespace Corvella::Analytics
