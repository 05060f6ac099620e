// The challenge list's arithmetic: the pool, the content's height, the first record a position shows, the rows'
// places, the moves after a removal, the daily cover and the mended layout without room for a row.

#include "challenges/center/views/ChallengesListLayout.h"

#include "challenges/center/ChallengeCenterTestSupport.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace Corvella::Tillora {
namespace {

// h 200, s 10, p 40 and distinct offsets, so that a wrong term shows in the sum.
ChallengesListValues ListValuesForLayoutTests(float progressBar = 40) {
    ChallengesListValues values;
    values.ItemHeight = 200;
    values.Spacing = 10;
    values.XOffset = 12;
    values.TopOffset = 30;
    values.BottomOffset = 25;
    values.CoverBottomOffset = 7;
    values.TopOffsetCompleted = 90;
    values.ProgressBarOffset = progressBar;
    return values;
}

TEST(ChallengesListLayoutTest, ThePoolHoldsTheRowsOfTheViewportAndOneMore) {
    struct Case {
        float viewport;
        std::int32_t rows;
    };
    const std::vector<Case> table = {
        {1000, 6}, // ceil(1000 / 210) = 5, + 1
        {1010, 6}, // ceil(1010 / 210) = 5 (4.81), + 1
        {1050, 6}, // exactly 5 slots
        {1051, 7}, // a pixel past them
        {210, 2},  //
        {0, 1},    // no viewport yet
        {-50, 1},  //
        {std::numeric_limits<float>::infinity(), 1},
    };
    const ChallengesListLayout layout(ListValuesForLayoutTests());
    for (const Case& c : table) {
        EXPECT_EQ(layout.PoolSize(c.viewport), c.rows) << c.viewport;
    }
}

TEST(ChallengesListLayoutTest, TheContentHeightLeavesRoomForTheCompletedCoverWithoutDailyRows) {
    const ChallengesListLayout layout(ListValuesForLayoutTests());
    // p + 2s + 2h + (s + h)(n − 1) = 40 + 20 + 400 + 210 × 4.
    EXPECT_FLOAT_EQ(layout.ContentHeight(5, true), 1300);
    // Without daily rows 1.5 h more.
    EXPECT_FLOAT_EQ(layout.ContentHeight(5, false), 1600);
    EXPECT_FLOAT_EQ(layout.ContentHeight(1, true), 460);
    // Without the points bar its offset goes.
    EXPECT_FLOAT_EQ(ChallengesListLayout(ListValuesForLayoutTests(0)).ContentHeight(5, true), 1260);
}

TEST(ChallengesListLayoutTest, TheFirstRecordFollowsTheScrollPositionAndNeverGoesBelowZero) {
    struct Case {
        float y;
        bool daily;
        std::int32_t first;
    };
    const std::vector<Case> table = {
        {0, true, 0},     // at the top
        {-300, true, 0},  // pulled past the top
        {230, true, 0},   // (230 − 40 − 200 + 10) / 210 = 0
        {649, true, 1},   // 419 / 210, truncated
        {650, true, 2},   // 420 / 210
        {1070, true, 4},  //
        {5000, true, 22}, // past the end: the pool stops at the end itself
        {0, false, 0},    //
        {650, false, 1},  // (650 − 40 − 310) / 210 = 1.43
        {1000, false, 3}, // (1000 − 350) / 210 = 3.1
        {std::numeric_limits<float>::quiet_NaN(), true, 0},
    };
    const ChallengesListLayout layout(ListValuesForLayoutTests());
    for (const Case& c : table) {
        EXPECT_EQ(layout.FirstIndex(c.y, c.daily), c.first) << c.y << (c.daily ? " daily" : " general only");
    }
}

TEST(ChallengesListLayoutTest, RowsStandOneSlotApartAndGeneralRowsSitBelowTheDailyOnes) {
    const ChallengesListLayout layout(ListValuesForLayoutTests());
    EXPECT_FLOAT_EQ(layout.RowY(0, true, true), -70);
    EXPECT_FLOAT_EQ(layout.RowY(2, true, true), -490);
    // A general row under daily rows: lower by the bottom offset.
    EXPECT_FLOAT_EQ(layout.RowY(3, false, true), -725);
    // Without daily rows the completed top offset counts instead.
    EXPECT_FLOAT_EQ(layout.RowY(3, false, false), -760);
    EXPECT_FLOAT_EQ(layout.RowX(), 12);
}

TEST(ChallengesListLayoutTest, RemovingTheLastDailyRowMovesTheRestByHalfARowAndTwoBottomOffsets) {
    const ChallengesListLayout layout(ListValuesForLayoutTests());
    EXPECT_FLOAT_EQ(layout.RemovalShift(false), 210);
    EXPECT_FLOAT_EQ(layout.RemovalShift(true), -50);
    // 25 + 40 + 20 + 400 + 210 × 3, and 1.25 h more once no daily row is left.
    EXPECT_FLOAT_EQ(layout.ContentHeightAfterRemoval(4, true), 1115);
    EXPECT_FLOAT_EQ(layout.ContentHeightAfterRemoval(4, false), 1365);
}

TEST(ChallengesListLayoutTest, TheDailyCoverGrowsWithItsRowsAndShrinksToItsCompletedHeight) {
    struct Case {
        float progressBar;
        std::int32_t rows;
        float height;
    };
    const std::vector<Case> table = {
        // a (2p) + v h + (v − 1) s + s + top − p + bottom − cover bottom
        {40, 3, 80 + 600 + 20 + 10 + 30 - 40 + 25 - 7},
        {40, 1, 80 + 200 + 0 + 10 + 30 - 40 + 25 - 7},
        // none: a + completed top − p
        {40, 0, 80 + 90 - 40},
        {40, -1, 130},
        // without the points bar a is 0 as well
        {0, 0, 90},
        {0, 3, 600 + 20 + 10 + 30 + 25 - 7},
    };
    for (const Case& c : table) {
        EXPECT_FLOAT_EQ(ChallengesListLayout(ListValuesForLayoutTests(c.progressBar)).DailyCoverHeight(c.rows),
                        c.height)
            << c.progressBar << "/" << c.rows;
    }
}

TEST(ChallengesListLayoutTest, ARowIsInsideTheViewportOnlyWithAllFourCorners) {
    const ChallengesListRect viewport{0, 0, 1000, 1000};
    struct Case {
        ChallengesListRect row;
        bool inside;
    };
    const std::vector<Case> table = {
        {{10, 10, 990, 210}, true},    {{0, 0, 1000, 1000}, true}, // edges count
        {{10, 900, 990, 1100}, false},                             // the top corners out
        {{10, -50, 990, 150}, false},                              // the bottom corners out
        {{-1, 10, 990, 210}, false},                               // one side out
    };
    for (const Case& c : table) {
        EXPECT_EQ(ChallengesListLayout::IsRectInside(c.row, viewport), c.inside) << c.row.YMin << ".." << c.row.YMax;
    }
}

TEST(ChallengesListLayoutTest, ScrollingToARecordStopsAtTheEndOfTheContent) {
    const ChallengesListLayout layout(ListValuesForLayoutTests());
    EXPECT_FLOAT_EQ(layout.ScrollTarget(2, 3000, 1000), 420);
    EXPECT_FLOAT_EQ(layout.ScrollTarget(12, 3000, 1000), 2000);
    // Content shorter than its viewport does not scroll.
    EXPECT_FLOAT_EQ(layout.ScrollTarget(1, 800, 1000), 0);
}

TEST(ChallengesListLayoutTest, ALayoutWithoutRoomForARowIsLoggedAndKeepsOneRowOnTheFirstRecord) {
    struct Case {
        float height;
        float spacing;
    };
    for (const Case& c : std::vector<Case>{{0, 0}, {0, -10}, {100, -100}}) {
        ChallengeFeatureFake logs;
        ChallengesListValues values = ListValuesForLayoutTests();
        values.ItemHeight = c.height;
        values.Spacing = c.spacing;
        const ChallengesListLayout layout(values, logs.logger);
        EXPECT_EQ(layout.PoolSize(1000), 1) << c.height << "/" << c.spacing;
        EXPECT_EQ(layout.FirstIndex(800, true), 0);
        EXPECT_EQ(layout.FirstIndex(800, false), 0);
        EXPECT_EQ(logs.Messages().size(), 1u);
    }
}

} // namespace
} // namespace Corvella::Tillora
