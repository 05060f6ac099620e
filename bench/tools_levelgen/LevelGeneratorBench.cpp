#include "framework/core/Random.h"
#include "tools/levelgen/Dictionary.h"
#include "tools/levelgen/LevelGenerator.h"
#include "tools/levelgen/WordFilter.h"

#include <benchmark/benchmark.h>

#include <fstream>
#include <string>

namespace {

using namespace Corvella::Tools::LevelGen;

constexpr const char* WordListPath = "/usr/share/dict/american-english";

WordFilter LoadFilter(const std::string& name) {
    WordFilter filter;
    std::ifstream file(std::string(TILLORA_RESOURCES_DIR) + "/levelgen/" + name);
    filter.Load(file);
    return filter;
}

Dictionary LoadDictionary() {
    const WordFilter blocked = LoadFilter("blocked_words.txt");
    const WordFilter nonWords = LoadFilter("non_words.txt");
    std::ifstream words(WordListPath);
    return Dictionary::Load(words, blocked, nonWords);
}

// Reading and sorting out the real word list.
void BM_LoadDictionary(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(LoadDictionary());
    }
}
BENCHMARK(BM_LoadDictionary)->Unit(benchmark::kMillisecond);

// A whole pack of 300 levels from the real word list.
void BM_Generate300Levels(benchmark::State& state) {
    const Dictionary dictionary = LoadDictionary();
    LevelGeneratorOptions options;
    options.Count = 300;
    const LevelGenerator generator(dictionary, options);
    for (auto _ : state) {
        Corvella::SeededRandom random(1);
        benchmark::DoNotOptimize(generator.Generate(random));
    }
}
BENCHMARK(BM_Generate300Levels)->Unit(benchmark::kMillisecond);

// Finding every word of one 7-letter wheel.
void BM_WordsMadeFromSevenLetters(benchmark::State& state) {
    const Dictionary dictionary = LoadDictionary();
    for (auto _ : state) {
        benchmark::DoNotOptimize(dictionary.WordsMadeFrom("painter"));
    }
}
BENCHMARK(BM_WordsMadeFromSevenLetters);

} // namespace
