// The calendar's outside input. An input starting with "S" is a saved calendar state, fetched over two pages
// (March and April 2027) and the puzzles of their days; any other input is a calendar configuration, initialized
// over the same puzzles. Then the pages around now are asked for, every period is granted (each once at most),
// and the state written reads back into the same written state.

#include "FuzzSupport.h"

#include "tests/dailypuzzle/DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <set>
#include <string>

using namespace Corvella;
using namespace Corvella::Tillora;

namespace {

using Testing::DailyWordCalendarWorld;

void Explore(DailyWordCalendarWorld& world) {
    auto& calendar = *world.calendar;
    const std::int64_t now = calendar.NowSeconds();
    std::set<const DailyWordCalendarRewardedPeriod*> paid;
    for (std::int64_t months = -14; months <= 14; ++months) {
        const auto page = calendar.GetMonthPage(DailyWordDates::AddMonths(now, months));
        if (!page) {
            continue;
        }
        Fuzz::Check(!page->Weeks().empty(), "a page without rows");
        for (const auto& row : page->Weeks()) {
            for (const auto& day : row->Days()) {
                Fuzz::Check(day.DailyWords().size() <= DailyWordCalendarDay::DailyWordsPerDay, "a day of three");
            }
        }
        std::vector<const DailyWordCalendarRewardedPeriod*> periods{page.get()};
        for (const auto& row : page->Weeks()) {
            periods.push_back(row.get());
        }
        for (const auto* period : periods) {
            const bool claimed = period->RewardClaimed();
            std::shared_ptr<SkuBundle> reward;
            const bool granted = calendar.TryGiveReward(nullptr, *period, reward);
            Fuzz::Check(!(granted && claimed), "a claimed period was paid again");
            Fuzz::Check(!granted || paid.insert(period).second, "a period was paid twice");
        }
    }
}

void CheckReadBack(DailyWordCalendarWorld& world) {
    world.calendar->SaveFeatureState();
    const std::string written = world.CalendarState();
    world.StartCalendar();
    world.calendar->SaveFeatureState();
    Fuzz::Check(world.CalendarState() == written, "a written state did not read back the same");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    DailyWordCalendarWorld world;
    world.SetNow(2027, 3, 10);
    world.AddPuzzles(DailyWordCalendarWorld::Date(2027, 2, 20), 80);
    if (!text.empty() && text.front() == 'S') {
        world.AddMonth(DailyWordCalendarWorld::Month(202703, DailyWordCalendarWorld::Date(2027, 3, 1), 5, 1));
        world.AddMonth(DailyWordCalendarWorld::Month(202704, DailyWordCalendarWorld::Date(2027, 4, 1), 4, 6));
        world.SetCalendarState(std::string(text.substr(1)));
    } else {
        try {
            *world.records->calendar = Json::FieldBased::FromJson<DailyWordCalendarConfig>(text);
        } catch (const Exception&) {
            return 0;
        }
        // The pages' sizes are the configuration's: a row list beyond a year says nothing more.
        if (world.records->calendar->items) {
            for (auto& page : *world.records->calendar->items) {
                if (page.w && page.w->size() > 60) {
                    page.w->resize(60);
                }
            }
        }
    }
    world.StartCalendar();
    Explore(world);
    if (world.calendar->IsInitializedAndEnabled()) {
        CheckReadBack(world);
    }
    return 0;
}
