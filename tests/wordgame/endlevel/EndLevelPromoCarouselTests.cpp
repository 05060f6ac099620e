/*
 * Exercises the carousel's paging rules with plain numbers, without engine or view. A page is
 * added by id, becomes visible once its picture is reported, and is then moved through by ticks,
 * steps or drags. Drags are fed as pixel offsets against a page width of 100, so an offset reads
 * as a percentage of a page. The carousel accumulates time from the seconds it is handed, which
 * makes the outcome depend on the steps the tests choose and not on a real clock.
 */
#include "wordgame/endlevel/EndLevelPromoCarousel.h"

#include <gtest/gtest.h>

#include <vector>

namespace Corvella::Tillora {
namespace {

constexpr float PageWidth = 100.0f;

// Adding comes before the picture report, because a report for an id that is not waiting is
// refused. The interval of 5 s is why the tests below tick by slightly more than 5.
EndLevelPromoCarousel ThreePages() {
    EndLevelPromoCarousel carousel;
    carousel.Initialize(5.0f);
    for (std::int32_t id : {0, 1, 2}) {
        carousel.AddPage(id);
        carousel.OnImageLoaded(id);
    }
    return carousel;
}

// A drag of `seconds` in fixed steps of 0.02 s from `from` to `to` (pages).
void Drag(EndLevelPromoCarousel& carousel, float from, float to, float seconds) {
    carousel.BeginDrag(from * PageWidth);
    // The 0.001 margin keeps the last step when the summed 0.02 steps drift above the target: 0.1
    // s gives five steps and 0.2 s gives ten.
    for (float t = 0.02f; t <= seconds + 0.001f; t += 0.02f) {
        carousel.DragStep(0.02f, (from + (to - from) * t / seconds) * PageWidth, PageWidth);
    }
    carousel.EndDrag(to * PageWidth, PageWidth);
}

TEST(EndLevelPromoCarouselTest, PagesShowInBannerOrderWhateverOrderTheirPicturesCameIn) {
    EndLevelPromoCarousel carousel;
    carousel.Initialize(6.0f);
    for (std::int32_t id : {0, 1, 2}) {
        carousel.AddPage(id);
    }
    EXPECT_FALSE(carousel.IsVisible()) << "no picture yet";
    const std::vector<std::vector<std::int32_t>> after{{2}, {0, 2}, {0, 1, 2}};
    const std::int32_t arrivals[] = {2, 0, 1};
    for (std::size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(carousel.OnImageLoaded(arrivals[i]));
        EXPECT_EQ(carousel.Pages(), after[i]);
        EXPECT_EQ(carousel.MarkerPage(), 0) << "the marker goes back to the first dot";
        // The current page is a position among the visible pages, not an id: after the first
        // arrival the sole visible page has id 2, yet the position is 0.
        EXPECT_EQ(carousel.CurrentPage(), 0);
    }
    EXPECT_TRUE(carousel.IsVisible());
    EXPECT_FALSE(carousel.OnImageLoaded(1)) << "a page shows once";
}

TEST(EndLevelPromoCarouselTest, InitializeForgetsWaitingPagesSoTheirLatePicturesAreReleased) {
    EndLevelPromoCarousel carousel;
    carousel.Initialize(5.0f);
    carousel.AddPage(0);
    carousel.AddPage(1);
    carousel.OnImageLoaded(0);
    // At this point page 0 is visible and page 1 still waits, so the second call has to clear both
    // groups.
    carousel.Initialize(5.0f);
    EXPECT_FALSE(carousel.OnImageLoaded(1)) << "the page waiting for its picture was forgotten too";
    EXPECT_FALSE(carousel.OnImageLoaded(7)) << "no page was made for it";
    EXPECT_TRUE(carousel.Pages().empty());
    EXPECT_FALSE(carousel.IsVisible());
}

struct DragRow {
    const char* name;
    float to;
    float seconds;
    std::int32_t page;
};

// The fifth row separates the two rules: 1.5 pages in 0.1 s flips from 0 to 1, whereas a snap from
// the same offset would land on page 2.
TEST(EndLevelPromoCarouselTest, TheEndOfADragFlipsOrSnapsByItsDurationAndDistance) {
    const DragRow rows[] = {
        {"0.1 s, 0.2 of a page forward: flips", 0.2f, 0.1f, 1},
        {"0.2 s, 0.2 of a page forward: snaps back", 0.2f, 0.2f, 0},
        {"0.1 s, 0.1 of a page forward: snaps back", 0.1f, 0.1f, 0},
        {"0.2 s, 0.6 of a page forward: snaps on", 0.6f, 0.2f, 1},
        {"0.1 s, a page and a half: flips one page only", 1.5f, 0.1f, 1},
    };
    for (const DragRow& row : rows) {
        EndLevelPromoCarousel carousel = ThreePages();
        Drag(carousel, 0.0f, row.to, row.seconds);
        EXPECT_EQ(carousel.CurrentPage(), row.page) << row.name;
        // A scroll target is also set when the page stays the same, since the content was dragged
        // away and has to return.
        EXPECT_EQ(carousel.TakeScrollTarget(), std::optional<std::int32_t>(row.page)) << row.name;
        EXPECT_FALSE(carousel.Dragging()) << row.name;
    }
}

TEST(EndLevelPromoCarouselTest, AQuickForwardDragOnTheLastPageStaysAndTheNextTickOnlyTurns) {
    EndLevelPromoCarousel carousel = ThreePages();
    carousel.ScrollNext();
    carousel.ScrollNext();
    ASSERT_EQ(carousel.CurrentPage(), 2);
    // 0.3 of a page in 0.1 s qualifies as a flip, but there is no page after 2, so the position
    // holds.
    Drag(carousel, 2.0f, 2.3f, 0.1f);
    EXPECT_EQ(carousel.CurrentPage(), 2);
    EXPECT_TRUE(carousel.AutoScrollForward()) << "the drag's direction, set after the failed step";
    carousel.Tick(5.1f);
    EXPECT_EQ(carousel.CurrentPage(), 2) << "the tick turns";
    carousel.Tick(5.1f);
    EXPECT_EQ(carousel.CurrentPage(), 1);
}

TEST(EndLevelPromoCarouselTest, AutomaticPagingWalksThereAndBackAndADragSuspendsIt) {
    EndLevelPromoCarousel carousel = ThreePages();
    std::vector<std::int32_t> visited;
    for (int tick = 0; tick < 7; ++tick) {
        carousel.Tick(5.01f);
        visited.push_back(carousel.CurrentPage());
    }
    // From 0 the steps go to 1 and 2; the third tick spends itself on turning at the end, as the
    // sixth does at the start, hence the repeated 2 and 0.
    EXPECT_EQ(visited, (std::vector<std::int32_t>{1, 2, 2, 1, 0, 0, 1}));
    carousel.BeginDrag(100.0f);
    carousel.Tick(20.0f);
    EXPECT_EQ(carousel.CurrentPage(), 1) << "suspended while dragging";
    EXPECT_FALSE(carousel.AcceptsClick()) << "a click during a drag does nothing";
    carousel.EndDrag(100.0f, PageWidth);
    EXPECT_TRUE(carousel.AcceptsClick());
    carousel.Tick(5.01f);
    // The direction after a drag without movement is left open here; either neighbour, 0 or 2, is
    // accepted.
    EXPECT_NE(carousel.CurrentPage(), 1) << "resumed after the drag";
}

struct DecisionRow {
    float offset;
    float begin;
    float seconds;
    EndLevelPromoMove move;
    std::int32_t page;
};

// Both limits are inclusive: 14 px in 0.124 s flips, while 13 px or 0.125 s snaps. Going back, 185
// from 200 is 15 px and flips, 187 is 13 px and snaps to page 2. Halves round to the even page, so
// 250 and 150 both give 2.
TEST(EndLevelPromoCarouselTest, DecideMoveUsesTheThresholdsOf0124SecondsAnd014OfAPage) {
    const DecisionRow rows[] = {
        {14.0f, 0.0f, 0.124f, EndLevelPromoMove::Next, 0},  {13.0f, 0.0f, 0.124f, EndLevelPromoMove::Snap, 0},
        {14.0f, 0.0f, 0.125f, EndLevelPromoMove::Snap, 0},  {185.0f, 200.0f, 0.1f, EndLevelPromoMove::Previous, 0},
        {187.0f, 200.0f, 0.3f, EndLevelPromoMove::Snap, 2}, {-30.0f, 0.0f, 0.5f, EndLevelPromoMove::None, 0},
        {250.0f, 0.0f, 0.5f, EndLevelPromoMove::Snap, 2},   {150.0f, 0.0f, 0.5f, EndLevelPromoMove::Snap, 2},
    };
    for (const DecisionRow& row : rows) {
        const auto decision = EndLevelPromoCarousel::DecideMove(row.offset, row.begin, row.seconds, PageWidth);
        EXPECT_EQ(decision.move, row.move) << row.offset << " from " << row.begin << " in " << row.seconds;
        // The page is compared for snaps alone; the 0 in the other rows is a filler.
        if (row.move == EndLevelPromoMove::Snap) {
            EXPECT_EQ(decision.page, row.page) << row.offset;
        }
    }
}

} // namespace
} // namespace Corvella::Tillora
