// The calendar popup and its grid on the headless UI, from the shipped layouts: the month page's rows, days and
// gifts as the text screen reads them; paging; the bar and chest at a full and a nearly full month; the month's
// reward at once; a week's gift box opening into its reward, paid once; two stars and the star being won; the
// lock played once; the first visit's info popup and the pointer at the first unsolved day.

#include "DailyWordCalendarScreensFixture.h"

#include "dailypuzzle/screens/DailyWordCalendarInfoPopup.h"
#include "dailypuzzle/screens/DailyWordTooltipPopup.h"
#include "dailypuzzle/screens/DailyWordWhizPopup.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora::Presentation {
namespace {

using Popups::PopupID;
using Tillora::Testing::D;
using Tillora::Testing::DailyWordCalendarWorld;

// Adds a seeded two-month world and a cell lookup to the screens fixture. Each test calls
// MarchAndApril before Start, and makes its wins, losses and retries on the feature itself, so
// that the popup opens over a finished state.
class DailyWordCalendarPopupTest : public Testing::DailyWordCalendarScreensTest {
protected:
    // March 2027 (1 March a Monday, five rows to 4 April) and April 2027 (its first row shared with March), two
    // puzzles a day; today Wednesday 10 March unless a test moves it.
    void MarchAndApril(unsigned month = 3, unsigned day = 10) {
        // A day moved into April makes April the current month. A new popup then opens on April's
        // page.
        world.SetNow(2027, month, day);
        // The count is in days: 63 from 1 March run to 2 May. That is nine full weeks, five rows
        // of March and four more of April, so the days of a neighbouring month in a shared row
        // have puzzles too.
        world.AddPuzzles(D(2027, 3, 1), 63);
        // The last number is the id of the month's first own week. 20270301 is what the saved
        // state is searched for after that week's claim.
        world.AddMonth(DailyWordCalendarWorld::Month(202703, D(2027, 3, 1), 5, 20270301));
        // April counts four rows of its own, from 5 April. The row of 29 March to 4 April belongs
        // to March's five and is drawn on both pages.
        world.AddMonth(DailyWordCalendarWorld::Month(202704, D(2027, 4, 1), 4, 20270405));
    }
    // Row and day both count from zero, Monday first. Cell(1, 2) is 7 + 2 = 9 days after 1 March,
    // which is 10 March. The calendar popup must be loaded, and the row and day must be on its
    // page.
    DailyWordCalendarDayContainer* Cell(std::int32_t row, std::int32_t day) const {
        auto* view = Calendar()->View();
        return view->Row(static_cast<std::size_t>(row))->Day(static_cast<std::size_t>(day));
    }
};

// Each kind of day is prepared once: both puzzles won, one won, one bought back, and one of
// today's two lost. The text screen then has to tell them apart.
TEST_F(DailyWordCalendarPopupTest, TheMonthPageReadsItsRowsDaysMarksAndGifts) {
    MarchAndApril();
    Start();
    // Without this the opening counts as a first visit, and the info popup comes up over the
    // calendar.
    world.calendar->SetTutorialComplete();
    WinDay(D(2027, 3, 1));
    Win(D(2027, 3, 2), 0);
    // The retry is for the day's second puzzle, yet the grid reads "3o-". The marks put a playable
    // puzzle before an unplayable one and do not follow the puzzles' order.
    world.calendar->ReceivedDailyWordRetryForRV(*Puzzle(D(2027, 3, 3), 1));
    // Losing the second puzzle leaves the first one open, so today reads "10o-".
    Lose(D(2027, 3, 10), 1);
    ASSERT_NE(Open(), nullptr);

    EXPECT_TRUE(Has("March 2027")) << ::testing::PrintToString(Lines());
    // A day counts when both its puzzles are won. 1 March does and 2 March, with one win, does
    // not, so the month stands at 1 of 31 and the first row at 1 of 7.
    EXPECT_TRUE(Has("1/31"));
    // Comparing the whole vector also checks the number of rows, so a sixth row that became
    // visible would fail here. Days in square brackets belong to the next month.
    EXPECT_EQ(Grid(), (std::vector<std::string>{
                          "1** 2*- 3o- 4-- 5-- 6-- 7--  1/7",
                          "8-- 9-- 10o- 11-- 12-- 13-- 14--  0/7",
                          "15-- 16-- 17-- 18-- 19-- 20-- 21--  0/7",
                          "22-- 23-- 24-- 25-- 26-- 27-- 28--  0/7",
                          "29-- 30-- 31-- [1]-- [2]-- [3]-- [4]--  0/7",
                      }))
        << "a bought retry and an active puzzle not lost are playable; a sixth row is hidden";
    EXPECT_FALSE(Cell(1, 3)->_dayLock->Enabled() == false) << "11 March is after today: locked";
    EXPECT_TRUE(Cell(1, 2)->_dayLock->Enabled() == false);
    EXPECT_EQ(Calendar()->View()->CurrentSelectedButton(), Cell(1, 2)) << "today is outlined";
}

// Pages first through the arrows as a player does, then through the popup's own method, which has
// to keep to the ends by itself.
TEST_F(DailyWordCalendarPopupTest, PagingRedrawsTheMonthInStepsAndStopsAtTheFirstPage) {
    MarchAndApril();
    Start();
    world.calendar->SetTutorialComplete();
    DailyWordCalendarPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    EXPECT_FALSE(popup->HavePreviosMonth()) << "February has no page";
    EXPECT_TRUE(popup->HaveNextMonth());
    // The dots count from zero in page order: March is 0 and April is 1.
    EXPECT_EQ(popup->View()->ActiveDot(), 0);
    EXPECT_FALSE(Press("Previous month")) << "the first month's arrow is gone";

    ASSERT_TRUE(Press("Next month"));
    EXPECT_EQ(popup->CurrentPage()->Id(), 202704);
    EXPECT_TRUE(Has("April 2027"));
    EXPECT_EQ(popup->View()->ActiveDot(), 1);
    ASSERT_FALSE(Grid().empty());
    // The brackets move with the page. On March's page the same row reads "29-- 30-- 31-- [1]--",
    // and on April's the March days are the bracketed ones.
    EXPECT_EQ(Grid().front(), "[29]-- [30]-- [31]-- 1-- 2-- 3-- 4--  0/7") << "the row shared with March";

    popup->GoToNeighbourPage(-1);
    EXPECT_EQ(popup->CurrentPage()->Id(), 202703);
    // The first page has no arrow to press, so the method is called directly to show that it stops
    // at the end.
    popup->GoToNeighbourPage(-1);
    EXPECT_EQ(popup->CurrentPage()->Id(), 202703) << "no page before March: nothing changes";
}

// One state of April with the look expected of it. The offset is the bar's right edge, and
// chestOpen chooses which of the two chest images is opaque.
struct BarCase {
    const char* name;
    bool firstDayGuessed;
    float rightOffset;
    bool chestOpen;
    bool monthRewardShown;
    friend void PrintTo(const BarCase& value, std::ostream* out) { *out << value.name; }
};

// Takes MarchAndApril and Cell from the popup tests and adds the parameter, so the plain tests are
// not repeated for each case.
class DailyWordCalendarBarTest : public DailyWordCalendarPopupTest, public ::testing::WithParamInterface<BarCase> {};

// April's 30 days on 30 April, every row of it claimed: the bar, the chest, and the month's reward at once.
TEST_P(DailyWordCalendarBarTest, TheBarAndChestShowTheMonthsProgressAndAFullMonthsRewardComesAtOnce) {
    const BarCase& c = GetParam();
    // On 30 April no day of the month is still to come, so the whole month can be won.
    MarchAndApril(4, 30);
    Start();
    world.calendar->SetTutorialComplete();
    // Starting at 2 leaves 1 April unsolved, which gives 29 of 30 days.
    for (unsigned day = c.firstDayGuessed ? 1 : 2; day <= 30; ++day) {
        WinDay(D(2027, 4, day));
    }
    const auto april = world.calendar->GetMonthPage(D(2027, 4, 1));
    for (const auto& row : april->Weeks()) {
        // With the weeks claimed beforehand no gift box has to open first, and the month's reward
        // is the one that can appear.
        Claim(row);
    }
    DailyWordCalendarPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* view = popup->View();
    EXPECT_FALSE(view->IsBarFilling());
    EXPECT_FLOAT_EQ(view->_progressBar->OffsetMax().x, c.rightOffset);
    EXPECT_FLOAT_EQ(view->_openedChest->GetColor().a, c.chestOpen ? 1.0f : 0.0f);
    EXPECT_FLOAT_EQ(view->_closedChest->GetColor().a, c.chestOpen ? 0.0f : 1.0f);
    EXPECT_EQ(view->_tooltipButton->Enabled(), !c.chestOpen) << "a full month's chest takes no taps";
    auto* whiz = Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup);
    ASSERT_EQ(whiz != nullptr, c.monthRewardShown);
    if (whiz != nullptr) {
        EXPECT_TRUE(Has(DailyWordWhizPopup::MonthText));
        EXPECT_TRUE(Has("+1500 Coins"));
        // Read after the weeks were claimed, so the difference below is the month's reward alone.
        const std::int64_t coins = world.Balance(SkuId::Coins);
        ASSERT_TRUE(Press("Claim"));
        EXPECT_EQ(world.Balance(SkuId::Coins), coins + 1500);
        // The claims made above go straight to the feature and add nothing to this list, so a
        // single entry is expected.
        EXPECT_EQ(rewardsShown, std::vector<std::string>{"+1500 Coins"});
        // The page was fetched before the popup opened and still shows the claim, so the popup and
        // the test look at the same page object.
        EXPECT_TRUE(april->RewardClaimed());
    }
}

