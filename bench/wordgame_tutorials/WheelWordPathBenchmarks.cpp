// The saga's first-word tutorial finds the wheel tiles of the word it teaches: a 7-letter word on a 7-tile wheel
// whose tiles stand in another order, one of them a two-letter tile and one letter repeated, so that every
// letter scans past taken and unmatching tiles. "Reused" keeps the path and the lower-cased texts between
// calls (as the tutorial does); "Fresh" allocates them each time. Goal: under 5 microseconds.

#include "wordgame/tutorials/WheelWordPath.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using Corvella::Tillora::WheelWordPath;

const std::vector<std::string> Word = {"Q", "U", "A", "R", "T", "E", "T"};
const std::vector<std::string> Wheel = {"t", "E", "R", "T", "a", "QU", "x"};

void WheelWordPath_SevenLettersReused(benchmark::State& state) {
    std::vector<std::size_t> path;
    std::vector<std::string> scratch;
    for (auto _ : state) {
        WheelWordPath::FindWordOnWheel(Word, Wheel, path, scratch);
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(WheelWordPath_SevenLettersReused);

void WheelWordPath_SevenLettersFresh(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(WheelWordPath::FindWordOnWheel(Word, Wheel));
    }
}
BENCHMARK(WheelWordPath_SevenLettersFresh);

} // namespace
