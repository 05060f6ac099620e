/*
 * Checks text formatting, tolerant number reading and character removal. Formatting fills
 * placeholders by name from a list of dictionaries or by index from a list of texts, and throws
 * FormatException for a malformed format. Number reading never throws in these cases but falls
 * back to the caller's default. Tables of cases drive the larger tests, so a new rule usually
 * needs just one more row.
 */
#include "framework/common/StringUtil.h"

#include "framework/core/Exceptions.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Corvella {
namespace {

using Dictionary = StringUtil::Dictionary;

// Inserts the pairs in the order listed, so a case can control the order of the entries.
Dictionary Dict(std::initializer_list<std::pair<std::string, std::string>> entries) {
    Dictionary dictionary;
    for (const auto& [key, value] : entries) {
        dictionary.InsertOrAssign(key, value);
    }
    return dictionary;
}

TEST(StringUtilTest, FormatFromDictionary_FillsNamesAcrossDictionariesAndTrimsQuotes) {
    // The value of a is stored with quotes around it, and they are gone from the result.
    EXPECT_EQ(StringUtil::FormatFromDictionary("{a} and {b}", {Dict({{"a", "\"x\""}}), Dict({{"b", "2"}})}), "x and 2");
}

// One row of the table below. The name becomes part of the test's name, so it must be unique and
// hold only letters, digits or underscores.
struct NamedCase {
    const char* name;
    const char* format;
    std::vector<Dictionary> dictionaries;
    const char* expected;
};

class FormatFromDictionaryTest : public ::testing::TestWithParam<NamedCase> {};

TEST_P(FormatFromDictionaryTest, GivesEachPlaceholderItsValue) {
    EXPECT_EQ(StringUtil::FormatFromDictionary(GetParam().format, GetParam().dictionaries), GetParam().expected);
}

// The rows pin down that substitution happens once. A value of {b} stays as text, and the names 0
// and 1 are looked up as keys, not taken as positions, hence one-zero. The triple braces read as
// an escaped brace, the placeholder and another escaped brace.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatFromDictionaryTest,
    ::testing::Values(
        // A name held by both: the first holder gives it, and the later entries keep their own values.
        NamedCase{"RepeatedKeyTakesTheFirstHolder",
                  "{name} has {coins}, {level}",
                  {Dict({{"name", "Ann"}, {"coins", "5"}}), Dict({{"coins", "9"}, {"level", "3"}})},
                  "Ann has 5, 3"},
        NamedCase{"RepeatedKeyBeforeANewOne",
                  "{b}/{a}/{c}",
                  {Dict({{"a", "1"}, {"b", "2"}}), Dict({{"b", "20"}, {"a", "10"}, {"c", "30"}})},
                  "2/1/30"},
        NamedCase{"NamePlacedTwice", "{a}{a}", {Dict({{"a", "ab"}})}, "abab"},
        // Values and numeric names never turn into placeholders of their own.
        NamedCase{"ValueLooksLikeAPlaceholder", "{a} {b}", {Dict({{"a", "{b}"}, {"b", "y"}})}, "{b} y"},
        NamedCase{"NumericNames", "{1}-{0}", {Dict({{"0", "zero"}, {"1", "one"}})}, "one-zero"},
        NamedCase{"EscapedBraces", "{{{a}}}", {Dict({{"a", "v"}})}, "{v}"},
        NamedCase{"NoDictionaries", "plain text", {}, "plain text"},
        NamedCase{"UnusedEntries", "{a}", {Dict({{"z", "1"}, {"a", "2"}})}, "2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(StringUtilTest, FormatErrors_AreFormatExceptions) {
    // Covers a name that no dictionary holds, braces left open or never opened, a negative or
    // oversized number, a missing width and a brace inside the format part.
    for (const char* format : {"{unknown}", "{a", "a}", "{0", "{-1}", "{99999999999}", "{0,}", "{0:{}"}) {
        EXPECT_THROW(StringUtil::FormatFromDictionary(format, {Dict({{"a", "1"}})}), FormatException) << format;
    }
    // With one text the only valid index is 0.
    EXPECT_THROW(StringUtil::Format("{1}", {"only"}), FormatException);
    // A short text cannot ask for a huge padding.
    EXPECT_THROW(StringUtil::Format("{0,10001}", {"x"}), FormatException);
    // A width of 10000 is still accepted, one less than the refused width above. Being negative,
    // it pads on the right.
    EXPECT_EQ(StringUtil::Format("{0,-10000}", {"x"}).size(), 10000u);
}

TEST(StringUtilTest, Format_AlignsAndIgnoresTheFormatOfTexts) {
    // A width of 4 puts two spaces before ab and -4 puts them after it. The N2 is ignored because
    // 7 is a text, not a number.
    EXPECT_EQ(StringUtil::Format("[{0,4}|{0,-4}|{1:N2}]", {"ab", "7"}), "[  ab|ab  |7]");
    // Widths count letters, not bytes.
    EXPECT_EQ(StringUtil::Format("[{0,3}]", {"\xC3\xA9"}), "[  \xC3\xA9]");
}

struct IntCase {
    const char* text;
    std::int64_t expected;
};

class AsIntTest : public ::testing::TestWithParam<IntCase> {};

TEST_P(AsIntTest, ReadsEveryNumberStyleOrGivesTheDefault) {
    // The default is 7, so a row expecting 7 means that the text was refused.
    EXPECT_EQ(StringUtil::AsInt(GetParam().text, 7), GetParam().expected) << GetParam().text;
}

// The value must be whole after the exponent is applied: 1e3 gives 1000 and 3.00 gives 3, but
// 15e-1 is 1.5 and falls back. Signs may lead or trail, and parentheses negate. The range is that
// of 32 bits, so 2147483647 is read and 2147483648 is refused.
INSTANTIATE_TEST_SUITE_P(Cases, AsIntTest,
                         ::testing::Values(IntCase{"abc", 7}, IntCase{"", 7}, IntCase{"  42 ", 42}, IntCase{"-5", -5},
                                           IntCase{"5-", -5}, IntCase{"(12)", -12}, IntCase{"1,234", 1234},
                                           IntCase{"3.00", 3}, IntCase{"3.5", 7}, IntCase{"1e3", 1000},
                                           IntCase{"15e-1", 7},
                                           IntCase{"\xC2\xA4"
                                                   "9",
                                                   9},
                                           IntCase{"2147483647", 2147483647}, IntCase{"2147483648", 7},
                                           IntCase{"-2147483648", -2147483648LL}, IntCase{"(5", 7}, IntCase{"--5", 7},
                                           IntCase{",5", 7}, IntCase{"1e", 7}));

TEST(StringUtilTest, AsLongAndAsDouble_ReadWideAndFractionalNumbers) {
    EXPECT_DOUBLE_EQ(StringUtil::AsDouble("1,234.5", 0), 1234.5);
    EXPECT_DOUBLE_EQ(StringUtil::AsDouble("-.5e1", 0), -5.0);
    // The exponent is far beyond a double, and the result is the default, not infinity.
    EXPECT_DOUBLE_EQ(StringUtil::AsDouble("1e999999", 3), 3.0);
    EXPECT_DOUBLE_EQ(StringUtil::AsDouble("x", 3), 3.0);
    // The smallest 64-bit value has no positive counterpart, so reading the digits first and
    // negating later would overflow.
    EXPECT_EQ(StringUtil::AsLong("-9,223,372,036,854,775,808", 1), std::numeric_limits<std::int64_t>::min());
    // One above the largest 64-bit value gives the default.
    EXPECT_EQ(StringUtil::AsLong("9223372036854775808", 1), 1);
}

TEST(StringUtilTest, WithoutSpacesAndWithoutChar_RemoveEveryOccurrence) {
    // Only the space character goes; the tab stays.
    EXPECT_EQ(StringUtil::WithoutSpaces(" a b  c\t"), "abc\t");
    EXPECT_EQ(StringUtil::WithoutChar("a-b-\xC3\xA9-", U'-'), "ab\xC3\xA9");
    // The character is a code point that takes two bytes in the text, and both must go together.
    EXPECT_EQ(StringUtil::WithoutChar("\xC3\xA9t\xC3\xA9", U'\u00E9'), "t");
}

} // namespace
} // namespace Corvella
