// The challenge center's screens per frame: a scroll frame of the list over 30 records, each frame a slot further
// so that rows move between the ends of the pool and rebind (goal: under 5 microseconds), and a row's check of
// its time-out (goal: under 200 nanoseconds).

#include "challenges/center/views/ChallengeItemRules.h"
#include "challenges/center/views/ChallengesVirtualList.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

namespace Corvella::Tillora {
namespace {

constexpr std::int32_t ListRecords = 30;

ChallengesVirtualList ScrolledList() {
    ChallengesListValues values;
    values.ItemHeight = 200;
    values.Spacing = 10;
    values.TopOffset = 30;
    values.BottomOffset = 25;
    values.ProgressBarOffset = 40;
    ChallengesVirtualList list{ChallengesListLayout(values)};
    std::vector<ChallengesDataItem> records(ListRecords);
    for (std::int32_t i = 0; i < ListRecords; ++i) {
        records[static_cast<std::size_t>(i)].Id = i;
        records[static_cast<std::size_t>(i)].IsDaily = i < 3;
    }
    list.SetRecords(std::move(records), 3);
    list.BuildPool(1000);
    return list;
}

void BM_ListScrollFrame(benchmark::State& state) {
    ChallengesVirtualList list = ScrolledList();
    std::int64_t binds = 0;
    const ChallengesVirtualList::Bind bind = [&binds](ChallengesPoolRow&, ChallengesDataItem& record) {
        binds += record.Id;
    };
    const float end = list.ContentHeight();
    float y = 0;
    for (auto _ : state) {
        list.UpdateItems(y, bind);
        // Down a slot and a bit each frame, back to the top at the end.
        y += 230;
        if (y > end) {
            y = 0;
        }
    }
    benchmark::DoNotOptimize(binds);
}
BENCHMARK(BM_ListScrollFrame);

void BM_RowTimerCheck(benchmark::State& state) {
    const UtcTime start{std::chrono::seconds{1'773'100'800}};
    const auto end = ChallengeItemRules::TimeoutEnd(start, std::chrono::hours{24});
    UtcTime now = start;
    for (auto _ : state) {
        now += std::chrono::seconds{1};
        const ChallengeRowTick tick = ChallengeItemRules::Tick(now, end, false);
        benchmark::DoNotOptimize(tick);
    }
}
BENCHMARK(BM_RowTimerCheck);

} // namespace
} // namespace Corvella::Tillora