// The bar is 900 wide with its right offset at solved / days * 900 - 428. A full month gives 900 -
// 428 = 472, and 29 of 30 gives 870 - 428 = 442, so one day is worth 30.
INSTANTIATE_TEST_SUITE_P(Months, DailyWordCalendarBarTest,
                         ::testing::Values(BarCase{"30 of 30", true, 900 - 428, true, true},
                                           BarCase{"29 of 30", false, 29.0f / 30 * 900 - 428, false, false}),
                         [](const auto& info) {
                             // GoogleTest takes letters, digits and underscores in a test's name,
                             // so "30 of 30" cannot serve and the name comes from the flag.
                             return std::string(info.param.firstDayGuessed ? "Full" : "OneShort");
                         });

// Follows one week from its last star through the gift box to the paid reward, with time run in
// short steps so that each stage can be seen.
TEST_F(DailyWordCalendarPopupTest, ACompleteWeeksGiftBoxOpensIntoItsRewardPaidOnceAndEndsTicked) {
    MarchAndApril();
    Start();
    world.calendar->SetTutorialComplete();
    for (unsigned day = 1; day <= 7; ++day) {
        WinDay(D(2027, 3, day));
    }
    // Shown directly, because Open runs a whole second and would pass the moment when the box is
    // still waiting.
    EXPECT_TRUE(manager->Show(PopupID::dailyword_calendar,
                              std::make_shared<DailyWordCalendarPopupInData>(Corvella::Funnel::CreateDefault()),
                              nullptr));
    Run(0.1);
    // The waiting box takes the place of the count, which would have read 7/7.
    EXPECT_EQ(Grid().front(), "1** 2** 3** 4** 5** 6** 7**  [open]");
    EXPECT_EQ(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr) << "the week waits for its box";
    // A second refresh finds the same finished week while its reward is still pending.
    Calendar()->UpdateRowsData();
    EXPECT_EQ(Calendar()->PendingRewards().size(), 1U) << "a week already waiting is not queued twice";
    // 7 March's star clip plays first; the box opens after it.
    Run(0.7);
    EXPECT_EQ(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr);
    // The reward popup is not up after 0.8 seconds in all and has to be there by 1.5, so these two
    // steps enclose the end of the star clip.
    Run(0.7);
    ASSERT_NE(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr);
    EXPECT_TRUE(Has(DailyWordWhizPopup::WeekText));
    EXPECT_TRUE(Has("+100 Coins"));
    // Taken while the reward popup is open and before the claim, so it shows that the coins come
    // with the press.
    const std::int64_t coins = world.Balance(SkuId::Coins);
    ASSERT_TRUE(Press("Claim"));
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 100);
    EXPECT_TRUE(world.calendar->GetMonthPage(D(2027, 3, 1))->Weeks().front()->RewardClaimed());
    EXPECT_NE(world.CalendarState().find("20270301"), std::string::npos) << "the claim is saved with the grant";
    EXPECT_EQ(Grid().front(), "1** 2** 3** 4** 5** 6** 7**  \xE2\x9C\x93");

    // A claim of the same week again (a refresh, a second showing) pays nothing.
    Calendar()->UpdateRowsData();
    // Leaves a second reward time to appear, so its absence afterwards means that none was queued.
    Run(1.0);
    EXPECT_EQ(Shown<DailyWordWhizPopup>(PopupID::dailyword_whiz_popup), nullptr);
    EXPECT_EQ(world.Balance(SkuId::Coins), coins + 100);
}

