// Saving a game in progress with a long history (200 moves) to JSON text and restoring it from that text,
// in microseconds per game, beside the raw primitive of the save: the plain dump of the same JSON held as a
// value tree already.

#include "puzzle/serialization/PluginSerializer.h"
#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/DefaultSettingsJson.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

namespace {

using namespace Corvella;
using namespace Corvella::WordPuzzle;
using namespace Corvella::WordPuzzle::Serialization;

constexpr int kMoves = 200;

// Six words across on the even rows, six down in columns 7 to 12, and three extra words.
std::shared_ptr<const WordPuzzleLevel> BenchLevel() {
    WordPuzzleLevelBuilder builder("bench", 13, 11, 1000, Globalization::Culture::Get("en"));
    const std::vector<std::string> across = {"planet", "garden", "silver", "window", "pocket", "rabbit"};
    const std::vector<std::string> down = {"cat", "dog", "sun", "map", "owl", "fig"};
    for (std::size_t i = 0; i < across.size(); ++i) {
        builder.AddWord(across[i], std::nullopt, std::nullopt, 0, static_cast<std::int32_t>(i * 2),
                        WordPuzzleAxis::Horizontal, std::vector<std::int32_t>{0}, 10);
    }
    for (std::size_t i = 0; i < down.size(); ++i) {
        builder.AddWord(down[i], std::nullopt, std::nullopt, static_cast<std::int32_t>(7 + i), 0,
                        WordPuzzleAxis::Vertical, std::nullopt, 5);
    }
    for (const char* extra : {"plan", "lane", "net"}) {
        builder.AddExtraWord(extra, std::nullopt, 1);
    }
    return builder.Build();
}

// A started game with 200 recorded moves: found words, repeats, extra words, wrong words and hammer reveals.
std::shared_ptr<WordPuzzleGame> LongGame() {
    auto clock = std::make_shared<ManualClock>();
    auto game = WordPuzzleGame::Create(BenchLevel(), {}, "bench-game", std::make_shared<SeededRandom>(5), clock);
    game->Start(0);
    const std::vector<std::string> words = {"planet", "cat", "plan", "xyzzy", "planet", "lane", "dog", "qwer"};
    for (int i = 0; static_cast<int>(game->History().size()) < kMoves && !game->IsCompleted(); ++i) {
        clock->Advance(std::chrono::seconds(1));
        // Hammers stop well before the board is full, so that the game stays open for all 200 moves.
        if (i % 5 == 4 && game->Grid().UnrevealedCellCount() > 12) {
            WordPuzzleCell* cell = nullptr;
            game->Grid().TryGetRandomUnrevealedCell(cell);
            Extensions::Boosters::WordPuzzleGameHammerExtensions::PlayHammer(*game, cell);
            continue;
        }
        game->PlayWord(words[static_cast<std::size_t>(i) % words.size()]);
    }
    return game;
}

void BM_SaveGameToJson(benchmark::State& state) {
    auto game = LongGame();
    auto& plugins = *PluginSerializer::Default();
    const auto& triggers = *Tillora::TilloraTriggerSerializer::Instance();
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = Json::DefaultSettings::ToJson(
            WordPuzzleGameSerializationExtensions::GetSerializableState(*game, plugins, triggers));
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
    state.counters["moves"] = static_cast<double>(game->History().size());
}
BENCHMARK(BM_SaveGameToJson)->Unit(benchmark::kMicrosecond);

// The same save written the way the text writer replaced: the whole value tree built first, then written.
void BM_SaveGameToJson_ThroughValueTree(benchmark::State& state) {
    auto game = LongGame();
    auto& plugins = *PluginSerializer::Default();
    const auto& triggers = *Tillora::TilloraTriggerSerializer::Instance();
    for (auto _ : state) {
        const std::string json = Json::JsonText::Write(Json::Detail::WriteValue(
            WordPuzzleGameSerializationExtensions::GetSerializableState(*game, plugins, triggers)));
        benchmark::DoNotOptimize(json.data());
    }
}
BENCHMARK(BM_SaveGameToJson_ThroughValueTree)->Unit(benchmark::kMicrosecond);

// The raw primitive: the same saved game's JSON, parsed once into a value tree, dumped as text.
void BM_Raw_DumpSameJson(benchmark::State& state) {
    auto game = LongGame();
    auto& plugins = *PluginSerializer::Default();
    const auto& triggers = *Tillora::TilloraTriggerSerializer::Instance();
    const Json::JsonValue tree = Json::JsonText::Parse(Json::DefaultSettings::ToJson(
        WordPuzzleGameSerializationExtensions::GetSerializableState(*game, plugins, triggers)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        const std::string json = tree.dump();
        bytes = json.size();
        benchmark::DoNotOptimize(json.data());
    }
    state.counters["json_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_Raw_DumpSameJson)->Unit(benchmark::kMicrosecond);

void BM_RestoreGameFromJson(benchmark::State& state) {
    auto game = LongGame();
    auto& plugins = *PluginSerializer::Default();
    const auto& triggers = *Tillora::TilloraTriggerSerializer::Instance();
    const std::string json = Json::DefaultSettings::ToJson(
        WordPuzzleGameSerializationExtensions::GetSerializableState(*game, plugins, triggers));
    auto random = std::make_shared<SeededRandom>(1);
    auto clock = std::make_shared<ManualClock>();
    for (auto _ : state) {
        auto restored = WordPuzzleGameSerializationExtensions::CreateGame(
            Json::DefaultSettings::FromJson<WordPuzzleGameDto>(json), plugins, triggers, random, clock);
        benchmark::DoNotOptimize(restored.get());
    }
    state.counters["json_bytes"] = static_cast<double>(json.size());
}
BENCHMARK(BM_RestoreGameFromJson)->Unit(benchmark::kMicrosecond);

} // namespace
