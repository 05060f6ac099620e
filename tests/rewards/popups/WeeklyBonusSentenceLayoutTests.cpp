/*
 * Lays sentences into the letter grid and compares each row, as text, with an expected pattern.
 * Lay fills a grid that the caller owns, and WeeklyRowText turns its row-major cells into one
 * character per cell. Because on, off and untouched cells get different characters, a test pins
 * down which cells the walk visited as well as where the letters went.
 */
#include "rewards/popups/WeeklyBonusSentenceLayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace Corvella::Tillora::Presentation {
namespace {

using Layout = WeeklyBonusSentenceLayout;

// A row as text, column 0 first: the letter, "_" for a blank switched on, "." for a cell switched off, "?" for one
// the walk left alone.
std::string WeeklyRowText(const Layout::Grid& grid, std::int32_t row) {
    std::string text;
    for (std::int32_t column = 0; column < Layout::Columns; ++column) {
        const auto& cell = grid[static_cast<std::size_t>(row * Layout::Columns + column)];
        switch (cell.active) {
        case Layout::CellActive::Untouched:
            text += '?';
            break;
        case Layout::CellActive::Off:
            text += '.';
            break;
        case Layout::CellActive::On:
            text += cell.letter.empty() ? std::string("_") : cell.letter;
            break;
        }
    }
    return text;
}

TEST(WeeklyBonusSentenceLayoutTest, WordsWrapWhenTheyDoNotFitAfterTheirBlank) {
    struct Case {
        const char* what;
        std::string sentence;
        bool rightToLeft;
        std::vector<std::string> rows;
    };
    // A word moves down when its blank and letters exceed the 11 columns. BRIGHT and its blank
    // take 7, leaving 4 for the 5 letters of SUNNY, so the blank is switched off and columns 7 to
    // 10 stay untouched.
    const Case cases[] = {
        {"THE SUN IS HOT", "THE SUN IS HOT", false, {"THE_SUN_IS.", "HOT........"}},
        {"6 and 5 letters", "BRIGHT SUNNY", false, {"BRIGHT.????", "SUNNY......"}},
        {"a 13-letter word goes on at the next row", "ABCDEFGHIJKLM", false, {"ABCDEFGHIJK", "LM........."}},
        // Read right to left: the first word's first letter is at column 10.
        {"right to left, 4 and 7", "ABCD EFGHIJK", true, {"JIHGFE_DCBA", "..........K"}},
        {"two spaces give an empty word", "AB  CD", false, {"AB__CD....."}},
        {"a word ending the row", "ABCDEFGHIJK L", false, {"ABCDEFGHIJK", "?L........."}},
        {"letters of several bytes", "ÇA VA", false, {"ÇA_VA......"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Layout::Grid grid;
        Layout::Lay(c.sentence, c.rightToLeft, grid);
        for (std::int32_t row = 0; row < Layout::Rows; ++row) {
            // Rows past the listed ones must be switched off across all columns.
            const std::string expected = static_cast<std::size_t>(row) < c.rows.size()
                                             ? c.rows[static_cast<std::size_t>(row)]
                                             : std::string(Layout::Columns, '.');
            EXPECT_EQ(WeeklyRowText(grid, row), expected) << "row " << row;
        }
    }
}

// The first sentence reaches row 2 with W to Z, so any of those letters left behind would show
// there after HI.
TEST(WeeklyBonusSentenceLayoutTest, ALayoutStartsFromAResetGrid) {
    Layout::Grid grid;
    Layout::Lay("ABCDEFGHIJKLMNOPQRSTUVWXYZ", false, grid);
    Layout::Lay("HI", false, grid);
    EXPECT_EQ(WeeklyRowText(grid, 0), "HI.........");
    EXPECT_EQ(WeeklyRowText(grid, 2), "...........");
}

} // namespace
} // namespace Corvella::Tillora::Presentation
