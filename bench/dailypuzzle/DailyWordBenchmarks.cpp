// The daily word puzzle's hot paths, against these goals:
// - colouring a checked five-letter row: under 300 ns and no allocation;
// - the word test of a guess on a list of five-letter words: within 1.5 times one std::string_view::find of the
//   guess in the same text (BM_WordListFindBaseline);
// - a checked row's keyboard update, five marked letters over the 26 keys, logic only: under 2 us;
// - the save after a typed key over two puzzles a day for thirteen months: under 200 us;
// - the start over the same puzzles (configuration read, initialization and fetch of a saved play): under 5 ms,
//   the lobby's first frame waits for it.

#include "DailyWordSupport.h"

#include "framework/core/ReplacedAllocator.h"
#include "player/state/PlayerTestSupport.h"

#include "framework/json/FieldBasedJson.h"

#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

namespace {

using namespace Corvella;
using namespace Corvella::Tillora;

constexpr std::int64_t Day = 86400;

// About 6000 distinct five-letter upper-case words, one a line, with the guesses of the benchmarks near the end.
std::string WordList() {
    std::mt19937 random(5);
    std::uniform_int_distribution<int> letter(0, 25);
    std::string text;
    for (int i = 0; i < 6000; ++i) {
        for (int k = 0; k < 5; ++k) {
            text.push_back(static_cast<char>('A' + letter(random)));
        }
        text.push_back('\n');
    }
    text += "PAPER\nCRANE\n";
    return text;
}

// Two puzzles a day (00:00 and 12:00 UTC, 24 h each) from a month before now to twelve months after.
std::string ShippedConfiguration(std::int64_t today) {
    DailyWordConfig config;
    config.c.emplace();
    const char* targets[] = {"APPLE", "CRANE", "SLATE", "ROBOT", "HELLO", "LLAMA", "PAPER"};
    std::int32_t id = 1;
    for (std::int64_t d = -31; d < 396; ++d) {
        for (std::int64_t k = 0; k < 2; ++k, ++id) {
            const std::int64_t start = today + d * Day + k * Day / 2;
            config.c->push_back(Tillora::Testing::DailyWordRecord(id, start, start + Day, targets[id % 7]));
        }
    }
    return Json::FieldBased::ToJson(config);
}

void BM_ColourFiveLetterRow(benchmark::State& state) {
    DailyWordItem item(Tillora::Testing::DailyWordRecord(1, 1, 2, "APPLE"), nullptr);
    DailyWordAttemptData row(5, 0);
    for (const char16_t c : std::u16string_view(u"PAPER")) {
        row.TryAddKey(c);
    }
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        benchmark::DoNotOptimize(item.CheckDailyWordAttempt(row));
    }
    state.counters["allocs/op"] = static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColourFiveLetterRow);

// The keyboard's marks after a checked row, as the popup updates its keys: each cell's key found among the 26 by
// its letter, its best mark raised. The marks are reset every round, so each round raises them again.
void BM_KeyboardUpdateAfterACheckedRow(benchmark::State& state) {
    DailyWordItem item(Tillora::Testing::DailyWordRecord(1, 1, 2, "APPLE"), nullptr);
    DailyWordAttemptData row(5, 0);
    for (const char16_t c : std::u16string_view(u"PAPER")) {
        row.TryAddKey(c);
    }
    item.CheckDailyWordAttempt(row);
    const std::u16string_view keys = u"QWERTYUIOPASDFGHJKLZXCVBNM";
    std::array<DailyWordCharState, 26> marks{};
    const Corvella::Testing::Allocations::CountingScope counting;
    for (auto _ : state) {
        marks.fill(DailyWordCharState::InitialState);
        std::int32_t changed = 0;
        for (const DailyWordCharData& cell : row.DailyWordChars) {
            const std::size_t key = keys.find(cell.Symbol);
            if (key != std::u16string_view::npos && RaiseDailyWordKeyMark(marks[key], cell.State)) {
                ++changed;
            }
        }
        benchmark::DoNotOptimize(changed);
        benchmark::DoNotOptimize(marks.data());
    }
    state.counters["allocs/op"] = static_cast<double>(counting.Allocations()) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_KeyboardUpdateAfterACheckedRow);

class ListWorld {
public:
    ListWorld() {
        world.texts->files["dailyword/en_5.txt"] = WordList();
        feature = world.Start();
        world.Pump(feature->UpdateCurrentDictionary(5, "en"));
    }
    Tillora::Testing::DailyWordWorld world;
    std::shared_ptr<DailyWordFeature> feature;
};

void BM_WordTest(benchmark::State& state) {
    ListWorld list;
    DailyWordAttemptData row(5, 0);
    for (const char16_t c : std::u16string_view(u"CRANE")) {
        row.TryAddKey(c);
    }
    row.IsWordComplete = true;
    for (auto _ : state) {
        benchmark::DoNotOptimize(list.feature->CheckDailyWordAttemptIsValidWord(row, u"APPLE"));
    }
}
BENCHMARK(BM_WordTest);

void BM_WordListFindBaseline(benchmark::State& state) {
    const std::string text = WordList();
    const std::string guess = "CRANE";
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::string_view(text).find(guess));
    }
}
BENCHMARK(BM_WordListFindBaseline);

void BM_SaveAfterAKey(benchmark::State& state) {
    Tillora::Testing::DailyWordWorld world;
    *world.records->config = Json::FieldBased::FromJson<DailyWordConfig>(ShippedConfiguration(world.Today()));
    auto feature = world.Start();
    std::shared_ptr<DailyWordItem> item;
    feature->TryGetCurrentItem(item);
    item->InitCurrentLevel();
    auto row = item->GetAttemptData();
    for (auto _ : state) {
        row->TryAddKey(u'P');
        feature->SaveDailyWordItemChanges(*item);
        row->TryRemoveKey();
    }
}
BENCHMARK(BM_SaveAfterAKey)->Unit(benchmark::kMicrosecond);

void BM_StartOverTheShippedSet(benchmark::State& state) {
    Tillora::Testing::DailyWordWorld world;
    const std::string json = ShippedConfiguration(world.Today());
    {
        *world.records->config = Json::FieldBased::FromJson<DailyWordConfig>(json);
        auto feature = world.Start();
        std::shared_ptr<DailyWordItem> item;
        feature->TryGetCurrentItem(item);
        item->InitCurrentLevel();
        item->GetAttemptData()->TryAddKey(u'P');
        feature->SaveDailyWordItemChanges(*item);
    }
    for (auto _ : state) {
        *world.records->config = Json::FieldBased::FromJson<DailyWordConfig>(json);
        auto feature = world.Start();
        benchmark::DoNotOptimize(feature->IsInitializedAndEnabled());
    }
}
BENCHMARK(BM_StartOverTheShippedSet)->Unit(benchmark::kMillisecond);

} // namespace
