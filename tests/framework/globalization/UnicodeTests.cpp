/*
 * Checks the conversions between UTF-8, UTF-16 and code points, the letter test and the stepwise
 * decoder. Valid texts run through one table, where each conversion and its reverse must agree
 * with the stored code points and lengths. Ill-formed texts run through a second table, where the
 * throwing calls, the Try form and the validity check must all refuse the same input. Bad encoded
 * text, UTF-8 or UTF-16, must raise FormatException, and bad code points ArgumentException.
 */
#include "framework/core/Exceptions.h"
#include "framework/globalization/Unicode.h"

#include <gtest/gtest.h>

#include <string>

namespace Unicode = Corvella::Globalization::Unicode;
using Corvella::ArgumentException;
using Corvella::FormatException;

namespace {

// Titlecase (U+01C5) and modifier (U+02B0) letters count, while digits of other scripts (U+0663)
// and combining marks (U+0301) do not. Surrogates and values above U+10FFFF must give false, not
// an exception; they are plain integers because a character literal cannot name them.
TEST(Unicode, IsLetterAcceptsLetterCategoriesOnly) {
    struct Case {
        char32_t codePoint;
        bool letter;
    };
    const Case cases[] = {
        {U'A', true},          {U'z', true},       {U'Ж', true},       {U'ب', true},           {U'中', true},
        {U'ß', true},          {U'\u01C5', true},  {U'\u02B0', true},  {U'א', true},           {U'\U00020000', true},
        {U'\U0001D400', true}, {U'5', false},      {U'\u0663', false}, {U' ', false},          {U'-', false},
        {U'!', false},         {U'\u0301', false}, {U'\u00A0', false}, {U'\U0001F600', false}, {0xD800, false},
        {0x110000, false},     {0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Unicode::IsLetter(c.codePoint), c.letter) << std::hex << static_cast<unsigned>(c.codePoint);
    }
}

TEST(Unicode, Utf8RoundTripsThroughCodePointsAndUtf16) {
    struct Case {
        std::string text;
        std::u32string codePoints;
        // Counted in 16-bit units, so "a\U0001F600b" has 3 code points but length 4.
        std::size_t utf16Length;
    };
    // The last row passes its length, as the literal alone would end at the embedded NUL and leave
    // just "a".
    const Case cases[] = {
        {"", U"", 0},
        {"cat", U"cat", 3},
        {"жук", U"жук", 3},
        {"كتاب", U"كتاب", 4},
        {"中文", U"中文", 2},
        {"a\U0001F600b", U"a\U0001F600b", 4},
        {"\U00020000\U00020001", U"\U00020000\U00020001", 4},
        {std::string("a\0b", 3), std::u32string(U"a\0b", 3), 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Unicode::ToCodePoints(c.text), c.codePoints);
        EXPECT_EQ(Unicode::ToUtf8(c.codePoints), c.text);
        EXPECT_EQ(Unicode::Utf16Length(c.text), c.utf16Length);
        EXPECT_EQ(Unicode::Utf16Length(c.codePoints), c.utf16Length);
        EXPECT_EQ(Unicode::CodePointCount(c.text), c.codePoints.size());
        const std::u16string units = Unicode::ToUtf16(c.text);
        EXPECT_EQ(units.size(), c.utf16Length);
        EXPECT_EQ(units, Unicode::ToUtf16(c.codePoints));
        EXPECT_EQ(Unicode::FromUtf16(units), c.text);
        EXPECT_TRUE(Unicode::IsValidUtf8(c.text));
    }
    EXPECT_EQ(Unicode::ToUtf8(U'\U0001F600'), "\U0001F600");
    // 0x1F600 - 0x10000 is 0xF600; its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200,
    // give 0xDE00.
    EXPECT_EQ(Unicode::ToUtf16("\U0001F600"), u"\xD83D\xDE00");
}

TEST(Unicode, IllFormedUtf8IsRefused) {
    const std::string cases[] = {
        "\x80",             // stray continuation byte
        "ab\xC3",           // truncated two-byte sequence
        "\xE4\xB8",         // truncated three-byte sequence
        "\xC0\xAF",         // overlong "/"
        "\xE0\x80\xAF",     // overlong "/"
        "\xED\xA0\x80",     // encoded surrogate U+D800
        "\xF4\x90\x80\x80", // above U+10FFFF
        "\xFF",             // never valid
        "ok\xC3(",          // continuation byte missing
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(testing::PrintToString(text));
        EXPECT_FALSE(Unicode::IsValidUtf8(text));
        EXPECT_THROW((void)Unicode::ToCodePoints(text), FormatException);
        EXPECT_THROW((void)Unicode::Utf16Length(text), FormatException);
        EXPECT_THROW((void)Unicode::CodePointCount(text), FormatException);
        EXPECT_THROW((void)Unicode::ToUtf16(text), FormatException);
        std::u32string codePoints;
        EXPECT_FALSE(Unicode::TryToCodePoints(text, codePoints));
    }
    try {
        (void)Unicode::ToCodePoints("abc\xFF");
        FAIL();
    } catch (const FormatException& e) {
        // Offsets count from zero: "abc" fills bytes 0 to 2, so the bad one is byte 3.
        EXPECT_NE(std::string(e.what()).find("byte 3"), std::string::npos) << e.what();
    }
}

TEST(Unicode, NonScalarValuesAndLoneSurrogatesAreRefused) {
    EXPECT_THROW((void)Unicode::ToUtf8(char32_t{0xD800}), ArgumentException);
    EXPECT_THROW((void)Unicode::ToUtf8(char32_t{0x110000}), ArgumentException);
    EXPECT_THROW((void)Unicode::ToUtf8(std::u32string_view(U"a\xDFFF")), ArgumentException);
    EXPECT_THROW((void)Unicode::ToUtf16(std::u32string_view(U"\x110000")), ArgumentException);
    EXPECT_THROW((void)Unicode::FromUtf16(u"a\xD800"), FormatException);
    // Both halves are present but in the wrong order, so neither forms a pair.
    EXPECT_THROW((void)Unicode::FromUtf16(u"\xDC00\xD800"), FormatException);
}

TEST(Unicode, TryDecodeWalksOneCodePointAtATime) {
    const std::string text = "a\u00e9\U0001F600";
    std::size_t offset = 0;
    char32_t codePoint = 0;
    // The offset is both input and output: it moves past the bytes just decoded, going 0, 1, 3, 7
    // for sequences of one, two and four bytes.
    ASSERT_TRUE(Unicode::TryDecodeUtf8(text, offset, codePoint));
    EXPECT_EQ(codePoint, U'a');
    EXPECT_EQ(offset, 1u);
    ASSERT_TRUE(Unicode::TryDecodeUtf8(text, offset, codePoint));
    EXPECT_EQ(codePoint, U'\u00e9');
    EXPECT_EQ(offset, 3u);
    ASSERT_TRUE(Unicode::TryDecodeUtf8(text, offset, codePoint));
    EXPECT_EQ(codePoint, U'\U0001F600');
    EXPECT_EQ(offset, 7u);
    // At the end of the text the call returns false and leaves the offset at the text's size.
    EXPECT_FALSE(Unicode::TryDecodeUtf8(text, offset, codePoint));
    EXPECT_EQ(offset, 7u);
}

} // namespace
