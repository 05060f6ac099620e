// The calendar's fetch, against its goal: over two puzzles a day for fourteen months and a page per month with
// its weekly rows (the size of the shipped data sets), the fetch of a saved state (page choice, shared rows, the
// setup checks, every day's two puzzles, the claimed flags, the save): under 2 ms; the lobby opens after it.

#include "DailyWordCalendarSupport.h"

#include "dailypuzzle/model/DailyWordDates.h"

#include <benchmark/benchmark.h>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;
using Testing::DailyWordCalendarWorld;

void BM_CalendarFetch(benchmark::State& state) {
    DailyWordCalendarWorld world;
    world.SetNow(2027, 3, 10);
    const std::int64_t first = DailyWordCalendarWorld::Date(2026, 12, 1);
    world.AddPuzzles(first, 430);
    // The first page from its first Monday, the others from the 1st, as the shipped configuration writes them.
    std::int32_t row = 1;
    for (std::int64_t m = 0; m < 14; ++m) {
        const std::int64_t start = DailyWordDates::AddMonths(first, m);
        const DailyWordDates::CivilDate civil = DailyWordDates::CivilOf(start);
        const DailyWordCalendarMonthPage shape(start);
        std::int64_t d = m == 0 ? shape.GetFirstMonday() : start;
        std::int32_t weeks = 0;
        for (std::int64_t monday =
                 DailyWordCalendarMonthPage(DailyWordCalendarWorld::Month(0, start, 0, 0)).GetFirstMonday();
             DailyWordDates::CivilOf(monday).month == civil.month; monday = DailyWordDates::AddDays(monday, 7)) {
            ++weeks;
        }
        world.AddMonth(
            DailyWordCalendarWorld::Month(static_cast<std::int32_t>(civil.year * 100 + civil.month), d, weeks, row));
        row += weeks;
    }
    world.SetCalendarState(R"({"m":[202612],"w":[1,2,3],"b":[1001],"lp":202703,"ip":true,"sc":[202612,202701]})");
    world.StartCalendar();
    if (!world.calendar->IsInitializedAndEnabled()) {
        state.SkipWithError("the calendar did not start");
        return;
    }
    auto saved = std::make_shared<DailyWordCalendarFeatureState>();
    world.calendar->GetFeatureState(*saved);
    for (auto _ : state) {
        world.Pump(world.calendar->FetchWithStateAsync(saved, {}));
        benchmark::DoNotOptimize(world.calendar->IsSetupValid());
    }
}
BENCHMARK(BM_CalendarFetch)->Unit(benchmark::kMicrosecond);

} // namespace
