#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/RecordingAnalyticsProvider.h"

#include "framework/core/Clock.h"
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
using ValueTypes = AnalyticsEventParameter::ValueTypes;

// A decimal amount as the product layer holds one: anything with ToDouble().
struct Price {
    double value;
    double ToDouble() const { return value; }
};

// Each case adds one value to an event named "e"; `expected` is what reached the logger.
struct AddCase {
    const char* what;
    void (*add)(AnalyticsEventBuilder&);
    std::vector<AnalyticsEventParameter> expected;
};

TEST(AnalyticsEventBuilder, EachValueIsStoredAsItsKindOrLeftOut) {
    const AddCase cases[] = {
        {"null text", [](AnalyticsEventBuilder& b) { b.AddParameter("a", static_cast<const char*>(nullptr)); }, {}},
        {"empty text", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::string()); }, {{"a", std::string()}}},
        {"text", [](AnalyticsEventBuilder& b) { b.AddParameter("a", "x"); }, {{"a", std::string("x")}}},
        {"optional text", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<std::string>{}); }, {}},
        {"optional bool", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<bool>{}); }, {}},
        {"optional int", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<std::int32_t>{}); }, {}},
        {"optional double", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<double>{}); }, {}},
        {"optional date", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<UtcTime>{}); }, {}},
        {"optional decimal", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<Price>{}); }, {}},
        {"bool", [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<bool>(false)); }, {{"a", false}}},
        {"int", [](AnalyticsEventBuilder& b) { b.AddParameter("a", 12); }, {{"a", std::int64_t{12}}}},
        {"long",
         [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::int64_t{5'000'000'000}); },
         {{"a", std::int64_t{5'000'000'000}}}},
        {"90.9 s",
         [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::chrono::nanoseconds(90'900ms)); },
         {{"a", std::int64_t{90}}}},
        {"-1.5 s",
         [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::chrono::nanoseconds(-1'500ms)); },
         {{"a", std::int64_t{-1}}}},
        {"the epoch", [](AnalyticsEventBuilder& b) { b.AddParameter("a", UtcTime{}); }, {}},
        {"before the epoch", [](AnalyticsEventBuilder& b) { b.AddParameter("a", UtcTime{} - 10s); }, {}},
        {"the minimum date", [](AnalyticsEventBuilder& b) { b.AddParameter("a", UtcTime::min()); }, {}},
        {"epoch + 1 s",
         [](AnalyticsEventBuilder& b) { b.AddParameter("a", std::optional<UtcTime>(UtcTime{} + 1s)); },
         {{"a", std::int64_t{1}}}},
        {"0.1f", [](AnalyticsEventBuilder& b) { b.AddParameter("a", 0.1f); }, {{"a", static_cast<double>(0.1f)}}},
        {"decimal", [](AnalyticsEventBuilder& b) { b.AddParameter("a", Price{4.99}); }, {{"a", 4.99}}},
        {"empty name", [](AnalyticsEventBuilder& b) { b.AddParameter("", 1); }, {{"", std::int64_t{1}}}},
        {"a name twice",
         [](AnalyticsEventBuilder& b) { b.AddParameter("a", 1).AddParameter("a", 2); },
         {{"a", std::int64_t{1}}, {"a", std::int64_t{2}}}},
    };
    for (const AddCase& c : cases) {
        RecordingAnalyticsProvider logger;
        auto builder = AnalyticsExtensions::GetEventBuilder(logger, "e");
        c.add(builder);
        builder.Send();
        ASSERT_EQ(logger.Events().size(), 1u) << c.what;
        EXPECT_EQ(logger.Events()[0].Parameters, c.expected) << c.what;
    }
}

TEST(AnalyticsEventBuilder, AFloatIsWidenedNotReadBackFromItsShortestText) {
    RecordingAnalyticsProvider logger;
    AnalyticsExtensions::GetEventBuilder(logger, "e").AddParameter("single", 0.1f).Send();
    double value = 0;
    ASSERT_TRUE(logger.Events()[0].Parameters[0].TryGetFloat(value));
    EXPECT_NE(value, 0.1);
    EXPECT_EQ(value, 0.10000000149011612);
}

TEST(AnalyticsEventBuilder, AddParametersNumbersTheTextsThatAreThereFromOne) {
    RecordingAnalyticsProvider logger;
    const std::vector<std::optional<std::string>> items{"a", std::string(), std::nullopt, "b"};
    AnalyticsExtensions::GetEventBuilder(logger, "e").AddParameter("before", 1).AddParameters("w", items).Send();
    EXPECT_EQ(logger.EventTexts(), std::vector<std::string>{"e(before=1, w1=a, w2=b)"});
}

TEST(AnalyticsEventBuilder, A65thParameterGrowsTheListAndAllReachTheLoggerInOrder) {
    RecordingAnalyticsProvider logger;
    auto builder = AnalyticsExtensions::GetEventBuilder(logger, "e");
    for (std::int32_t i = 0; i < 65; ++i) {
        builder.AddParameter("p" + std::to_string(i), i);
    }
    builder.Send();
    const auto parameters = logger.Events()[0].Parameters;
    ASSERT_EQ(parameters.size(), 65u);
    for (std::int32_t i = 0; i < 65; ++i) {
        EXPECT_EQ(parameters[i], AnalyticsEventParameter("p" + std::to_string(i), std::int64_t{i}));
    }

    AnalyticsEventParameterList list;
    EXPECT_EQ(list.Capacity(), 64u);
    for (int i = 0; i < 65; ++i) {
        list.Add(AnalyticsEventParameter("x", true), list.Version());
    }
    EXPECT_EQ(list.Capacity(), 128u);
    EXPECT_EQ(list.Span().size(), 65u);
}

// How a builder is reached after it was sent: itself, a copy made before Send, or the builder it was moved to.
struct StaleCase {
    const char* what;
    bool copy;
    bool move;
};

TEST(AnalyticsEventBuilder, ASentBuilderAndEveryCopyOfItRefuseToAddOrSendAgain) {
    for (const StaleCase c : {StaleCase{"itself", false, false}, StaleCase{"a copy", true, false},
                              StaleCase{"after a move", false, true}}) {
        RecordingAnalyticsProvider logger;
        auto builder = AnalyticsExtensions::GetEventBuilder(logger, "e");
        builder.AddParameter("a", 1);
        AnalyticsEventBuilder other = c.move ? AnalyticsEventBuilder(std::move(builder)) : builder;
        (c.move ? other : builder).Send();
        AnalyticsEventBuilder& stale = c.copy || c.move ? other : builder;
        if (c.move) {
            // The moved-from builder shares the sent list too.
            EXPECT_THROW(builder.AddParameter("b", 2), InvalidOperationException) << c.what;
        }

        try {
            stale.AddParameter("b", 2);
            ADD_FAILURE() << c.what << ": a parameter was added after Send";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Cannot add event parameters after Send() has been called.") << c.what;
        }
        try {
            stale.Send();
            ADD_FAILURE() << c.what << ": a second Send succeeded";
        } catch (const InvalidOperationException& error) {
            EXPECT_STREQ(error.what(), "Send() can only be called once") << c.what;
        }
        EXPECT_THROW(stale.AddParameter("c", std::optional<std::string>{}), InvalidOperationException) << c.what;
        EXPECT_EQ(logger.EventTexts(), std::vector<std::string>{"e(a=1)"}) << c.what;
    }
}

TEST(AnalyticsEventBuilder, AStaleCopyNeverTouchesTheParametersOfTheBuilderThatGetsItsList) {
    RecordingAnalyticsProvider logger;
    auto first = AnalyticsExtensions::GetEventBuilder(logger, "first");
    AnalyticsEventBuilder copy = first;
    first.Send();
    // The pool may hand the same list to the next builder: the copy's version no longer matches it.
    auto second = AnalyticsExtensions::GetEventBuilder(logger, "second");
    second.AddParameter("kept", 1);
    EXPECT_THROW(copy.AddParameter("stale", 2), InvalidOperationException);
    EXPECT_THROW(copy.Send(), InvalidOperationException);
    second.Send();
    EXPECT_EQ(logger.EventTexts(), (std::vector<std::string>{"first()", "second(kept=1)"}));
}

TEST(AnalyticsEventBuilder, ALoggerThatRaisesGetsTheListBackToThePoolAndTheBuilderStaysStale) {
    struct FailingLogger final : IAnalyticsEventLogger {
        using IAnalyticsEventLogger::LogEvent;
        void LogEvent(const AnalyticsEvent&) override { throw std::runtime_error("offline"); }
    } failing;
    // Take every idle list, so that the one handed out next is the failed builder's.
    std::vector<std::shared_ptr<AnalyticsEventParameterList>> drained;
    while (AnalyticsEventBuilder::Pool().IdleCount() > 0) {
        drained.push_back(AnalyticsEventBuilder::Pool().Get());
    }
    auto builder = AnalyticsExtensions::GetEventBuilder(failing, "e");
    builder.AddParameter("a", 1);

    EXPECT_THROW(builder.Send(), std::runtime_error);
    EXPECT_EQ(AnalyticsEventBuilder::Pool().IdleCount(), 1u);
    EXPECT_THROW(builder.Send(), InvalidOperationException);
    EXPECT_THROW(builder.AddParameter("b", 2), InvalidOperationException);

    RecordingAnalyticsProvider logger;
    AnalyticsExtensions::GetEventBuilder(logger, "next").Send();
    EXPECT_EQ(logger.EventTexts(), std::vector<std::string>{"next()"}) << "the returned list starts empty";
    for (auto& list : drained) {
        AnalyticsEventBuilder::Pool().Return(std::move(list));
    }
}

TEST(AnalyticsEventBuilder, EachEventHasANewIdAndTheTimeOfItsSend) {
    const auto clock = std::make_shared<ManualClock>(UtcTime{std::chrono::seconds{1'800'000'000}});
    AnalyticsEvent::SetClock(clock);
    RecordingAnalyticsProvider logger;
    AnalyticsExtensions::GetEventBuilder(logger, "a").Send();
    clock->Advance(5s);
    AnalyticsExtensions::GetEventBuilder(logger, "b").Send();
    AnalyticsEvent::SetClock(nullptr);

    const auto events = logger.Events();
    EXPECT_EQ(events[0].Timestamp, UtcTime{std::chrono::seconds{1'800'000'000}});
    EXPECT_EQ(events[1].Timestamp, UtcTime{std::chrono::seconds{1'800'000'005}});
    EXPECT_FALSE(events[0].Xguid.IsEmpty());
    EXPECT_NE(events[0].Xguid, events[1].Xguid);
    EXPECT_EQ(events[0].Xguid.ToHex().size(), 32u);
}

TEST(AnalyticsExtensions, ParametersAsTextAndTheEventsWithoutABuilder) {
    const std::string name = "e";
    const std::vector<AnalyticsEventParameter> parameters{{"x", std::int64_t{1}}, {"y", true}};
    EXPECT_EQ(AnalyticsExtensions::GetParametersAsString(AnalyticsEvent(name, parameters)), "[x=1, y=True]");
    EXPECT_EQ(AnalyticsExtensions::GetParametersAsString(AnalyticsEvent(name, {})), "[]");
    EXPECT_EQ(AnalyticsEvent(name, parameters).ToString(), "e [x=1, y=True]");

    RecordingAnalyticsProvider logger;
    AnalyticsExtensions::LogEvent(logger, "plain");
    AnalyticsExtensions::SetUserId(logger, std::optional<std::string>("u-1"));
    AnalyticsExtensions::SetUserId(logger, std::nullopt);
    logger.LogEvent("two_arguments", {{"n", std::int64_t{2}}});
    EXPECT_EQ(logger.EventTexts(), (std::vector<std::string>{"plain()", "two_arguments(n=2)"}));
    EXPECT_EQ(logger.UserPropertyTexts(), (std::vector<std::string>{"uid=u-1", "uid=<none>"}));
}

TEST(AnalyticsEvent, ItsStoredCopyRebuildsItWithTheSameIdTimeAndParameters) {
    const std::string name = "level_up";
    const std::vector<AnalyticsEventParameter> parameters{{"level", std::int64_t{3}}, {"text", std::string("t")}};
    const AnalyticsEvent original(name, parameters);
    const AnalyticsEventDto copy = original.ToDto();
    const AnalyticsEvent rebuilt(copy);

    EXPECT_EQ(rebuilt.Name(), "level_up");
    EXPECT_EQ(rebuilt.Xguid(), original.Xguid());
    EXPECT_EQ(rebuilt.Timestamp(), original.Timestamp());
    EXPECT_EQ(std::vector<AnalyticsEventParameter>(rebuilt.Parameters().begin(), rebuilt.Parameters().end()),
              parameters);
    EXPECT_NE(rebuilt.Parameters().data(), parameters.data()) << "the copy owns its parameters";
}

} // namespace
} // namespace Corvella::Analytics
