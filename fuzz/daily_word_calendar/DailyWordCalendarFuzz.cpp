// The calendar's outside input, over the built-in puzzles (two a day, made at build time; a target built without
// them makes the same two a day itself). An input starting with "S" is a saved calendar state, fetched over the
// built-in calendar on the 10th of its middle month; any other input is a calendar configuration, initialized on
// 10 March 2027. Then the pages around now are asked for, every period is granted (each once at most), and the
// state written reads back into the same written state.

#include "FuzzSupport.h"

#include "tests/dailypuzzle/DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include "support/BuildPaths.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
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

#ifdef TILLORA_SHIPPED_DIR
std::string ReadShipped(const char* name) {
    std::ifstream file(std::filesystem::path(TILLORA_SHIPPED_DIR) / "dailyword" / name, std::ios::binary);
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}
#endif

// The built-in puzzles and calendar, read once; none when the target has no built-in files.
struct Shipped {
    std::optional<DailyWordConfig> puzzles;
    std::optional<DailyWordCalendarConfig> calendar;
};

const Shipped& ShippedFiles() {
    static const Shipped files = [] {
        Shipped read;
#ifdef TILLORA_SHIPPED_DIR
        try {
            read.puzzles = Json::FieldBased::FromJson<DailyWordConfig>(ReadShipped("dailyword.json"));
            read.calendar = Json::FieldBased::FromJson<DailyWordCalendarConfig>(ReadShipped("dailyWordCalendar.json"));
        } catch (const Exception&) {
            read = Shipped{};
        }
#endif
        return read;
    }();
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = Fuzz::AsText(data, size);
    DailyWordCalendarWorld world;
    world.SetNow(2027, 3, 10);
    const Shipped& shipped = ShippedFiles();
    if (shipped.puzzles) {
        *world.records->config = *shipped.puzzles;
    } else {
        world.AddPuzzles(DailyWordCalendarWorld::Date(2027, 2, 20), 80);
    }
    if (!text.empty() && text.front() == 'S') {
        if (shipped.calendar && shipped.calendar->items && !shipped.calendar->items->empty()) {
            *world.records->calendar = *shipped.calendar;
            const auto& middle = (*shipped.calendar->items)[shipped.calendar->items->size() / 2];
            const DailyWordDates::CivilDate civil = DailyWordDates::CivilOf(middle.d);
            world.SetNow(civil.year, civil.month, 10);
        } else {
            world.AddMonth(DailyWordCalendarWorld::Month(202703, DailyWordCalendarWorld::Date(2027, 3, 1), 5, 1));
            world.AddMonth(DailyWordCalendarWorld::Month(202704, DailyWordCalendarWorld::Date(2027, 4, 1), 4, 6));
        }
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
