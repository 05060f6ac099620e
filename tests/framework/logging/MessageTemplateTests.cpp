/*
 * Pins the exact text that message templates, their arguments and the invariant number formats
 * produce. The template tests go through Render, which builds a state from the template and its
 * arguments and appends the message to an empty string. The two parameterized suites call
 * InvariantFormat directly, so a number format can fail there without any placeholder being
 * involved. The last test reads a template state as name and value pairs instead of as one text.
 */
#include "framework/logging/ILogState.h"
#include "framework/logging/InvariantFormat.h"
#include "framework/logging/MessageTemplate.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>

namespace Corvella::Logging {
namespace {

// The state lives only within the expression that formats it, and the references in args stay
// valid until Render returns, so callers can pass temporaries.
template <typename... Args> std::string Render(std::string_view text, const Args&... args) {
    std::string out;
    MakeTemplateState(text, args...).FormatMessage(out, nullptr);
    return out;
}

// A class type whose text comes from its own ToString; it is rendered both as a value and through
// a null shared_ptr.
struct Point {
    int X = 0;
    int Y = 0;
    std::string ToString() const { return "(" + std::to_string(X) + ", " + std::to_string(Y) + ")"; }
};

// The explicit 3 differs from the 0 that enumerators start at, so the rendered "3" shows that the
// underlying number is written, not the name or the ordinal.
enum class Mood { Calm = 3 };

TEST(MessageTemplate, FillsPlaceholdersInOrderWithFormats) {
    EXPECT_EQ(Render("{MethodName} completed in {Timer:N}s", "Load", 1.5), "Load completed in 1.50s");
    EXPECT_EQ(Render("{0} timed out after {1:N}s", "InitializeAsync", 20.0), "InitializeAsync timed out after 20.00s");
    // Names do not select arguments: the same name twice takes two arguments.
    EXPECT_EQ(Render("{A} and {A}", 1, 2), "1 and 2");
    // A positive width pads on the left and a negative one on the right. C is formatted first, and
    // the five characters of "1,234" already exceed its width of 3, so nothing is padded or cut.
    EXPECT_EQ(Render("{A,5}|{B,-5}|{C,3:N0}", "ab", "cd", 1234), "   ab|cd   |1,234");
}

TEST(MessageTemplate, MissingArgumentsStayAsWrittenAndExtraArgumentsAreIgnored) {
    EXPECT_EQ(Render("{Name} has {Count:N0} items"), "{Name} has {Count:N0} items");
    // A placeholder without an argument is copied with its braces, so the reader of a log can see
    // what was not supplied.
    EXPECT_EQ(Render("{Name} has {Count} items", "box"), "box has {Count} items");
    EXPECT_EQ(Render("plain", 1, 2), "plain");
}

TEST(MessageTemplate, BracesEscapeAndMalformedPlaceholdersAreLiteral) {
    EXPECT_EQ(Render("{{literal}} {Name}", "x"), "{literal} x");
    // Of the three closing braces, the first ends the placeholder and the other two form one
    // escaped brace.
    EXPECT_EQ(Render("json {{\"a\":{Value}}}", 1), "json {\"a\":1}");
    // A second opening brace before any closing one makes the first literal, and {Name} still
    // receives the first argument.
    EXPECT_EQ(Render("open { brace {Name}", "x"), "open { brace x");
    EXPECT_EQ(Render("unclosed {Name", "x"), "unclosed {Name");
    EXPECT_EQ(Render("lone } brace"), "lone } brace");
}

TEST(MessageTemplate, RendersEveryKindOfArgument) {
    const std::string text = "text";
    const std::optional<int> none;
    const std::shared_ptr<Point> nullPoint;
    EXPECT_EQ(Render("{A} {B} {C} {D}", true, false, 'c', text), "True False c text");
    EXPECT_EQ(Render("{A} {B} {C}", -42, 42u, std::int64_t{-9'000'000'000}), "-42 42 -9000000000");
    // A null C string and an empty optional must not be read through; both give the same marker as
    // the null shared_ptr below.
    EXPECT_EQ(Render("{A} {B}", static_cast<const char*>(nullptr), none), "(null) (null)");
    EXPECT_EQ(Render("{A} {B}", Point{1, 2}, nullPoint), "(1, 2) (null)");
    EXPECT_EQ(Render("{A}", Mood::Calm), "3");
    // 90,061,500 ms is 1 day, 1 hour, 1 minute and 1.5 seconds; the added 24 hours make the day
    // part 2. The fraction is written with seven digits.
    EXPECT_EQ(Render("{A}", std::chrono::milliseconds(90'061'500) + std::chrono::hours(24)), "2.01:01:01.5000000");
    EXPECT_EQ(Render("{A}", std::make_exception_ptr(InvalidOperationException("boom"))),
              "InvalidOperationException: boom");
}

struct NumberCase {
    double Value;
    const char* Format;
    const char* Expected;
};

class DoubleFormat : public ::testing::TestWithParam<NumberCase> {};

TEST_P(DoubleFormat, MatchesTheInvariantCulture) {
    std::string out;
    InvariantFormat::AppendDouble(out, GetParam().Value, GetParam().Format);
    EXPECT_EQ(out, GetParam().Expected);
}

// Halves round away from zero: 2.5 gives 3 and -2.5 gives -3. The double nearest to 1.005 lies
// slightly below it, hence 1.00, while 999.999 carries into a new digit group. With an empty
// format, the exponent form begins at 1E+15 and below 0.0001, so 123456789012345 and 0.00012 stay
// plain. "D" and the unknown "Q9" give the same text as an empty format for a double.
INSTANTIATE_TEST_SUITE_P(Table, DoubleFormat,
                         ::testing::Values(NumberCase{1.5, "N", "1.50"}, NumberCase{1234.5, "N", "1,234.50"},
                                           NumberCase{1234567.891, "N2", "1,234,567.89"}, NumberCase{2.5, "N0", "3"},
                                           NumberCase{-2.5, "N0", "-3"}, NumberCase{0.125, "N2", "0.13"},
                                           NumberCase{1.005, "N2", "1.00"}, NumberCase{999.999, "N2", "1,000.00"},
                                           NumberCase{-1234.5, "N1", "-1,234.5"}, NumberCase{1234.5, "F", "1234.50"},
                                           NumberCase{1234.5678, "F3", "1234.568"}, NumberCase{0.5, "P0", "50 %"},
                                           NumberCase{1234.5, "E2", "1.23E+003"}, NumberCase{1.5, "", "1.5"},
                                           NumberCase{0.1, "", "0.1"}, NumberCase{100.0, "", "100"},
                                           NumberCase{1e20, "", "1E+20"}, NumberCase{1e-7, "", "1E-07"},
                                           NumberCase{0.0001, "", "0.0001"}, NumberCase{1e-5, "", "1E-05"},
                                           NumberCase{1.2e-5, "", "1.2E-05"}, NumberCase{-1e-5, "", "-1E-05"},
                                           NumberCase{0.00012, "", "0.00012"}, NumberCase{1e15, "", "1E+15"},
                                           NumberCase{123456789012345.0, "", "123456789012345"},
                                           NumberCase{1.5, "D", "1.5"}, NumberCase{1.5, "Q9", "1.5"}));

struct IntegerCase {
    std::int64_t Value;
    const char* Format;
    const char* Expected;
};

class IntegerFormat : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(IntegerFormat, MatchesTheInvariantCulture) {
    std::string out;
    InvariantFormat::AppendInt64(out, GetParam().Value, GetParam().Format);
    EXPECT_EQ(out, GetParam().Expected);
}

// The width of D counts digits without the sign, so -42 with D4 becomes -0042, and the case of X
// sets the case of the hex digits. The smallest int64 is included because its magnitude does not
// fit the type: negating it before printing would overflow.
INSTANTIATE_TEST_SUITE_P(
    Table, IntegerFormat,
    ::testing::Values(IntegerCase{1234567, "", "1234567"}, IntegerCase{1234567, "N0", "1,234,567"},
                      IntegerCase{1234, "N", "1,234.00"}, IntegerCase{-1234, "N0", "-1,234"},
                      IntegerCase{42, "D5", "00042"}, IntegerCase{-42, "D4", "-0042"}, IntegerCase{42, "F1", "42.0"},
                      IntegerCase{255, "X", "FF"}, IntegerCase{255, "x4", "00ff"},
                      IntegerCase{std::numeric_limits<std::int64_t>::min(), "", "-9223372036854775808"}));

TEST(InvariantFormat, TimeOfDayIsTruncatedToTenThousandthsAndWrapsBeforeTheEpoch) {
    std::string out;
    // The argument counts units of 100 ns, 10,000,000 to the second. The fraction 0.7891999 would
    // round to .7892, so the expected .7891 proves that the digits are dropped.
    InvariantFormat::AppendTimeOfDay(out, (12LL * 3600 + 34 * 60 + 56) * 10'000'000 + 7'891'999);
    EXPECT_EQ(out, "12:34:56.7891");
    out.clear();
    // A plain remainder of a negative count would be negative too. Wrapped into the day, -1 s
    // becomes 86,399 s, which is 23:59:59.
    InvariantFormat::AppendTimeOfDay(out, -10'000'000); // one second before midnight of 1970-01-01
    EXPECT_EQ(out, "23:59:59.0000");
}

TEST(MessageTemplate, PropertiesPairNamesWithArgumentsAndKeepTheTemplate) {
    // Turns each value into text inside Add, so the sink does not depend on how long a LogValue
    // remains valid.
    struct Sink final : ILogState::IPropertySink {
        std::vector<std::pair<std::string, std::string>> Seen;
        void Add(std::string_view name, LogValue value) override { Seen.emplace_back(name, ToText(value)); }
    } sink;
    // C has no argument and is therefore not reported. B arrives as 1.5, not 1.50, because its
    // format applies only to the message text. The template itself comes last, under its reserved
    // name.
    MakeTemplateState("{A} then {B:N} then {C}", "x", 1.5).VisitProperties(sink);
    const std::vector<std::pair<std::string, std::string>> expected{
        {"A", "x"}, {"B", "1.5"}, {"{OriginalFormat}", "{A} then {B:N} then {C}"}};
    EXPECT_EQ(sink.Seen, expected);
}

} // namespace
} // namespace Corvella::Logging
