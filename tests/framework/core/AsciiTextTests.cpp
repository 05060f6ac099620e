/*
 * Runs AsciiText through tables of inputs with expected results, then through all 256 byte values,
 * to pin down that case folding and trimming look at ASCII bytes alone. The equality, prefix and
 * fold tables share one idea: near misses such as '@' and '`', and UTF-8 sequences whose bytes
 * must stay as they are. The byte loops work out their expected value by range checks of their
 * own, so they don't depend on the functions under test. A static_assert at the end checks a few
 * of the calls while compiling.
 */
#include "framework/core/AsciiText.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>

using Corvella::AsciiText;

namespace {

// The views point at string literals, which live for the whole program, so the constexpr table
// below can hold them without copying.
struct AsciiEqualityCase {
    std::string_view a;
    std::string_view b;
    bool equal;
};

// The bytes just outside the letter ranges ('@' before 'A', '[' after 'Z', '`' before 'a', '{' after 'z') are
// 32 apart from one another too, so a fold that adds or clears 0x20 without checking the range mixes them up.
constexpr AsciiEqualityCase AsciiEqualityCases[] = {
    {"", "", true},
    {"", "a", false},
    {"Content-Length", "content-length", true},
    {"HEAD", "head", true},
    {"hEaD", "HeAd", true},
    {"GET", "GETS", false},
    {"GETS", "GET", false},
    {"POST", "PUT", false},
    {"@", "`", false},
    {"[", "{", false},
    {"a@b", "A`B", false},
    {"Z[", "z{", false},
    {"Z[", "z[", true},
    {"user@Host", "USER@host", true},
    {"x-1_2", "X-1_2", true},
    {"\xC3\x84pfel", "\xC3\xA4pfel", false}, // "Äpfel" and "äpfel": only ASCII letters fold
    {"\xC3\x84X", "\xC3\x84x", true},
    {"caf\xC3\xA9", "CAF\xC3\xA9", true},
    {"caf\xC3\xA9", "CAF\xC3\x89", false},
    {std::string_view("a\0b", 3), std::string_view("A\0B", 3), true},
    {std::string_view("a\0b", 3), "A", false},
};

TEST(AsciiTextTests, EqualsIgnoreCase_FoldsOnlyAsciiLettersAndNeedsTheSameLength) {
    for (const auto& c : AsciiEqualityCases) {
        EXPECT_EQ(AsciiText::EqualsIgnoreCase(c.a, c.b), c.equal) << '"' << c.a << "\" vs \"" << c.b << '"';
        // The swapped call shows that the result doesn't depend on argument order, for example
        // when only the second text is the longer one.
        EXPECT_EQ(AsciiText::EqualsIgnoreCase(c.b, c.a), c.equal) << '"' << c.b << "\" vs \"" << c.a << '"';
    }
}

TEST(AsciiTextTests, StartsWithIgnoreCase_ComparesThePrefixOnly) {
    struct PrefixCase {
        std::string_view text;
        std::string_view prefix;
        bool starts;
    };
    // "Content" has 7 characters against a prefix of 8, so a text shorter than its prefix must
    // give false. "Contents-Type" is long enough but differs at index 7, where 's' meets '-'. An
    // empty prefix matches any text, the empty one included.
    constexpr PrefixCase cases[] = {
        {"Content-Type", "content-", true},
        {"CONTENT-", "content-", true},
        {"Content", "content-", false},
        {"Contents-Type", "content-", false},
        {"anything", "", true},
        {"", "", true},
        {"", "a", false},
        {"dur=12.5", "DUR=", true},
        {"du=1", "dur=", false},
        {"[ab", "{AB", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsciiText::StartsWithIgnoreCase(c.text, c.prefix), c.starts)
            << '"' << c.text << "\" starts with \"" << c.prefix << '"';
    }
}

TEST(AsciiTextTests, ToLowerAndToUpper_ChangeOnlyAsciiLettersAndKeepUtf8Bytes) {
    struct CaseFoldCase {
        std::string_view text;
        std::string_view lower;
        std::string_view upper;
    };
    constexpr CaseFoldCase cases[] = {
        {"", "", ""},
        {"Hello, World!", "hello, world!", "HELLO, WORLD!"},
        {"@[`{", "@[`{", "@[`{"},
        {"AZaz", "azaz", "AZAZ"},
        {".WAV", ".wav", ".WAV"},
        {"\xC3\x84rger \xC3\xA4rger", "\xC3\x84rger \xC3\xA4rger", "\xC3\x84RGER \xC3\xA4RGER"},
        {"\xE4\xB8\xAD-Zh", "\xE4\xB8\xAD-zh", "\xE4\xB8\xAD-ZH"},
        {"Istanbul", "istanbul", "ISTANBUL"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(AsciiText::ToLower(c.text), c.lower) << c.text;
        EXPECT_EQ(AsciiText::ToUpper(c.text), c.upper) << c.text;
        // The in-place form changes its argument, so it gets an owned copy; the views in the table
        // refer to read-only literals.
        std::string inPlace(c.text);
        AsciiText::ToLowerInPlace(inPlace);
        EXPECT_EQ(inPlace, c.lower) << c.text;
    }
}

// Every byte value, so that no byte outside 'A'..'Z' / 'a'..'z' moves (the high half is where a locale's
// single-byte case tables would turn UTF-8 sequences into other bytes).
TEST(AsciiTextTests, ToLowerAndToUpper_MapEveryByteExplicitly) {
    for (int value = 0; value < 256; ++value) {
        // Where char is signed, values from 128 up become negative here, which is why the range
        // checks below test the int and not c.
        const char c = static_cast<char>(value);
        // 'a' - 'A' is 32, so 'Q' (81) is expected to become 'q' (113), while '[' (91) lies past
        // 'Z' and stays 91.
        const char lower = value >= 'A' && value <= 'Z' ? static_cast<char>(value + ('a' - 'A')) : c;
        const char upper = value >= 'a' && value <= 'z' ? static_cast<char>(value - ('a' - 'A')) : c;
        EXPECT_EQ(AsciiText::ToLower(c), lower) << value;
        EXPECT_EQ(AsciiText::ToUpper(c), upper) << value;
        // A single char has no terminator after it, so the view needs its length of 1; that also
        // lets value 0 count as a one-byte text.
        EXPECT_TRUE(AsciiText::EqualsIgnoreCase(std::string_view(&c, 1), std::string_view(&lower, 1))) << value;
        EXPECT_EQ(AsciiText::ToLower(std::string_view(&c, 1)), std::string(1, lower)) << value;
    }
}

// Only the six ASCII white-space bytes are trimmed, and only at the ends; a UTF-8 no-break space stays.
TEST(AsciiTextTests, Trim_RemovesAsciiWhiteSpaceAtTheEndsOnly) {
    struct Case {
        std::string_view text;
        std::string_view trimmed;
    };
    // "\x0e" is split from "a" because a hex escape takes in every hex digit that follows it. The
    // byte 0x0e comes right after '\r' (0x0d), so it tests the upper edge of the range. The NUL
    // row needs an explicit length, and its inner space stays because the NUL before it is not
    // white space.
    constexpr Case cases[] = {
        {"", ""},
        {" \t\n\v\f\r", ""},
        {" a b ", "a b"},
        {"\x0e"
         "a",
         "\x0e"
         "a"},
        {"\xC2\xA0id\xC2\xA0", "\xC2\xA0id\xC2\xA0"},
        {std::string_view("\0 x", 3), std::string_view("\0 x", 3)},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AsciiText::Trim(c.text), c.trimmed) << c.text;
    }
    for (int value = 0; value < 256; ++value) {
        // '\t' to '\r' are the codes 9 to 13; with the space, 32, that makes the six bytes.
        const bool white = value == ' ' || (value >= '\t' && value <= '\r');
        EXPECT_EQ(AsciiText::IsWhiteSpace(static_cast<char>(value)), white) << value;
    }
}

static_assert(AsciiText::EqualsIgnoreCase("Infinity", "infinity") && !AsciiText::EqualsIgnoreCase("@", "`") &&
                  AsciiText::StartsWithIgnoreCase("HEAD /", "head") && AsciiText::ToLower('Q') == 'q',
              "the comparisons are usable in constant expressions");

} // namespace