TEST_F(DailyWordCalendarPopupTest, AGuessedAndAPlayablePuzzleDrawTwoStarsTheWonOneAfterItsClip) {
    MarchAndApril();
    Start();
    world.calendar->SetTutorialComplete();
    // One of today's two puzzles is won and the other stays playable, so both kinds of star are
    // needed in one cell.
    Win(D(2027, 3, 10), 0);
    DailyWordCalendarPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    // Before the clip's end the opening frames already ran it out: read it again from a fresh win.
    Win(D(2027, 3, 9), 0);
    world.SetNow(2027, 3, 10, 11);
    popup->UpdateDaysData(1);
    DailyWordCalendarDayContainer* today = Cell(1, 2);
    // Fourteen characters end at the first digit of "11", so the comparison covers 8 to 10 March
    // and leaves out the rest of the row.
    EXPECT_EQ(Grid()[1].substr(0, 14), "8-- 9*- 10*o 1");
    EXPECT_EQ(today->StarsCount(), 2);
    // The images are ordered the other way round from the text. The first star is green for the
    // playable puzzle and the second gold for the guessed one, while the line reads "10*o".
    EXPECT_EQ(today->_star_one->Sprite(), popup->View()->GreenStarSprite());
    EXPECT_EQ(today->_star_two->Sprite(), popup->View()->GoldStarSprite());
    EXPECT_TRUE(today->_star_one->Enabled());
    EXPECT_TRUE(today->_star_two->Enabled()) << "its star clip ran while the popup opened";

    // 9 March's only guessed puzzle was just won: its gold star waits for the clip's end.
    DailyWordCalendarDayContainer* yesterday = Cell(1, 1);
    // The day's other puzzle is neither won nor playable and gets no star.
    EXPECT_EQ(yesterday->StarsCount(), 1);
    EXPECT_FALSE(yesterday->_star_one->Enabled());
    auto* shared = popup->View()->_sharedAnimator.Get();
    EXPECT_EQ(shared->PlayingState(), DailyWordCalendarSharedAnimator::StarWinState);
    EXPECT_TRUE(shared->WaitForAnimationEnd);
    Run(1.0);
    EXPECT_TRUE(yesterday->_star_one->Enabled());
    EXPECT_FALSE(shared->WaitForAnimationEnd);
    // Redrawing the same data must not take the win for a new one and start the clip again.
    popup->UpdateDaysData(1);
    Run(0.1);
    EXPECT_NE(shared->PlayingState(), DailyWordCalendarSharedAnimator::StarWinState) << "the clip plays once";
}

