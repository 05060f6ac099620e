// The calendar's pages, rows and days: where the rows start, how a day picks its two puzzles, and what counts as
// progress of a row and of a month.

#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "features/segments/DefaultSegmentQuery.h"
#include "features/segments/Segment.h"

#include <gtest/gtest.h>

namespace Corvella::Tillora {
namespace {

using Testing::DailyWordCalendarWorld;

// Takes each row's start in page order, so one vector comparison checks the number of rows, their
// dates and their order.
std::vector<std::int64_t> RowStarts(const DailyWordCalendarMonthPage& page) {
    std::vector<std::int64_t> starts;
    for (const auto& row : page.Weeks()) {
        starts.push_back(row->WeekStart());
    }
    return starts;
}

using Testing::D;

// The two ways to make a page place the first row differently. A configured start that is not a
// Monday moves forward to the next one, while a page made from a plain date goes back to the
// Monday on or before it, so that its rows cover the whole month.
TEST(DailyWordCalendarPageTest, RowsStartOnMondaysFromConfigurationAndFromADate) {
    struct Case {
        const char* name;
        DailyWordCalendarMonthPage page;
        std::vector<std::int64_t> starts;
    };
    const std::vector<Case> cases = {
        {"configured from Monday 1 March 2027",
         DailyWordCalendarMonthPage(DailyWordCalendarWorld::Month(1, D(2027, 3, 1), 5, 10)),
         {D(2027, 3, 1), D(2027, 3, 8), D(2027, 3, 15), D(2027, 3, 22), D(2027, 3, 29)}},
        {"configured from Thursday 1 April 2027: the first Monday",
         DailyWordCalendarMonthPage(DailyWordCalendarWorld::Month(2, D(2027, 4, 1), 4, 20)),
         {D(2027, 4, 5), D(2027, 4, 12), D(2027, 4, 19), D(2027, 4, 26)}},
        {"from Saturday 1 May 2027",
         DailyWordCalendarMonthPage(D(2027, 5, 1)),
         {D(2027, 4, 26), D(2027, 5, 3), D(2027, 5, 10), D(2027, 5, 17), D(2027, 5, 24), D(2027, 5, 31)}},
        {"from Monday 1 February 2027",
         DailyWordCalendarMonthPage(D(2027, 2, 1)),
         {D(2027, 2, 1), D(2027, 2, 8), D(2027, 2, 15), D(2027, 2, 22)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(RowStarts(c.page), c.starts);
        for (const auto& row : c.page.Weeks()) {
            // WeekEnd is the start of the row's seventh day, Sunday, and not the following Monday:
            // hence 6 days are added, not 7.
            EXPECT_EQ(row->WeekEnd(), row->WeekStart() + 6 * 86400);
            EXPECT_EQ(row->Days().back().DayDate(), row->WeekEnd());
        }
    }
    const DailyWordCalendarMonthPage unset(DailyWordCalendarWorld::Month(3, -5, 1, 30));
    EXPECT_EQ(unset.MonthDate(), DailyWordDates::MinDate) << "a date of 0 or less is the earliest";
    const DailyWordCalendarMonthPage configured(DailyWordCalendarWorld::Month(4, D(2027, 3, 1), 2, 40));
    EXPECT_EQ(configured.Weeks()[1]->Id(), 41);
    ASSERT_NE(configured.Weeks()[1]->Reward(), nullptr);
    EXPECT_TRUE(configured.Weeks()[1]->Reward()->IsReadOnly());
    EXPECT_EQ(DailyWordCalendarMonthPage(D(2027, 5, 1)).Reward(), nullptr) << "a page without configuration";
}

class DailyWordCalendarDayTest : public ::testing::Test {
protected:
    DailyWordCalendarDayTest() {
        std::vector<std::shared_ptr<const Segments::Segment>> list;
        // Each segment's id equals its priority, so the segment numbers in the cases below can be
        // read as weights. Segment 99 is left out on purpose, to stand for an unknown one.
        for (const auto& [id, priority] : std::vector<std::pair<std::int32_t, std::int32_t>>{{1, 1}, {3, 3}, {7, 7}}) {
            list.push_back(Segments::Segment::FromValue(id, "", priority, true));
        }
        query = std::make_shared<const Segments::DefaultSegmentQuery>(list);
    }
    // The record's dates stay 3 to 4 March whichever day the item is put into; the tests here rely
    // on a day not filtering its items by date.
    std::shared_ptr<DailyWordItem> Item(std::int32_t id, std::vector<std::int32_t> segments, bool guessed = false) {
        DailyWordDto record = Testing::DailyWordRecord(id, D(2027, 3, 3), D(2027, 3, 4), "APPLE");
        record.s = std::move(segments);
        auto item =
            std::make_shared<DailyWordItem>(record, world.clock, nullptr, world.loggerFactory->CreateLogger("t"));
        if (guessed) {
            item->SetDailyWordFinished(true);
        }
        return item;
    }
    static std::vector<std::int32_t> Ids(const DailyWordCalendarDay& day) {
        std::vector<std::int32_t> ids;
        for (const auto& item : day.DailyWords()) {
            ids.push_back(item->Id());
        }
        return ids;
    }

    DailyWordCalendarWorld world;
    std::shared_ptr<const Segments::ISegmentQuery> query;
};

// With more than two candidates, guessed or bought puzzles go first, then the highest segment
// priority decides, and equal ones keep their list order. With two or fewer there is nothing to
// choose, so the order given stays.
TEST_F(DailyWordCalendarDayTest, ADayKeepsItsTwoHeaviestPuzzles) {
    struct Case {
        const char* name;
        std::vector<std::shared_ptr<DailyWordItem>> candidates;
        std::vector<std::int32_t> bought;
        std::vector<std::int32_t> kept;
    };
    const std::vector<Case> cases = {
        {"priorities 3, 7, 7: the first 7, then the second", {Item(1, {3}), Item(2, {7}), Item(3, {7})}, {}, {2, 3}},
        {"a guessed one of priority 1 comes first", {Item(1, {3}), Item(2, {7}), Item(3, {1}, true)}, {}, {3, 2}},
        {"a bought one of priority 1 comes first", {Item(1, {3}), Item(2, {1}), Item(3, {7})}, {2}, {2, 3}},
        {"unknown segments weigh least", {Item(1, {99}), Item(2, {1}), Item(3, {99, 3})}, {}, {3, 2}},
        {"two candidates are both taken in order", {Item(5, {1}), Item(4, {7})}, {}, {5, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DailyWordCalendarDay day(D(2027, 3, 3));
        day.SetDailyWords(c.candidates, query.get(), c.bought);
        EXPECT_EQ(Ids(day), c.kept);
    }
    // The lowest 32-bit value ensures that no known segment can rank below an unknown one.
    EXPECT_EQ(DailyWordCalendarDay::GetDailyWordHighestSegmentPriority({99}, query.get()),
              std::numeric_limits<std::int32_t>::min());
}

TEST_F(DailyWordCalendarDayTest, ProgressCountsCompleteDaysAndAMonthOnlyItsOwn) {
    // March 2027 from its own page: rows 1 to 29 March, the last one ending on 4 April.
    DailyWordCalendarMonthPage page(DailyWordCalendarWorld::Month(1, D(2027, 3, 1), 5, 10));
    EXPECT_EQ(page.GetProgress(), 0);
    // An empty day must not pass as complete, or a row without puzzles would count as achieved at
    // once.
    EXPECT_FALSE(page.Weeks()[0]->RewardAchieved()) << "a row whose days hold no puzzles";
    std::int32_t id = 100;
    for (const auto& row : page.Weeks()) {
        for (DailyWordCalendarDay& day : row->Days()) {
            // Braced lists are evaluated left to right, so the two increments are well ordered and
            // every item gets its own id.
            day.SetDailyWords({Item(id++, {}, true), Item(id++, {}, true)}, query.get(), {});
        }
    }
    EXPECT_TRUE(page.Weeks()[4]->RewardAchieved());
    EXPECT_EQ(page.Weeks()[4]->GetProgressForMonth(D(2027, 3, 1)), 3) << "29 to 31 March";
    // Four full rows give 28 days and the last row adds 3, which makes 31.
    EXPECT_EQ(page.GetProgress(), 31) << "the four April days do not count";
    EXPECT_TRUE(page.RewardAchieved());
    // One day with one puzzle not guessed: the day, its row and the month are incomplete.
    auto& day = page.Weeks()[2]->Days()[3];
    // A second call replaces the day's puzzles instead of adding to them: the day still holds two
    // afterwards.
    day.SetDailyWords({Item(id++, {}, true), Item(id++, {})}, query.get(), {});
    EXPECT_FALSE(day.IsDayComplete());
    EXPECT_EQ(day.GetCompleteDailyWordsCount(), 1);
    EXPECT_FALSE(page.Weeks()[2]->RewardAchieved());
    EXPECT_EQ(page.GetProgress(), 30);
    EXPECT_FALSE(page.RewardAchieved());
    // The lookup goes by calendar day, so a time within the day finds it too; a date outside the
    // page's rows gives null.
    ASSERT_NE(page.GetDailyWordsByCalendarDate(D(2027, 3, 18) + 5000), nullptr);
    EXPECT_EQ(page.GetDailyWordsByCalendarDate(D(2027, 3, 18))->size(), 2u);
    EXPECT_EQ(page.GetDailyWordsByCalendarDate(D(2027, 5, 1)), nullptr);
}

TEST(DailyWordDatesTest, MonthsAddedKeepTheDayWithinTheMonthReached) {
    EXPECT_EQ(DailyWordDates::AddMonths(D(2027, 3, 31), -1), D(2027, 2, 28));
    // 2028 is a leap year, so 31 January lands on the 29th, and the hour past midnight is carried
    // over.
    EXPECT_EQ(DailyWordDates::AddMonths(D(2028, 1, 31) + 3600, 1), D(2028, 2, 29) + 3600);
    // Thirteen months back crosses two year boundaries: twelve reach January 2026, one more
    // December 2025.
    EXPECT_EQ(DailyWordDates::AddMonths(D(2027, 1, 15), -13), D(2025, 12, 15));
    // Days of the week count from Monday as 0, which makes Saturday 5.
    EXPECT_EQ(DailyWordDates::DayOfWeek(D(2027, 3, 1)), 0);
    EXPECT_EQ(DailyWordDates::DayOfWeek(D(2027, 5, 1)), 5);
    EXPECT_EQ(DailyWordDates::AddMonths(DailyWordDates::MinDate, -5), DailyWordDates::MinDate) << "clamped";
}

} // namespace
} // namespace Corvella::Tillora
