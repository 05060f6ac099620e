#include "framework/core/Random.h"
#include "support/BuildPaths.h"
#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/LevelGenCommand.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/LevelValidator.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

using namespace Corvella::Tools::LevelGen;

// The lists the build makes the shipped pack from.
LevelGenArguments ShippedArguments() {
    return ParseLevelGenArguments({"--out", "unused", "--words", "/usr/share/dict/american-english"},
                                  std::string(TILLORA_RESOURCES_DIR) + "/levelgen");
}

// Reading and sorting out the real word list with its filter and common-word lists.
void BM_LoadDictionary(benchmark::State& state) {
    const LevelGenArguments arguments = ShippedArguments();
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadDictionary(arguments));
    }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// A whole pack of 300 levels from the real word list.
void BM_Generate300Levels(benchmark::State& state) {
    const Dictionary dictionary = LoadDictionary(ShippedArguments());
    LevelGeneratorOptions options;
    options.Count = 300;
    const LevelGenerator generator(dictionary, options);
    for (auto _ : state) {
        Corvella::SeededRandom random(1);
        benchmark::DoNotOptimize(generator.Generate(random));
    }
}
BENCHMARK(BM_Generate300Levels)->Unit(benchmark::kMillisecond);

// The checks the tool runs on every level of that pack before writing it, beside the crossword checks alone.
void BM_Validate300Levels(benchmark::State& state) {
    const Dictionary dictionary = LoadDictionary(ShippedArguments());
    LevelGeneratorOptions options;
    options.Count = 300;
    Corvella::SeededRandom random(1);
    const auto levels = LevelGenerator(dictionary, options).Generate(random);
    const bool withWords = state.range(0) != 0;
    for (auto _ : state) {
        std::size_t problems = 0;
        for (const auto& level : levels) {
            problems += (withWords ? ValidateLevel(level.Record, dictionary) : ValidateLevel(level.Record)).size();
        }
        benchmark::DoNotOptimize(problems);
    }
    state.SetLabel(withWords ? "crossword and words" : "crossword only");
}
BENCHMARK(BM_Validate300Levels)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// Finding every word of one 7-letter wheel.
void BM_WordsMadeFromSevenLetters(benchmark::State& state) {
    const Dictionary dictionary = LoadDictionary(ShippedArguments());
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.WordsMadeFrom("painter"));
    }
}
BENCHMARK(BM_WordsMadeFromSevenLetters);

} // namespace
