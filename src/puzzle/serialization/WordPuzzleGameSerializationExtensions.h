#pragma once

#include "puzzle/serialization/IPluginSerializer.h"
#include "puzzle/serialization/ITriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleGameDto.h"

#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/engine/WordPuzzleLevel.h"

#include "framework/core/Clock.h"
#include "framework/core/Random.h"

#include <memory>

namespace Corvella::WordPuzzle::Serialization {

// The saved level: the record of a level as the engine holds it, and the level rebuilt from it.
struct WordPuzzleLevelSerializationExtensions {
    // Words and extra words in the level's enumeration order, which every word index of the saved game
    // refers to.
    static WordPuzzleLevelDto GetSerializableState(const WordPuzzleLevel& level);

    // The level again, through the level builder (words are already in board coordinates). A saved level is
    // outside input: a missing or unknown culture, a size above CrossWordLevelDataExtensions::MaxGridSide or
    // a moves limit above MaxMoves, and every value the builder refuses fail with an error; a word or extra
    // word the builder refuses fails with "Unable to restore level. The adding of the [extra ]word `<w>` is
    // not success <result>".
    static std::shared_ptr<const WordPuzzleLevel> ResetState(const WordPuzzleLevelDto& dto);
};

// The saved in-progress game: the writer and the reader.
struct WordPuzzleGameSerializationExtensions {
    // The record of the game: level, players, status, turns, times, history and the plugins with their states
    // (each plugin's state text from the plugin serializer, each trigger's data from the trigger serializer).
    // A plugin without a serializer entry, a player whose index does not match its place, and a word missing
    // from the level each fail the whole save.
    static WordPuzzleGameDto GetSerializableState(WordPuzzleGame& game, IPluginSerializer& pluginSerializer,
                                                  const ITriggerSerializer& triggerSerializer);

    // The game again, equal to the saved one in every saved field, through the game builder; its plugins are
    // told OnGameCreated. A saved game is outside input: anything that does not fit (no level, an unknown
    // culture, a bad size, word or time, a position off the board, a word index outside the saved lists, an
    // unknown input type or plugin id, an active player or winner that is not a saved player) fails the whole
    // restore with an error, and the caller starts the level anew. Without a random source the game gets an
    // entropy-seeded one (the saved game does not keep its random state), without a clock the system clock.
    static std::shared_ptr<WordPuzzleGame> CreateGame(const WordPuzzleGameDto& dto, IPluginSerializer& pluginSerializer,
                                                      const ITriggerSerializer& triggerSerializer,
                                                      std::shared_ptr<IRandom> random = nullptr,
                                                      std::shared_ptr<const IClock> clock = nullptr);
};

} // namespace Corvella::WordPuzzle::Serialization
