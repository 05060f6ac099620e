/*
 * Checks how a label's markup becomes runs of styled text and how a right-to-left line is put in
 * drawing order. RichText::Parse gives the runs in reading order, each with its text, colour and
 * weight, and Bidi::VisualRightToLeft takes such runs and returns them from left to right. Both
 * are called directly on values, so no window, font or renderer is needed.
 */
#include "platform/ui/TextLabel.h"
#include "platform/window/Bidi.h"
#include "platform/window/RichText.h"

#include <gtest/gtest.h>

namespace Corvella::Engine::Window {
namespace {

// Differs from the colours named in the tags, so a run that has it took its colour from the label.
constexpr Color Base{0.2f, 0.4f, 0.6f, 1.0f};

std::string Joined(const std::vector<TextRun>& runs) {
    std::string text;
    for (const TextRun& run : runs) {
        text += run.text;
    }
    return text;
}

TEST(RichText, RunsHoldExactlyTheLabelsPlainText) {
    // Whatever the markup, the text drawn is the text the label reports (and the text front end shows).
    const std::vector<std::string> texts{
        "plain",
        "<b>bold</b> and <i>italic</i>",
        "<color=red>red</color><#00ff00>green</color>",
        "a < b > c",
        "<not closed",
        "<b<b>>x",
        "<1>digit tags stay",
        "<size=40>unknown</size> tags vanish",
        "<" + std::string(200, 'x') + ">too long for a tag",
        "",
    };
    for (const std::string& text : texts) {
        SCOPED_TRACE(text);
        EXPECT_EQ(Joined(RichText::Parse(text, true, Base)), UI::TextLabel::StripTags(text));
    }
    // With rich text switched off the tags are ordinary characters and are drawn.
    EXPECT_EQ(Joined(RichText::Parse("<b>kept</b>", false, Base)), "<b>kept</b>");
}

TEST(RichText, ColourAndStyleTagsStyleTheirRunsAndNest) {
    // The close tag after d returns to the red around it and not to the base colour, so colours
    // stack. Bold goes from c to e, across the change of colour.
    const auto runs = RichText::Parse("a<color=#FF0000>b<b>c<color=blue>d</color>e</b></color>f", true, Base);
    ASSERT_EQ(runs.size(), 6u);
    EXPECT_EQ(runs[0].text, "a");
    EXPECT_EQ(runs[0].color, Base);
    EXPECT_EQ(runs[1].color, (Color{1, 0, 0, 1}));
    EXPECT_FALSE(runs[1].bold);
    EXPECT_EQ(runs[2].text, "c");
    EXPECT_TRUE(runs[2].bold);
    EXPECT_EQ(runs[3].color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(runs[4].text, "e");
    EXPECT_EQ(runs[4].color, (Color{1, 0, 0, 1}));
    EXPECT_TRUE(runs[4].bold);
    EXPECT_EQ(runs[5].text, "f");
    EXPECT_EQ(runs[5].color, Base);
    EXPECT_FALSE(runs[5].bold);
}

TEST(RichText, ABadColourKeepsTheCurrentOneAndItsCloseTagStillPairs) {
    const auto runs = RichText::Parse("<color=red>a<color=#12345>b</color>c</color>d", true, Base);
    // The five-digit colour is refused but its tag still counts as open: the first close tag ends
    // it, and c stays red. Neighbouring text of the same style is one run, hence "abc".
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].text, "abc");
    EXPECT_EQ(runs[0].color, (Color{1, 0, 0, 1}));
    EXPECT_EQ(runs[1].text, "d");
    EXPECT_EQ(runs[1].color, Base);
    // Stray closing tags change nothing.
    EXPECT_EQ(RichText::Parse("</color></b>x", true, Base).front().color, Base);
}

TEST(RichText, ReadsColoursByNameAndHexForm) {
    struct Case {
        const char* text;
        std::optional<Color> expected;
    };
    // Names are matched without regard to case or quotes. Hex takes three, six or eight digits,
    // the last two of eight being the opacity: 80 is 128 of 255.
    const std::vector<Case> cases{
        {"white", Color{1, 1, 1, 1}},
        {"\"RED\"", Color{1, 0, 0, 1}},
        {"#f00", Color{1, 0, 0, 1}},
        {"#00FF00", Color{0, 1, 0, 1}},
        {"#0000ff80", Color{0, 0, 1, 128.0f / 255.0f}},
        {"#ggg", std::nullopt},
        {"#12345", std::nullopt},
        {"chartreuse", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(RichText::ParseColor(c.text), c.expected);
    }
}

TEST(Bidi, RightToLeftLinesAreReorderedAndKeepEachLettersStyle) {
    const TextRun hebrew{"\xD7\x90\xD7\x91\xD7\x92", {1, 0, 0, 1}, true, false}; // alef bet gimel
    const TextRun latin{" abc", {0, 1, 0, 1}, false, false};
    const auto visual = Bidi::VisualRightToLeft({hebrew, latin});
    // From the left: the Latin word (kept in its own order), the space, then the Hebrew letters reversed.
    ASSERT_EQ(visual.size(), 2u);
    EXPECT_EQ(visual[0].text, "abc ");
    EXPECT_EQ(visual[0].color, latin.color);
    // Each letter is two bytes; the letters change places but the bytes within each keep their
    // order.
    EXPECT_EQ(visual[1].text, "\xD7\x92\xD7\x91\xD7\x90");
    EXPECT_TRUE(visual[1].bold);
    EXPECT_TRUE(Bidi::VisualRightToLeft({}).empty());
}

} // namespace
} // namespace Corvella::Engine::Window
