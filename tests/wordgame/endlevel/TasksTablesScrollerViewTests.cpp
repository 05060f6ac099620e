/*
 * Drives the tasks scroller with simulated finger drags and checks which card it settles on and
 * how the cards look on the way. A full drag runs BeginDrag, then DragTo and FixedUpdate in turn,
 * then EndDrag, and a last Update carries the settling scroll to its end. SetupPagesData has to
 * come before a drag, because a view without cards ignores drag events. The remaining tests check
 * the page arithmetic, the looks of a single card and the fade of the whole area without a full
 * drag.
 */
#include "wordgame/endlevel/TasksTablesScrollerView.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Corvella::Tillora {
namespace {

// A scroller with `tasks` shown cards (and the hidden spare), driven like a player's finger: a drag from the
// current offset to a page position, lasting a number of fixed-rate steps of 0.02 s.
struct Scroller {
    // A negative `shown` means that all tasks are visible. SetupPagesData builds one card more
    // than there are tasks, so the loop hides at least that spare: 3 tasks with 2 shown give four
    // cards, of which 0 and 1 are active.
    explicit Scroller(std::int32_t tasks, std::int32_t shown = -1) {
        view.SetupPagesData(tasks);
        const std::int32_t visible = shown < 0 ? tasks : shown;
        for (std::size_t i = 0; i < view.Tables().size(); ++i) {
            view.Tables()[i]->SetActive(static_cast<std::int32_t>(i) < visible);
        }
    }
    // `toPage` may be fractional, and the target is interpolated from the distance between pages 0
    // and 1. Adding 0.5 before the cast rounds the step count, so a quotient just under 5 still
    // gives 5 steps for 0.1 s.
    void Drag(float toPage, float seconds) {
        EndLevelPromotionScrollRect& rect = view.ScrollView();
        rect.BeginDrag();
        const int steps = static_cast<int>(seconds / 0.02f + 0.5f);
        const float from = rect.PositionOffset();
        const float to = view.OffsetOfPage(0) + toPage * (view.OffsetOfPage(1) - view.OffsetOfPage(0));
        for (int i = 1; i <= steps; ++i) {
            rect.DragTo(from + (to - from) * static_cast<float>(i) / static_cast<float>(steps));
            // The view samples the drag in FixedUpdate, so each finger move needs its own step;
            // the number of steps is what makes a drag quick or slow.
            view.FixedUpdate(0.02f);
        }
        rect.EndDrag();
        // Passing the whole scroll duration in one call finishes the settling animation, so the
        // offset can be compared with a page's resting offset.
        view.Update(TasksTablesScrollerView::ScrollSeconds);
    }
    TasksTablesScrollerView view{std::make_shared<LobbyServices>()};
};

// Pages are in card units, where 0.2 is a fifth of the way from card 0 to card 1. `shown` is
// passed on to Scroller, so -1 shows all tasks.
struct PagingCase {
    std::string name;
    std::int32_t tasks;
    std::int32_t shown;
    float startPage;
    float releasePage;
    float seconds;
    std::int32_t expectedPage;
};

class TasksTablesPaging : public testing::TestWithParam<PagingCase> {};

TEST_P(TasksTablesPaging, ReleaseSettlesOnTheExpectedShownCard) {
    const PagingCase& c = GetParam();
    Scroller scroller(c.tasks, c.shown);
    // The preparing drag takes 25 steps and ends right on the start page, so the measured drag
    // begins from a settled card.
    if (c.startPage != 0) {
        scroller.Drag(c.startPage, 0.5f);
    }
    scroller.Drag(c.releasePage, c.seconds);

    // The page ID, the scroll offset and the computed page position must agree after settling, and
    // the focused card must have its full size and no shade.
    EXPECT_EQ(scroller.view.CurrentPageID(), c.expectedPage);
    EXPECT_FLOAT_EQ(scroller.view.ScrollView().PositionOffset(), scroller.view.OffsetOfPage(c.expectedPage));
    EXPECT_FLOAT_EQ(scroller.view.CalculatePaddings(), static_cast<float>(c.expectedPage));
    const auto& focused = *scroller.view.Tables()[static_cast<std::size_t>(c.expectedPage)];
    EXPECT_FLOAT_EQ(focused.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(focused.ShadowAlpha(), 0.0f);
}

// Distance and time decide together: 0.2 of a page in 0.1 s moves on a card, while the same
// distance in 0.2 s, or 0.1 of a page in 0.1 s, goes back. Slow releases round to the nearest
// page, with exact halves going to the even one, so both 1.5 and 2.5 give 2. The result is then
// limited to the last shown card: 2.6 rounds to 3, but with two cards shown it ends on 1.
INSTANTIATE_TEST_SUITE_P(
    Drags, TasksTablesPaging,
    testing::Values(PagingCase{"QuickFifthForwardFlicks", 3, -1, 0, 0.2f, 0.1f, 1},
                    PagingCase{"SlowFifthForwardRoundsBack", 3, -1, 0, 0.2f, 0.2f, 0},
                    PagingCase{"QuickBelowFlickThresholdRoundsBack", 3, -1, 0, 0.1f, 0.1f, 0},
                    PagingCase{"QuickFifthBackwardFlicks", 3, -1, 1, 0.8f, 0.1f, 0},
                    PagingCase{"QuickTenthBackwardStays", 3, -1, 1, 0.9f, 0.1f, 1},
                    PagingCase{"HalfWayBetweenTwoAndThreeSettlesOnTwo", 5, -1, 0, 2.5f, 0.3f, 2},
                    PagingCase{"HalfWayBetweenOneAndTwoSettlesOnTwo", 5, -1, 0, 1.5f, 0.3f, 2},
                    PagingCase{"SlowDragPastTheEndStaysOnTheLastCard", 3, -1, 0, 5.0f, 0.3f, 2},
                    // One task: the spare card is hidden, so neither a flick nor the rounding ends on it.
                    PagingCase{"OneTaskFlickStaysOnTheShownCard", 1, -1, 0, 0.2f, 0.1f, 0},
                    PagingCase{"OneTaskSlowDragOverHalfStaysOnTheShownCard", 1, -1, 0, 0.7f, 0.3f, 0},
                    PagingCase{"TwoShownOfFourRoundingStopsAtTheLastShown", 3, 2, 0, 2.6f, 0.3f, 1}),
    [](const testing::TestParamInfo<PagingCase>& info) { return info.param.name; });

TEST(TasksTablesScrollerView, SetupPagesDataBuildsOneSpareCardFocusedOnTheFirst) {
    TasksTablesScrollerView view(std::make_shared<LobbyServices>());
    // Setting up twice shows that the second call replaces the first set of cards: two remain,
    // with IDs starting again at 0.
    view.SetupPagesData(4);
    const auto& tables = view.SetupPagesData(1);

    ASSERT_EQ(tables.size(), 2U);
    EXPECT_EQ(tables[0]->TableID(), 0);
    EXPECT_EQ(tables[1]->TableID(), 1);
    EXPECT_FLOAT_EQ(tables[0]->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(tables[1]->Scale(), tables[1]->MinScale());
    EXPECT_TRUE(tables[1]->ShadowBlocksTouches());
    EXPECT_EQ(view.CurrentPageID(), 0);
    // The aspect spacing drops the insets: the page position starts at the content's start.
    EXPECT_FLOAT_EQ(view.LeftInset(), 0.0f);
    EXPECT_FLOAT_EQ(view.CalculatePaddings(), 0.0f);
}

// The inset is taken off before dividing by the page width: offset 550 gives (550 - 50) / 400 =
// 1.25, which splits into page 1 and fraction 0.25.
TEST(TasksTablesScrollerView, PagePositionSubtractsTheInsetWithoutAspectSpacing) {
    TasksTablesScrollerView::Layout layout;
    layout.calculateAspectSpacing = false;
    layout.leftInset = 50;
    layout.cardWidth = 400;
    TasksTablesScrollerView view(std::make_shared<LobbyServices>(), layout);
    view.SetupPagesData(2);
    // Content 50 + 3 x 400 + 50: a page is (1300 - 100) / 3 = 400 wide.
    view.ScrollView().SetPositionOffset(50 + 1.25f * 400);
    // Both outputs start at -1, which is not an expected result, so a call that leaves them
    // unwritten fails the checks.
    std::int32_t page = -1;
    float fraction = -1;
    view.DetectDynamicPage(page, fraction);

    EXPECT_FLOAT_EQ(view.CalculatePaddings(), 1.25f);
    EXPECT_EQ(page, 1);
    EXPECT_FLOAT_EQ(fraction, 0.25f);
}

// The drag is not released here, so the looks are those of a moving finger, before any settling. A
// half share gives scale 0.4 + 0.6 x 0.5 = 0.7 and shade 0.66 - 0.5 = 0.16.
TEST(TasksTablesScrollerView, DragShadesTheTwoCardsAroundThePagePosition) {
    Scroller scroller(3);
    EndLevelPromotionScrollRect& rect = scroller.view.ScrollView();
    rect.BeginDrag();
    EXPECT_TRUE(scroller.view.DragInProgress());
    rect.DragTo(scroller.view.OffsetOfPage(1) +
                0.25f * (scroller.view.OffsetOfPage(1) - scroller.view.OffsetOfPage(0)));
    scroller.view.FixedUpdate(0.02f);

    // p = 1.25: t = 0.5, card 1 keeps half the focus, card 2 takes the other half; the others are untouched.
    const auto& tables = scroller.view.Tables();
    EXPECT_FLOAT_EQ(tables[1]->Scale(), 0.4f + 0.6f * 0.5f);
    EXPECT_FLOAT_EQ(tables[2]->Scale(), 0.4f + 0.6f * 0.5f);
    EXPECT_FLOAT_EQ(tables[1]->ShadowAlpha(), 2 * 0.33f - 0.5f);
    EXPECT_TRUE(tables[2]->ShadowBlocksTouches());
    // During a drag the look is applied at once; a zero duration keeps the cards in step with the
    // finger.
    EXPECT_FLOAT_EQ(tables[1]->LookDuration(), 0.0f);
    // Card 0 still has the full scale from the setup, because a drag step rewrites just the two
    // cards around the position.
    EXPECT_FLOAT_EQ(tables[0]->Scale(), 1.0f);
    EXPECT_FLOAT_EQ(scroller.view.LastDragTime(), 0.02f);
    EXPECT_TRUE(scroller.view.ScrollDirectionForward());
}

// One task gives cards 0 and 1, so pages 3 and -2 have no card behind them and the shading has to
// cope with missing neighbours on both sides.
TEST(TasksTablesScrollerView, DragOnTheLastCardTouchesOnlyCardsThatExist) {
    Scroller scroller(1);
    EndLevelPromotionScrollRect& rect = scroller.view.ScrollView();
    rect.BeginDrag();
    rect.DragTo(scroller.view.OffsetOfPage(3));
    scroller.view.FixedUpdate(0.02f);
    rect.DragTo(scroller.view.OffsetOfPage(-2));
    scroller.view.FixedUpdate(0.02f);
    rect.EndDrag();

    EXPECT_EQ(scroller.view.CurrentPageID(), 0);
}

// Without SetupPagesData the drag never starts, so the half second passed to FixedUpdate is not
// counted as drag time.
TEST(TasksTablesScrollerView, DragEventsWithoutCardsChangeNothing) {
    TasksTablesScrollerView view(std::make_shared<LobbyServices>());
    view.ScrollView().BeginDrag();
    view.FixedUpdate(0.5f);
    view.ScrollView().EndDrag();

    EXPECT_FALSE(view.DragInProgress());
    EXPECT_FLOAT_EQ(view.LastDragTime(), 0.0f);
    EXPECT_EQ(view.CurrentPageID(), 0);
}

// Order 0 is the focused look and order 2 a resting one. A share of 0.9 scales to 0.94.
TEST(TaskScrollerTable, LooksFollowTheFocusShare) {
    TaskScrollerTable table(std::make_shared<LobbyServices>());
    table.SetTableOrderID(2, false);
    EXPECT_FLOAT_EQ(table.Scale(), 0.4f);
    EXPECT_FLOAT_EQ(table.ShadowAlpha(), 0.33f);
    EXPECT_TRUE(table.ShadowBlocksTouches());
    EXPECT_FLOAT_EQ(table.LookDuration(), TaskScrollerTable::LookSeconds);

    table.UpdateTableVisuals(0.9f);
    EXPECT_FLOAT_EQ(table.Scale(), 0.4f + 0.6f * 0.9f);
    EXPECT_FALSE(table.ShadowBlocksTouches());
    EXPECT_FLOAT_EQ(table.ShadowAlpha(), 0.0f) << "the shade is gone, never below zero";

    // Touch blocking switches somewhere between the shares 0.79 and 0.9, so a card nearly in focus
    // can already be touched.
    table.UpdateTableVisuals(0.79f);
    EXPECT_TRUE(table.ShadowBlocksTouches());

    table.SetTableOrderID(0, false);
    EXPECT_FLOAT_EQ(table.Scale(), 1.0f);
    EXPECT_FLOAT_EQ(table.ShadowAlpha(), 0.0f);
    EXPECT_FALSE(table.ShadowBlocksTouches());
}

TEST(TasksTablesScrollerView, ShowFadesTheAreaInAndResetHidesItAtTheStart) {
    Scroller scroller(2);
    // Moving to card 1 first gives ResetState an offset to undo.
    scroller.Drag(1, 0.5f);
    scroller.view.ShowTask(false);
    EXPECT_TRUE(scroller.view.CanvasActive());
    EXPECT_TRUE(scroller.view.CanvasInteractable());
    // The alpha reads 1 without any Update in between, so it is the fade's target, and the fade's
    // length is reported separately.
    EXPECT_FLOAT_EQ(scroller.view.CanvasAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(scroller.view.CanvasFadeSeconds(), TasksTablesScrollerView::FadeSeconds);
    EXPECT_FALSE(scroller.view.TasksShown());

    scroller.view.ResetState();
    EXPECT_FALSE(scroller.view.CanvasActive());
    EXPECT_FALSE(scroller.view.CanvasInteractable());
    EXPECT_FLOAT_EQ(scroller.view.CanvasAlpha(), 0.0f);
    EXPECT_TRUE(scroller.view.TasksShown());
    EXPECT_FLOAT_EQ(scroller.view.ScrollView().PositionOffset(), 0.0f);
}

TEST(TasksTablesScrollerView, IsFloatBetweenTakesTheBoundsInEitherOrder) {
    EXPECT_TRUE(TasksTablesScrollerView::IsFloatBetween(0.5f, 1.0f, 0.0f));
    // A value equal to a bound counts as between.
    EXPECT_TRUE(TasksTablesScrollerView::IsFloatBetween(0.0f, 0.0f, 1.0f));
    EXPECT_FALSE(TasksTablesScrollerView::IsFloatBetween(1.5f, 1.0f, 0.0f));
}

} // namespace
} // namespace Corvella::Tillora