// The taps go to the view's click handler with row and day, the same zero-based pair that Cell
// takes.
TEST_F(DailyWordCalendarPopupTest, ALockedDayTappedTwicePlaysItsLockOnceAndOpensNoTooltip) {
    MarchAndApril();
    Start();
    world.calendar->SetTutorialComplete();
    DailyWordCalendarPopup* popup = Open();
    ASSERT_NE(popup, nullptr);
    auto* shared = popup->View()->_sharedAnimator.Get();
    DailyWordCalendarDayContainer* locked = Cell(1, 3);
    ASSERT_TRUE(popup->View()->GetGameObject() != nullptr);
    popup->View()->DayButtonClick(1, 3);
    EXPECT_EQ(shared->PlayingState(), DailyWordCalendarSharedAnimator::LockedState);
    // The cell's own lock is hidden while the shared animator draws it, or two locks would show at
    // once.
    EXPECT_FALSE(locked->_dayLock->Enabled()) << "the clip shows the lock";
    popup->View()->DayButtonClick(1, 3);
    Run(0.3);
    popup->View()->DayButtonClick(1, 3);
    EXPECT_TRUE(shared->WaitForAnimationEnd) << "the second tap found the clip running";
    // This makes 0.8 seconds since the first tap, by which time the clip has to be over despite
    // the taps in between.
    Run(0.5);
    EXPECT_FALSE(shared->WaitForAnimationEnd);
    EXPECT_TRUE(locked->_dayLock->Enabled()) << "the lock is back when the clip ends";
    // Asking for the base popup type means that a popup of any class under this id would be found.
    EXPECT_EQ(Shown<Popups::APopup>(PopupID::dailyword_calendar_tooltip), nullptr);
}

