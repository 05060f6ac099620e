// Moves per second of PlayWord on a 12-word level, and the cost of building a level from its record. The
// word lookup (a played word folded with the level's culture and looked up among the board words) and
// PlayWord of wrong and repeated words run beside the raw primitive: a find of the same words in a plain
// std::unordered_map of the board words.

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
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

// Played words as a player types them: board words in other cases, words the level lacks, extra words.
const std::vector<std::string> kPlayed = {"PLANET", "xyz", "Garden", "plan", "silver", "qqq",
                                          "WINDOW", "lane", "pocket", "zzzz", "Rabbit", "net"};

std::shared_ptr<const WordPuzzleLevel> TwelveWordLevel() {
    return CrossWordLevelDataExtensions::BuildLevel(
        Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(TwelveWordRecord()), Globalization::Culture::Get("en"));
}

// The raw primitive: the same texts found in a plain hash map of the board words (no culture rules).
void BM_WordLookup_HashMapFind(benchmark::State& state) {
    std::unordered_map<std::string, int> words;
    int n = 0;
    for (const auto& word : AllWords()) {
        words.emplace(word, n++);
    }
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(words.find(kPlayed[i]));
        i = (i + 1) % kPlayed.size();
    }
}
BENCHMARK(BM_WordLookup_HashMapFind);

// The project's lookup: the played word folded with the level's culture (case ignored) and found among the
// level's board words.
void BM_WordLookup_LevelWords(benchmark::State& state) {
    const auto level = TwelveWordLevel();
    std::size_t i = 0;
    for (auto _ : state) {
        const WordPuzzleLevelWord* word = nullptr; // NOLINT
        benchmark::DoNotOptimize(level->Words().TryGetValue(kPlayed[i], word));
        i = (i + 1) % kPlayed.size();
    }
}
BENCHMARK(BM_WordLookup_LevelWords);

// A whole move for words that change nothing on the board: wrong words and words found already (each still
// recorded in the history). A fresh game every 1,000 moves keeps the history short.
void BM_PlayWord_WrongOrRepeatedWord(benchmark::State& state) {
    const auto level = TwelveWordLevel();
    const std::vector<std::string> words = {"xyz", "planet", "qqq", "PLANET", "zzzz", "Planet"};
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    auto start = [&] {
        auto game = WordPuzzleGame::Create(level, {}, "bench", random, clock);
        game->SetMaxTurns(0);
        game->Start(0);
        game->PlayWord("planet");
        return game;
    };
    auto game = start();
    std::size_t i = 0;
    int moves = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(game->PlayWord(words[i]));
        i = (i + 1) % words.size();
        if (++moves == 1000) {
            state.PauseTiming();
            moves = 0;
            game = start();
            state.ResumeTiming();
        }
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_PlayWord_WrongOrRepeatedWord);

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
