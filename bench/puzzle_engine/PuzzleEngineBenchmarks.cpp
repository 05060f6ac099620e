// PlayWord on a 12-word level, per move, beside the raw primitive: a find of the same texts in a plain
// std::unordered_set of the board words. An accepted word (a new board word revealing its cells), and a word
// that changes nothing on the board (a wrong word, a word found before in another letter case), each with the
// heap allocations it makes on the calling thread ("allocs" per move). Goal: each PlayWord within 10x of the
// primitive, and no allocation on a word that changes nothing (nor on an accepted word: its result keeps a
// word's cells and words inline). Also the lookup of played texts among
// the level's words, building a level from its record and creating a game.

#include "common/AllocationCounter.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/FieldBasedJson.h"

#include <benchmark/benchmark.h>

#include <string>
#include <unordered_set>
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

std::shared_ptr<const WordPuzzleLevel> TwelveWordLevel() {
    return CrossWordLevelDataExtensions::BuildLevel(
        Json::FieldBased::FromJson<WordPuzzleChunkLevelDto>(TwelveWordRecord()), Globalization::Culture::Get("en"));
}

// Wrong words and a board word found before, played in other letter cases.
const std::vector<std::string> kNothingChanges = {"xyz", "planet", "qqq", "PLANET", "zzzz", "Planet"};

// Per move: the time (an inverted rate, shown as time per move) and the allocations.
void CountPerMove(benchmark::State& state, std::int64_t moves, std::uint64_t allocations) {
    state.SetItemsProcessed(moves);
    state.counters["per_move"] =
        benchmark::Counter(static_cast<double>(moves), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["allocs"] = static_cast<double>(allocations) / static_cast<double>(std::max<std::int64_t>(moves, 1));
}

// The raw primitive: the texts PlayWord is given below, found in a plain hash set of the board words.
void BM_Raw_HashSetFind(benchmark::State& state) {
    const auto board = AllWords();
    const std::unordered_set<std::string> words(board.begin(), board.end());
    std::vector<std::string> played = board;
    played.insert(played.end(), kNothingChanges.begin(), kNothingChanges.end());
    std::size_t i = 0;
    const auto before = Bench::ThreadAllocationCount();
    for (auto _ : state) {
        benchmark::DoNotOptimize(words.find(played[i]));
        i = i + 1 == played.size() ? 0 : i + 1;
    }
    CountPerMove(state, state.iterations(), Bench::ThreadAllocationCount() - before);
}
BENCHMARK(BM_Raw_HashSetFind);

// Games are made (and dropped) in batches outside the timed part, so that the pauses of the timer, each of which
// reads two clocks, are not paid once per game.
constexpr std::size_t GamesPerBatch = 64;

// Each iteration solves the level on a fresh game: twelve accepted words, each revealing its cells.
void BM_PlayWord_AcceptedWord(benchmark::State& state) {
    const auto level = TwelveWordLevel();
    const auto words = AllWords();
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    std::vector<std::shared_ptr<WordPuzzleGame>> games;
    std::size_t next = 0;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (next == games.size()) {
            state.PauseTiming();
            games.clear();
            for (std::size_t i = 0; i < GamesPerBatch; ++i) {
                games.push_back(WordPuzzleGame::Create(level, {}, "bench", random, clock));
                games.back()->Start(0);
            }
            next = 0;
            state.ResumeTiming();
        }
        WordPuzzleGame& game = *games[next++];
        const auto before = Bench::ThreadAllocationCount();
        for (const auto& word : words) {
            benchmark::DoNotOptimize(game.PlayWord(word));
        }
        allocations += Bench::ThreadAllocationCount() - before;
    }
    CountPerMove(state, state.iterations() * static_cast<std::int64_t>(words.size()), allocations);
}
BENCHMARK(BM_PlayWord_AcceptedWord);

// One move per iteration: a wrong word or a repeated one (each still recorded in the history). Each game takes
// 30 moves, as many as a level has.
void BM_PlayWord_WrongOrRepeatedWord(benchmark::State& state) {
    const auto level = TwelveWordLevel();
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    std::vector<std::shared_ptr<WordPuzzleGame>> games;
    std::size_t next = 0;
    std::size_t i = 0;
    int moves = 30;
    WordPuzzleGame* game = nullptr;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        if (moves == 30) {
            if (next == games.size()) {
                state.PauseTiming();
                games.clear();
                for (std::size_t g = 0; g < GamesPerBatch; ++g) {
                    auto made = WordPuzzleGame::Create(level, {}, "bench", random, clock);
                    made->SetMaxTurns(0);
                    made->Start(0);
                    made->PlayWord("planet");
                    games.push_back(std::move(made));
                }
                next = 0;
                state.ResumeTiming();
            }
            game = games[next++].get();
            moves = 0;
        }
        const auto before = Bench::ThreadAllocationCount();
        benchmark::DoNotOptimize(game->PlayWord(kNothingChanges[i]));
        allocations += Bench::ThreadAllocationCount() - before;
        i = i + 1 == kNothingChanges.size() ? 0 : i + 1;
        ++moves;
    }
    CountPerMove(state, state.iterations(), allocations);
}
BENCHMARK(BM_PlayWord_WrongOrRepeatedWord);

// Played words as a player types them: board words in other cases, words the level lacks, extra words.
const std::vector<std::string> kPlayed = {"PLANET", "xyz",  "Garden", "plan", "silver", "qqq",
                                          "WINDOW", "lane", "pocket", "zzzz", "Rabbit", "net"};

// The project's lookup of those texts among the level's board words (the level's culture, case ignored).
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
    const auto level = TwelveWordLevel();
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    for (auto _ : state) {
        benchmark::DoNotOptimize(WordPuzzleGame::Create(level, {}, "bench", random, clock));
    }
}
BENCHMARK(BM_CreateGame_TwelveWordLevel);

} // namespace
