/*
 * Maps each plugin name to a factory and, for the counter, a getter for its state. On saving, the
 * getter copies the counter's record out of the live plugin; on restoring, the factory builds a
 * new plugin from that record. The name given to a plugin's constructor and the one in its table
 * entry are the same string and have to change together.
 */
#pragma once

// The plugins a fuzzed saved game may name, and their serializer: "SyncModel" keeps no state, "Counter" a
// small record. The seed maker saves its games with the same table.

#include "puzzle/serialization/PluginSerializer.h"
#include "puzzle/serialization/WordPuzzleSpecificPluginSerializer.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Fuzz::SavedGames {

class SyncPlugin final : public WordPuzzle::WordPuzzlePlugin {
public:
    SyncPlugin() : WordPuzzle::WordPuzzlePlugin("SyncModel") {}
};

// Counts the moves it is told of; the count is its saved state.
class CounterPlugin final : public WordPuzzle::WordPuzzlePlugin {
public:
    struct State {
        std::int32_t moves = 0;
        // OnMove leaves this alone; it is only carried from a restored record into the next save,
        // which exercises an optional field.
        std::optional<std::string> note;
    };

    CounterPlugin() : WordPuzzle::WordPuzzlePlugin("Counter") {}
    explicit CounterPlugin(State state) : WordPuzzle::WordPuzzlePlugin("Counter"), state_(std::move(state)) {}
    void OnMove(WordPuzzle::WordPuzzleGame&, const WordPuzzle::WordPuzzleMove&,
                WordPuzzle::WordPuzzlePlayer&) override {
        // A restored record may already hold 2147483647, and one more increment would be signed
        // overflow, so the count stays there.
        state_.moves = state_.moves < INT32_MAX ? state_.moves + 1 : state_.moves;
    }
    const State& Saved() const { return state_; }

private:
    State state_;
};
// A field added to State has to be listed here too, or it is lost between saving and restoring.
CORVELLA_JSON_FIELDS(CounterPlugin::State, moves, note)

inline std::shared_ptr<WordPuzzle::Serialization::PluginSerializer> Plugins() {
    using CounterEntry = Tillora::WordPuzzleSpecificPluginSerializer<CounterPlugin, CounterPlugin::State>;
    using SyncEntry = Tillora::WordPuzzleSpecificPluginSerializer<SyncPlugin>;
    return std::make_shared<WordPuzzle::Serialization::PluginSerializer>(
        std::vector<std::shared_ptr<WordPuzzle::Serialization::ISpecificPluginSerializer>>{
            std::make_shared<SyncEntry>("SyncModel", [] { return std::make_shared<SyncPlugin>(); }),
            std::make_shared<CounterEntry>("Counter", CounterEntry::PluginStateGetter([](CounterPlugin& plugin) {
                                               return std::optional<CounterPlugin::State>(plugin.Saved());
                                           }),
                                           [](std::optional<CounterPlugin::State> state) {
                                               // A record without state gives a counter that starts
                                               // at 0 moves.
                                               return state ? std::make_shared<CounterPlugin>(std::move(*state))
                                                            : std::make_shared<CounterPlugin>();
                                           }),
        });
}

} // namespace Corvella::Fuzz::SavedGames