// How far the player has got at the first visit, and the one grid line that should then carry the
// pointer. An empty line stands for no pointer.
struct PointerCase {
    const char* name;
    // Days of March won (both puzzles), up to today, 10 March.
    unsigned wonThrough;
    const char* pointedLine;
    bool tutorialComplete;
    friend void PrintTo(const PointerCase& value, std::ostream* out) { *out << value.name; }
};

class DailyWordCalendarPointerTest : public DailyWordCalendarPopupTest,
                                     public ::testing::WithParamInterface<PointerCase> {};

// SetTutorialComplete is left out on purpose here: the incomplete tutorial is what brings up the
// info popup.
TEST_P(DailyWordCalendarPointerTest, TheFirstVisitOpensTheInfoPopupWhoseClosePointsAtTheFirstUnsolvedDay) {
    const PointerCase& c = GetParam();
    MarchAndApril();
    Start();
    for (unsigned day = 1; day <= c.wonThrough; ++day) {
        WinDay(D(2027, 3, day));
    }
    ASSERT_NE(Open(), nullptr);
    ASSERT_NE(Shown<DailyWordCalendarInfoPopup>(PopupID::dailyword_calendar_info_pupup), nullptr);
    ASSERT_TRUE(Press("Got it"));
    EXPECT_EQ(Shown<DailyWordCalendarInfoPopup>(PopupID::dailyword_calendar_info_pupup), nullptr);
    // The tutorial stays incomplete while there is a day to point at. It completes at this press
    // only when no unsolved day is left up to today.
    EXPECT_EQ(world.calendar->IsTutorialComplete(), c.tutorialComplete);
    const auto grid = Grid();
    // All lines with a pointer are joined, so a second pointer would make the text too long and
    // fail the comparison as surely as a missing one.
    std::string pointed;
    for (const auto& line : grid) {
        if (line.find("> ") != std::string::npos) {
            pointed += line;
        }
    }
    EXPECT_EQ(pointed, c.pointedLine) << ::testing::PrintToString(grid);
}

// With seven days won the pointer goes to 8 March although its puzzles are past and read "--", and
// not to the playable 10 March: unsolved decides, not playable. With ten days won only later days
// remain, and they get no pointer.
INSTANTIATE_TEST_SUITE_P(
    FirstVisits, DailyWordCalendarPointerTest,
    ::testing::Values(PointerCase{"nothing solved", 0, "> 1-- 2-- 3-- 4-- 5-- 6-- 7--  0/7", false},
                      PointerCase{"the first row solved", 7, "> 8-- 9-- 10oo 11-- 12-- 13-- 14--  0/7", false},
                      PointerCase{"every day up to today solved", 10, "", true}),
    [](const auto& info) { return std::to_string(info.param.wonThrough); });

// The remembered page is kept by the feature and not by the popup, so it is checked on both sides:
// after a choice and after the close button.
TEST_F(DailyWordCalendarPopupTest, ThePageAPuzzleWasChosenFromOpensAgainUntilTheCloseButton) {
    // Today lies in April, so reopening on March cannot be mistaken for the default page.
    MarchAndApril(4, 10);
    Start();
    world.calendar->SetTutorialComplete();
    // 10 March is long past, and the retry makes its first puzzle playable again so that the
    // tooltip can offer it.
    world.calendar->ReceivedDailyWordRetryForRV(*Puzzle(D(2027, 3, 10), 0));
    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Calendar()->CurrentPage()->Id(), 202704) << "a new popup starts at the current month";
    ASSERT_TRUE(Press("Previous month"));
    ASSERT_TRUE(Has("March 2027"));
    ASSERT_TRUE(Type("day 10"));
    auto* tooltip = Shown<DailyWordTooltipPopup>(PopupID::dailyword_calendar_tooltip);
    ASSERT_NE(tooltip, nullptr);
    tooltip->_playButtonOne->OnClick().Invoke();
    Run(0.6);
    // The choice arrives through the popup's close callback, so this also shows that the calendar
    // closed with its out-data.
    EXPECT_EQ(Chosen(), Puzzle(D(2027, 3, 10), 0));
    EXPECT_EQ(world.calendar->LastOpenPageId(), 202703) << "the feature remembers the page for any popup object";

    ASSERT_NE(Open(), nullptr);
    EXPECT_EQ(Calendar()->CurrentPage()->Id(), 202703);
    ASSERT_TRUE(Press("Close"));
    EXPECT_EQ(world.calendar->LastOpenPageId(), 0) << "the close button forgets it";
}

} // namespace
} // namespace Corvella::Tillora::Presentation
