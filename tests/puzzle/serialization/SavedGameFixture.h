/*
 * Builds a repeatable game for the save tests and turns it into JSON text and back. MakePlayedGame
 * plays a scripted run on SavedLevel with a manual clock and a seeded random source, and returns
 * both beside the game so that a test can advance or reseed them later. Save and Restore take the
 * plugin serializer from the caller but both use the Tillora trigger serializer, so what one
 * writes the other can read. Tests compare whole saved texts and pick words, plugins and moves by
 * position, so their order here must stay as it is.
 */
#pragma once

// A small played game with two plugins, the serializers that save it, and helpers to round-trip it through
// JSON text.

#include "puzzle/serialization/PluginSerializer.h"
#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"
#include "puzzle/serialization/WordPuzzleSpecificPluginSerializer.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleGameFireworksExtensions.h"
#include "puzzle/engine/WordPuzzleGameHammerExtensions.h"
#include "puzzle/engine/WordPuzzleLevelBuilder.h"
#include "puzzle/engine/WordPuzzleTilloraTriggers.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/globalization/Culture.h"
#include "framework/json/DefaultSettingsJson.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::WordPuzzle::Serialization::Testing {

// A random source that can be set back to a seed, so that a game and its restored copy draw alike.
class ReseedableRandom final : public IRandom {
public:
    explicit ReseedableRandom(std::uint64_t seed) : inner_(seed) {}
    // Replaces the generator inside the same object, so a game that already holds this source
    // through its shared_ptr draws from the new seed next time.
    void Reseed(std::uint64_t seed) { inner_ = SeededRandom(seed); }
    std::uint64_t NextUInt64() override { return inner_.NextUInt64(); }

private:
    SeededRandom inner_;
};

// Counts the moves it is told of; the count is its saved state.
class CounterPlugin final : public WordPuzzlePlugin {
public:
    // `moves` is fed back into the plugin on restore; `note` is written to the save but the
    // factory in TestPluginSerializer does not read it.
    struct State {
        std::int32_t moves = 0;
        std::optional<std::string> note;
    };

    explicit CounterPlugin(std::int32_t moves = 0) : WordPuzzlePlugin("Counter"), moves_(moves) {}
    void OnMove(WordPuzzleGame&, const WordPuzzleMove&, WordPuzzlePlayer&) override { ++moves_; }
    // Left out of State, so a restored plugin starts at 0 again and shows how often its own game
    // reported its creation.
    void OnGameCreated(WordPuzzleGame&) override { ++created; }
    std::int32_t Moves() const { return moves_; }
    int created = 0;

private:
    std::int32_t moves_;
};
CORVELLA_JSON_FIELDS(CounterPlugin::State, moves, note)

// A plugin without state.
class SyncPlugin final : public WordPuzzlePlugin {
public:
    SyncPlugin() : WordPuzzlePlugin("SyncModel") {}
};

// The entries carry the same ids that the plugins pass to their base class, "SyncModel" and
// "Counter". A saved plugin id without an entry is refused on restore with NotSupportedException.
inline std::shared_ptr<PluginSerializer> TestPluginSerializer() {
    using Tillora::WordPuzzleSpecificPluginSerializer;
    using CounterEntry = WordPuzzleSpecificPluginSerializer<CounterPlugin, CounterPlugin::State>;
    using SyncEntry = WordPuzzleSpecificPluginSerializer<SyncPlugin>;
    return std::make_shared<PluginSerializer>(std::vector<std::shared_ptr<ISpecificPluginSerializer>>{
        std::make_shared<SyncEntry>("SyncModel", [] { return std::make_shared<SyncPlugin>(); }),
        std::make_shared<CounterEntry>("Counter", CounterEntry::PluginStateGetter([](CounterPlugin& plugin) {
                                           // The constant note puts a filled optional text into
                                           // the save beside the number.
                                           return std::optional<CounterPlugin::State>({plugin.Moves(), "n"});
                                       }),
                                       [](std::optional<CounterPlugin::State> state) {
                                           // A state that did not arrive becomes -1. After six
                                           // moves the copy must show 6, and a lost state cannot
                                           // pass for a fresh counter, which would show 0.
                                           return std::make_shared<CounterPlugin>(state ? state->moves : -1);
                                       }),
    });
}

