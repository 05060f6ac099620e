#include "framework/globalization/Bidi.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Globalization {
namespace {

std::u32string Reversed(std::u32string text) {
    Bidi::Reverse(text, 0, text.size());
    return text;
}

// What a right-to-left label shows for a text that went through the shaper and the whole reversal.
std::u32string Shown(std::u32string_view text, RightToLeftShapeOptions options = {}) {
    std::u32string buffer;
    Bidi::Shape(text, buffer, options);
    return Bidi::VisualRightToLeft(Reversed(buffer));
}

TEST(Bidi, RightToLeftLinesAreDrawnInVisualOrder) {
    struct Case {
        const char* name;
        std::u32string logical;
        std::u32string visual;
    };
    const Case cases[] = {
        {"hebrew word", U"שלום", U"םולש"},
        {"digits keep their order", U"שלום 2024", U"2024 םולש"},
        {"latin run inside", U"אב abc גד", U"דג abc בא"},
        {"brackets are mirrored", U"(אב)", U"(בא)"},
        // meem reh hah beh alef: joined forms, drawn from the left.
        {"arabic letters join", U"مرحبا", U"\uFE8E\uFE92\uFEA3\uFEAE\uFEE3"},
        // seen lam alef meem: lam and alef become one ligature.
        {"lam alef ligature", U"سلام", U"\uFEE1\uFEFC\uFEB3"},
        {"empty", U"", U""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Bidi::VisualRightToLeft(c.logical), c.visual);
    }
}

TEST(Bidi, TheVisualMapNamesTheLogicalCharacterOfEveryPosition) {
    std::vector<std::size_t> map;
    EXPECT_EQ(Bidi::VisualRightToLeft(U"אב 12", &map), U"12 בא");
    EXPECT_EQ(map, (std::vector<std::size_t>{3, 4, 2, 1, 0}));
    // The ligature's filler is left out, so the map stays as long as the line.
    const std::u32string ligature = Bidi::VisualRightToLeft(U"سلام", &map);
    EXPECT_EQ(ligature.size(), map.size());
}

TEST(Bidi, RightToLeftInputIsDecidedByTheFirstLetterOutsideTags) {
    struct Case {
        std::string text;
        bool rtl;
    };
    const Case cases[] = {
        {"שלום", true},
        {"مرحبا", true},
        {"Hello שלום", false},
        {"<color=red>مرحبا</color>", true},
        {"<b>Hello</b> שלום", false},
        {"12: (שלום)", true},
        {"123 !?", false},
        {"<b></b>", false},
        {"<שלום>abc", false},
        {"", false},
        {"\u08A0", true},        // Arabic Extended-A
        {"\uFB50", true},        // Arabic presentation forms A
        {"\uFEFB", true},        // Arabic presentation forms B
        {"\u0591\u05D0", true},  // a cantillation mark is no letter; the alef decides
        {"\xFF\xD7\x90", false}, // scanning stops at ill-formed bytes
        {"Жук", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(Bidi::IsRightToLeftInput(std::string_view(c.text)), c.rtl);
    }
    EXPECT_TRUE(Bidi::IsRightToLeftInput(std::u32string_view(U"<i>אב")));
}

TEST(Bidi, ShapedTextReversedAsAWholeIsShownLikeTheLogicalText) {
    const std::u32string samples[] = {U"שלום 2024", U"مرحبا بكم 12", U"אב abc (גד)", U"سلام 3.5%"};
    for (const std::u32string& text : samples) {
        SCOPED_TRACE(std::string(text.begin(), text.end()));
        EXPECT_EQ(Shown(text), Bidi::VisualRightToLeft(text));
    }
}

TEST(Bidi, ShapingJoinsArabicAcrossTagsAndKeepsTagsAndDigitsReadable) {
    std::u32string buffer;
    Bidi::Shape(U"<color=red>م</color>رحبا 12", buffer, {});
    EXPECT_EQ(Reversed(buffer), U"<color=red>\uFEE3</color>\uFEAE\uFEA3\uFE92\uFE8E 12");

    // The shaper appends: what was in the buffer stays in front.
    std::u32string appended = U"x";
    Bidi::Shape(U"אב", appended, {});
    EXPECT_EQ(appended, U"xבא");
}

TEST(Bidi, ShapeOptionsChangeDigitsLetterFormsAndTags) {
    const auto logical = [](std::u32string_view text, RightToLeftShapeOptions options) {
        std::u32string buffer;
        Bidi::Shape(text, buffer, options);
        return Reversed(buffer);
    };
    RightToLeftShapeOptions arabicDigits;
    arabicDigits.preserveNumbers = false;
    EXPECT_EQ(logical(U"א 105", arabicDigits), U"א \u0661\u0660\u0665");
    RightToLeftShapeOptions farsi;
    farsi.farsi = true;
    farsi.preserveNumbers = false;
    // Persian yeh (isolated form) and Persian digits.
    EXPECT_EQ(logical(U"\u064A 7", farsi), U"\uFBFC \u06F7");
    // With tags as plain text, the "<" between the letters parts them: both stay isolated.
    RightToLeftShapeOptions plainTags;
    plainTags.fixTags = false;
    EXPECT_EQ(logical(U"ب<b>ب", plainTags), U"\uFE8F<b>\uFE8F");
    EXPECT_EQ(logical(U"ب<b>ب", {}), U"\uFE91<b>\uFE90");
}

TEST(Bidi, ReverseTurnsARangeAndClampsItToTheBuffer) {
    std::u32string text = U"abcdef";
    Bidi::Reverse(text, 1, 3);
    EXPECT_EQ(text, U"adcbef");
    Bidi::Reverse(text, 4, 100);
    EXPECT_EQ(text, U"adcbfe");
    Bidi::Reverse(text, 10, 2);
    EXPECT_EQ(text, U"adcbfe");
}

} // namespace
} // namespace Corvella::Globalization
