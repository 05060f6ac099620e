/*
 * Compares whole formatted log lines with their expected text: time, level tag, category, message,
 * exception and properties. Most tests go through Line, which wraps the parts in a MessageHolder
 * and formats it into an empty string, and every message made that way shows the time
 * 12:34:56.7891. The cut at a maximum length is tested twice, once through complete lines and once
 * on AppendCut alone, where multi-byte characters matter.
 */
#include "LogTestSupport.h"

#include "framework/logging/SimpleTextFormatter.h"

#include <gtest/gtest.h>

namespace Corvella::Logging {
namespace {

using Testing::MakeError;
using Testing::MessageHolder;

// The holder is a local that outlives the Format call, so the formatter can read the message and
// its exception in place.
std::string Line(const SimpleTextFormatter& formatter, LogLevel level, std::string_view category, std::string_view text,
                 std::exception_ptr error = nullptr) {
    MessageHolder message(level, category, text, std::move(error));
    std::string out;
    formatter.Format(*message, out);
    return out;
}

TEST(SimpleTextFormatter, WritesGoldenLines) {
    const SimpleTextFormatter formatter;
    EXPECT_EQ(Line(formatter, LogLevel::Information, "App", "Started"), "[12:34:56.7891][I][App] Started\n");
    EXPECT_EQ(Line(formatter, LogLevel::Error, "App", "Load failed", MakeError("boom")),
              "[12:34:56.7891][E][App] Load failed: InvalidOperationException: boom\n");
    // An empty category loses its brackets as well, rather than leaving "[]".
    EXPECT_EQ(Line(formatter, LogLevel::Warning, "", "No category"), "[12:34:56.7891][W] No category\n");
    // With no message the ": " separator goes too, so the exception text follows the prefix
    // directly.
    EXPECT_EQ(Line(formatter, LogLevel::Error, "App", "", MakeError("boom")),
              "[12:34:56.7891][E][App] InvalidOperationException: boom\n");
    // With neither message nor exception, the space after the prefix still remains.
    EXPECT_EQ(Line(formatter, LogLevel::Information, "App", ""), "[12:34:56.7891][I][App] \n");
}

TEST(SimpleTextFormatter, WritesEachLevelTag) {
    const SimpleTextFormatter formatter;
    // The last case casts 9, a value outside the named levels: it gets no tag and no empty
    // brackets.
    const std::pair<LogLevel, const char*> cases[] = {{LogLevel::Trace, "[T]"},       {LogLevel::Debug, "[D]"},
                                                      {LogLevel::Information, "[I]"}, {LogLevel::Warning, "[W]"},
                                                      {LogLevel::Error, "[E]"},       {LogLevel::Critical, "[C]"},
                                                      {LogLevel::None, "[N]"},        {static_cast<LogLevel>(9), ""}};
    for (const auto& [level, tag] : cases) {
        EXPECT_EQ(Line(formatter, level, "C", "m"), std::string("[12:34:56.7891]") + tag + "[C] m\n");
    }
}

TEST(SimpleTextFormatter, ConsoleFormWritesNoLevelTagAndTimeCanBeLeftOut) {
    SimpleTextFormatter formatter;
    formatter.SetAppendLogLevel(false);
    EXPECT_EQ(Line(formatter, LogLevel::Warning, "App", "m"), "[12:34:56.7891][App] m\n");
    // The level tag is still off from the call above, so only the category is left in the prefix.
    formatter.SetAppendTimestamp(false);
    EXPECT_EQ(Line(formatter, LogLevel::Warning, "App", "m"), "[App] m\n");
}

struct CutCase {
    const char* Name;
    std::size_t MessageUnits;
    bool WithException;
    std::string ExpectedBody; // after "[App] "
};

TEST(SimpleTextFormatter, CutsMessageAndExceptionTogetherAt2048Units) {
    SimpleTextFormatter formatter;
    // The limit covers message, separator and exception together, but not the prefix or the line
    // end. The separator takes two units and is written only if at least one unit of the exception
    // fits after it. After 2045 units three are left, giving ": I"; after 2046 only two are left,
    // so they go to the exception as "In".
    formatter.SetMaxMessageLength(2048);
    const std::string errorText = "InvalidOperationException: boom";
    const CutCase cases[] = {
        {"long message, exception dropped", 5000, true, std::string(2048, 'm')},
        {"one unit left: no separator, first unit of the exception", 2047, true, std::string(2047, 'm') + "I"},
        {"two units left: no separator", 2046, true, std::string(2046, 'm') + "In"},
        {"three units left: separator and one unit", 2045, true, std::string(2045, 'm') + ": I"},
        {"exactly the cut, no exception", 2048, false, std::string(2048, 'm')},
        {"short message with exception", 10, true, std::string(10, 'm') + ": " + errorText},
        {"empty message: the exception alone", 0, true, errorText},
    };
    for (const auto& c : cases) {
        const std::string text(c.MessageUnits, 'm');
        EXPECT_EQ(Line(formatter, LogLevel::Error, "App", text, c.WithException ? MakeError("boom") : nullptr),
                  "[12:34:56.7891][E][App] " + c.ExpectedBody + "\n")
            << c.Name;
    }
}

TEST(SimpleTextFormatter, CutCountsUtf16UnitsAndNeverSplitsACharacter) {
    std::string out;
    // "é" is one unit in two bytes; the emoji is two units in four bytes.
    EXPECT_EQ(SimpleTextFormatter::AppendCut(out, "\xC3\xA9\xF0\x9F\x98\x80x", 2), 1);
    // The first character uses one of the two units, and the emoji needs two where one is left.
    // Writing stops there, so the result is 1 and the "x" that would still fit is not taken.
    EXPECT_EQ(out, "\xC3\xA9");
    out.clear();
    // One unit plus two fills the limit of 3 exactly; the result counts units, not the six bytes
    // written.
    EXPECT_EQ(SimpleTextFormatter::AppendCut(out, "\xC3\xA9\xF0\x9F\x98\x80x", 3), 3);
    EXPECT_EQ(out, "\xC3\xA9\xF0\x9F\x98\x80");
    out.clear();
    // A stray byte counts as one unit and is kept as it is.
    EXPECT_EQ(SimpleTextFormatter::AppendCut(out, "\xFFzz", 2), 2);
    EXPECT_EQ(out, "\xFFz");
}

TEST(SimpleTextFormatter, AppendsPropertiesOnTheirOwnIndentedLines) {
    SimpleTextFormatter formatter;
    formatter.SetAppendProperties(true).SetAppendTimestamp(false);
    MessageHolder message(LogLevel::Information, "App", "m");
    // Properties follow the line end of the message, each on a line that starts with a tab; the
    // number and the string are both written bare, without quotes.
    message->MutablePropertiesMap().Set("Level", std::int64_t{12});
    message->MutablePropertiesMap().Set("Name", std::string("x"));
    std::string out;
    formatter.Format(*message, out);
    EXPECT_EQ(out, "[I][App] m\n\tLevel=12\n\tName=x\n");
}

} // namespace
} // namespace Corvella::Logging
