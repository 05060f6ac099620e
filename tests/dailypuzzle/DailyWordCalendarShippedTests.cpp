// The shipped puzzles and calendar, as the build makes them: on the first and the last day of every month of the
// span the calendar passes its setup checks, and every day of the month up to that day offers two puzzles.

#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace Corvella::Tillora {
namespace {

#ifdef TILLORA_SHIPPED_DIR
// A file that does not open gives an empty string and no error here, so the callers' checks on the
// parsed content are what notice it.
std::string ReadShipped(const char* name) {
    std::ifstream file(std::filesystem::path(TILLORA_SHIPPED_DIR) / "dailyword" / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(DailyWordCalendarShippedTest, EveryMonthOfTheSpanPassesTheSetupOnItsFirstAndLastDay) {
    const auto puzzles = Json::FieldBased::FromJson<DailyWordConfig>(ReadShipped("dailyword.json"));
    const auto calendar = Json::FieldBased::FromJson<DailyWordCalendarConfig>(ReadShipped("dailyWordCalendar.json"));
    ASSERT_TRUE(calendar.items.has_value());
    // ASSERT ends the whole test at the first miss, while the EXPECT lines below let the other
    // months and days still be checked.
    ASSERT_GE(calendar.items->size(), 13U);
    for (const DailyWordCalendarMonthDto& month : *calendar.items) {
        const DailyWordDates::CivilDate civil = DailyWordDates::CivilOf(month.d);
        // The id spells the year and the month in decimal: March 2025 is 2025 * 100 + 3 = 202503.
        EXPECT_EQ(month.id, civil.year * 100 + static_cast<std::int64_t>(civil.month));
        EXPECT_EQ(month.s, DailyWordCalendarFeature::Segment);
        // The last day comes from the month itself, so February is tried on the 28th or the 29th.
        // Each day gets a world of its own, so no saved state passes from one to the next.
        for (const unsigned day : {1U, DailyWordDates::DaysInMonth(civil.year, civil.month)}) {
            SCOPED_TRACE(std::to_string(month.id) + " day " + std::to_string(day));
            Testing::DailyWordCalendarWorld world;
            // At 23:00 a puzzle that began at midnight is well under way, and the midnight taken
            // below is still the one of this date.
            world.SetNow(civil.year, civil.month, day, 23);
            *world.records->config = puzzles;
            *world.records->calendar = calendar;
            world.StartCalendar();
            ASSERT_TRUE(world.calendar->IsInitializedAndEnabled());
            const auto page = world.calendar->GetMonthPage(DailyWordDates::FromCivil(civil.year, civil.month, 1));
            ASSERT_NE(page, nullptr);
            EXPECT_EQ(page->Id(), month.id);
            const std::int64_t today = DailyWordDates::MidnightOf(world.calendar->NowSeconds());
            for (const auto& row : page->Weeks()) {
                for (const auto& d : row->Days()) {
                    // Days after today are passed over: the run on the 1st checks no later day of
                    // the month, the run on the last day checks them all.
                    if (d.DayDate() <= today) {
                        EXPECT_EQ(d.DailyWords().size(), 2U) << d.DayDate();
                    }
                }
            }
        }
    }
}
#endif

} // namespace
} // namespace Corvella::Tillora