// A 5 x 4 board with shown letters, an alternative form, a definition and scores:
//   c a t . d
//   u . o . o
//   p u p . g
//   . . . . .
inline std::shared_ptr<const WordPuzzleLevel> SavedLevel() {
    // The order of the AddWord calls sets the indexes used in saves: cat 0, cup 1, top 2, pup 3,
    // dog 4. The golden file and the corrupt-save cases depend on them.
    WordPuzzleLevelBuilder builder("lvl-7", 5, 4, 30, Globalization::Culture::Get("en"));
    // Letter 0, the c at (0, 0), is shown from the start, so playing cat first reveals the a at
    // (1, 0). The checks are EXPECT_EQ because a failing ASSERT_EQ returns without a value, which
    // is not allowed in a function that returns one.
    EXPECT_EQ(builder.AddWord("cat", std::nullopt, std::string("a small feline"), 0, 0, WordPuzzleAxis::Horizontal,
                              std::vector<std::int32_t>{0}, 10),
              WordValidationResult::Ok);
    // Shares (0, 0) with cat, which works because both have c there; differing letters in one cell
    // give Conflict.
    EXPECT_EQ(builder.AddWord("cup", std::nullopt, std::nullopt, 0, 0, WordPuzzleAxis::Vertical, std::nullopt, 20),
              WordValidationResult::Ok);
    // The alternative differs from the word, so it is written to the save; for a word added
    // without one, null is written.
    EXPECT_EQ(
        builder.AddWord("top", std::string("tòp"), std::nullopt, 2, 0, WordPuzzleAxis::Vertical, std::nullopt, 30),
        WordValidationResult::Ok);
    // Closes the square in row 2 by sharing the last p of cup at (0, 2) and the last p of top at
    // (2, 2).
    EXPECT_EQ(builder.AddWord("pup", std::nullopt, std::nullopt, 0, 2, WordPuzzleAxis::Horizontal, std::nullopt, 40),
              WordValidationResult::Ok);
    // Crosses no other word; its shown letter 2 is the g at (4, 2).
    EXPECT_EQ(builder.AddWord("dog", std::nullopt, std::nullopt, 4, 0, WordPuzzleAxis::Vertical,
                              std::vector<std::int32_t>{2}, 50),
              WordValidationResult::Ok);
    // Extra words are indexed apart from the board words: act is 0 and opt is 1.
    EXPECT_EQ(builder.AddExtraWord("act", std::nullopt, 5), WordValidationResult::Ok);
    EXPECT_EQ(builder.AddExtraWord("opt", std::string("to choose"), 7), WordValidationResult::Ok);
    return builder.Build();
}

struct PlayedGame {
    std::shared_ptr<ManualClock> clock;
    std::shared_ptr<ReseedableRandom> random;
    std::shared_ptr<WordPuzzleGame> game;
};

// A started game after a found word, an extra word, a wrong word, a pre-game fireworks, a hammer and a
// beetle reveal, one second apart.
inline PlayedGame MakePlayedGame() {
    // Seed 3 decides which cells the random moves below pick, so another seed would give a save
    // that differs from the golden file.
    PlayedGame played{std::make_shared<ManualClock>(), std::make_shared<ReseedableRandom>(3), nullptr};
    played.game =
        WordPuzzleGame::Create(SavedLevel(), {std::make_shared<SyncPlugin>(), std::make_shared<CounterPlugin>()},
                               "game-1", played.random, played.clock);
    auto& game = *played.game;
    // Time passes before the start, so the create and start times in the save differ by one second
    // and a mix-up of the two would show.
    played.clock->Advance(std::chrono::seconds(1));
    game.Start(0);
    game.Master().SetUid("player-1");
    game.Master().SetName("Ann");
    const auto step = [&] { played.clock->Advance(std::chrono::seconds(1)); };
    step();
    game.PlayWord("cat");
    step();
    game.PlayWord("opt");
    step();
    game.PlayWord("xyz");
    step();
    Extensions::Boosters::WordPuzzleGameFireworksExtensions::PlayFireworks(
        game, std::make_shared<Tillora::WordPuzzlePreGameFireworksTrigger>());
    step();
    // Receives the drawn cell for the hammer and later for the beetle, so a hidden cell must still
    // be left at both draws.
    WordPuzzleCell* hidden = nullptr;
    game.Grid().TryGetRandomUnrevealedCell(hidden);
    Extensions::Boosters::WordPuzzleGameHammerExtensions::PlayHammer(game, hidden);
    step();
    game.Grid().TryGetRandomUnrevealedCell(hidden);
    // This is the sixth move, so the counter plugin ends at 6 and the beetle is the last entry of
    // the history.
    game.RevealCells({hidden}, std::make_shared<Tillora::WordPuzzleGameBeetleTrigger>());
    return played;
}

inline std::string Save(WordPuzzleGame& game, IPluginSerializer& plugins) {
    return Json::DefaultSettings::ToJson(WordPuzzleGameSerializationExtensions::GetSerializableState(
        game, plugins, *Tillora::TilloraTriggerSerializer::Instance()));
}

inline std::shared_ptr<WordPuzzleGame> Restore(const std::string& json, IPluginSerializer& plugins,
                                               std::shared_ptr<IRandom> random = nullptr,
                                               std::shared_ptr<const IClock> clock = nullptr) {
    return WordPuzzleGameSerializationExtensions::CreateGame(Json::DefaultSettings::FromJson<WordPuzzleGameDto>(json),
                                                             plugins, *Tillora::TilloraTriggerSerializer::Instance(),
                                                             std::move(random), std::move(clock));
}

} // namespace Corvella::WordPuzzle::Serialization::Testing
