/*
 * Checks AnalyticsEventParameter, a name with one value of a known kind, through its text form,
 * its typed reads and its equality. A table puts the same four questions to each case, and the
 * read test shows that a value answers only for its own kind, apart from the read that also takes
 * a bool. The last test builds parameters through Of(), where absent values of several types
 * become the same null text.
 */
#include "analytics/AnalyticsEventParameter.h"

#include "framework/core/Clock.h"
#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::Analytics {
namespace {

using namespace std::chrono_literals;
using ValueTypes = AnalyticsEventParameter::ValueTypes;

struct KindCase {
    const char* what;
    AnalyticsEventParameter parameter;
    ValueTypes kind;
    const char* text;
    bool isNumber;
    // True for a null text and also for a parameter without a name, even if that one holds a text.
    bool isNull;
};

TEST(AnalyticsEventParameter, EachKindReadsAndWritesAsItsKind) {
    // Some expected texts aren't obvious. A date drops its fraction (the 250 ms), while a span
    // keeps it without trailing zeros: 26 h 3 min 4.5 s is one day and 2:03:04.5. The float 0.1f
    // shows the digits of its double value, unlike in the builder, which sends the short decimal.
    const KindCase cases[] = {
        {"text", {"a", "x"}, ValueTypes::String, "x", false, false},
        {"empty text", {"a", std::string()}, ValueTypes::String, "", false, false},
        {"null text", AnalyticsEventParameter::NullText("a"), ValueTypes::String, "", false, true},
        {"no name", {"", "x"}, ValueTypes::String, "x", false, true},
        {"true", {"a", true}, ValueTypes::Boolean, "True", false, false},
        {"false", {"a", false}, ValueTypes::Boolean, "False", false, false},
        {"integer", {"a", std::int64_t{-42}}, ValueTypes::Integer, "-42", true, false},
        {"32-bit integer", {"a", 7}, ValueTypes::Integer, "7", true, false},
        {"number", {"a", 2.5}, ValueTypes::Float, "2.5", true, false},
        {"whole number", {"a", 3.0}, ValueTypes::Float, "3", true, false},
        {"widened float", {"a", 0.1f}, ValueTypes::Float, "0.10000000149011612", true, false},
        {"date", AnalyticsEventParameter::DateTime("a", UtcTime{std::chrono::seconds{1'714'566'600} + 250ms}),
         ValueTypes::DateTime, "2024-05-01T12:30:00", false, false},
        {"date before the epoch", AnalyticsEventParameter::DateTime("a", UtcTime{} - 1s), ValueTypes::DateTime,
         "1969-12-31T23:59:59", false, false},
        {"span", AnalyticsEventParameter::TimeSpan("a", 90s), ValueTypes::TimeSpan, "0:01:30", false, false},
        {"span with days and a fraction", AnalyticsEventParameter::TimeSpan("a", 26h + 3min + 4s + 500ms),
         ValueTypes::TimeSpan, "1:2:03:04.5", false, false},
        {"negative span", AnalyticsEventParameter::TimeSpan("a", -1500ms), ValueTypes::TimeSpan, "-0:00:01.5", false,
         false},
    };
    for (const KindCase& c : cases) {
        EXPECT_EQ(c.parameter.ValueType(), c.kind) << c.what;
        EXPECT_EQ(c.parameter.ToString(), c.text) << c.what;
        EXPECT_EQ(c.parameter.IsNumber(), c.isNumber) << c.what;
        EXPECT_EQ(c.parameter.IsNull(), c.isNull) << c.what;
    }
    // Both write as an empty text, so ToString() can't tell them apart.
    EXPECT_NE(AnalyticsEventParameter::NullText("a"), AnalyticsEventParameter("a", std::string()))
        << "a null text is not the empty text";
}

TEST(AnalyticsEventParameter, TheTryReadsAnswerOnlyForTheirKindsAndGiveZeroOtherwise) {
    const AnalyticsEventParameter flag("a", true);
    const AnalyticsEventParameter integer("a", std::int64_t{9});
    const AnalyticsEventParameter number("a", 1.5);
    const AnalyticsEventParameter text("a", "9");
    // Both targets start at -1, so a zero after a failed read proves that the read wrote it.
    std::int64_t whole = -1;
    double real = -1;

    EXPECT_FALSE(flag.TryGetInteger(whole));
    EXPECT_EQ(whole, 0);
    EXPECT_TRUE(flag.TryGetIntegerOrBool(whole));
    EXPECT_EQ(whole, 1);
    EXPECT_TRUE(integer.TryGetInteger(whole));
    EXPECT_EQ(whole, 9);
    // An integer isn't widened on request: the read fails and clears the target.
    EXPECT_FALSE(integer.TryGetFloat(real));
    EXPECT_EQ(real, 0.0);
    EXPECT_TRUE(number.TryGetFloat(real));
    EXPECT_EQ(real, 1.5);
    EXPECT_FALSE(number.TryGetIntegerOrBool(whole));
    // The text holds a digit but isn't parsed. The 9 read earlier is gone by now, as a failed read
    // resets the target to zero.
    EXPECT_FALSE(text.TryGetIntegerOrBool(whole));
    EXPECT_EQ(whole, 0);
    EXPECT_EQ(text.Text(), std::optional<std::string_view>("9"));
    EXPECT_FALSE(integer.Text().has_value());
}

TEST(AnalyticsEventParameter, AnUnknownKindCannotBeWritten) {
    AnalyticsEventParameter parameter;
    // Assign() takes the kind as given, so a value outside the known ones is noticed only when the
    // text is asked for.
    parameter.Assign("a", static_cast<ValueTypes>(9), 0);
    EXPECT_THROW((void)parameter.ToString(), InvalidOperationException);
}

TEST(AnalyticsEventParameter, AUserPropertyValueOfEachKind) {
    // Absent values lose their type: an empty text, an empty bool and both forms of null pointer
    // compare equal to the same null text.
    EXPECT_EQ(AnalyticsEventParameter::Of("p", std::optional<std::string>{}), AnalyticsEventParameter::NullText("p"));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", std::optional<bool>{}), AnalyticsEventParameter::NullText("p"));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", nullptr), AnalyticsEventParameter::NullText("p"));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", static_cast<const char*>(nullptr)),
              AnalyticsEventParameter::NullText("p"));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", std::string("x")), AnalyticsEventParameter("p", "x"));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", "x"), AnalyticsEventParameter("p", "x"));
    // False is a value, not an absent one, and stays a Boolean.
    EXPECT_EQ(AnalyticsEventParameter::Of("p", false), AnalyticsEventParameter("p", false));
    // 32-bit numbers, plain or optional, end up as the 64-bit integer kind.
    EXPECT_EQ(AnalyticsEventParameter::Of("p", 12), AnalyticsEventParameter("p", std::int64_t{12}));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", std::optional<std::int32_t>(3)),
              AnalyticsEventParameter("p", std::int64_t{3}));
    EXPECT_EQ(AnalyticsEventParameter::Of("p", 0.5), AnalyticsEventParameter("p", 0.5));
}

} // namespace
} // namespace Corvella::Analytics
