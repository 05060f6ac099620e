// Moves per second of PlayWord on a 12-word level, and the cost of building a level from its record.

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::WordPuzzle;
using namespace Corvella::WordPuzzle::Serialization;

// Twelve words on a 13 x 11 board: six across on the even rows from column 0, six down from row 0 in
// columns 7 to 12.
const std::vector<std::string> kAcross = {"planet", "garden", "silver", "window", "pocket", "rabbit"};
const std::vector<std::string> kDown = {"cat", "dog", "sun", "map", "owl", "fig"};

std::string TwelveWordRecord() {
    std::string ws;
    for (std::size_t i = 0; i < kAcross.size(); ++i) {
        ws += std::string(i ? "," : "") + R"({"w":")" + kAcross[i] + R"(","v":false,"row":)" + std::to_string(i * 2) +
              R"(,"col":0})";
    }
    for (std::size_t i = 0; i < kDown.size(); ++i) {
        ws += R"(,{"w":")" + kDown[i] + R"(","v":true,"row":0,"col":)" + std::to_string(7 + i) + "}";
    }
    return R"({"id":"bench","letters":"planetgrd","rows":11,"cols":13,"mov":40,"dws":["plan","lane","net"],"ws":[)" +
           ws + "]}";
}

std::vector<std::string> AllWords() {
    auto words = kAcross;
    words.insert(words.end(), kDown.begin(), kDown.end());
    return words;
}

void BM_PlayWord_SolveTwelveWordLevel(benchmark::State& state) {
    const auto level = CrossWordLevelDataExtensions::BuildLevel(
        Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(TwelveWordRecord()), Globalization::Culture::Get("en"));
    const auto words = AllWords();
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    for (auto _ : state) {
        state.PauseTiming();
        auto game = WordPuzzleGame::Create(level, {}, "bench", random, clock);
        game->Start(0);
        state.ResumeTiming();
        for (const auto& word : words) {
            benchmark::DoNotOptimize(game->PlayWord(word));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_PlayWord_SolveTwelveWordLevel);

void BM_PlayWord_WrongAndExtraWords(benchmark::State& state) {
    const auto level = CrossWordLevelDataExtensions::BuildLevel(
        Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(TwelveWordRecord()), Globalization::Culture::Get("en"));
    const std::vector<std::string> words = {"xyz", "plan", "qqq", "lane", "zzz", "net",
                                            "abc", "plan", "www", "lane", "uvw", "net"};
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    for (auto _ : state) {
        state.PauseTiming();
        auto game = WordPuzzleGame::Create(level, {}, "bench", random, clock);
        game->SetMaxTurns(0);
        game->Start(0);
        state.ResumeTiming();
        for (const auto& word : words) {
            benchmark::DoNotOptimize(game->PlayWord(word));
        }
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_PlayWord_WrongAndExtraWords);

void BM_BuildLevel_FromJsonRecord(benchmark::State& state) {
    const auto json = TwelveWordRecord();
    const auto culture = Globalization::Culture::Get("en");
    for (auto _ : state) {
        auto record = Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(json);
        benchmark::DoNotOptimize(CrossWordLevelDataExtensions::BuildLevel(record, culture));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_BuildLevel_FromJsonRecord);

void BM_CreateGame_TwelveWordLevel(benchmark::State& state) {
    const auto level = CrossWordLevelDataExtensions::BuildLevel(
        Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(TwelveWordRecord()), Globalization::Culture::Get("en"));
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WordPuzzleGame::Create(level, {}, "bench", random, clock));
    }
}
BENCHMARK(BM_CreateGame_TwelveWordLevel);

} // namespace
