#pragma once

#include "puzzle/game/WordGameFeatureLevelSave.h"
#include "puzzle/plugins/IWordGameSaves.h"
#include "puzzle/serialization/IPluginSerializer.h"

#include "puzzle/engine/WordPuzzleGame.h"

#include "framework/core/Clock.h"
#include "framework/core/OrderedMap.h"
#include "framework/core/Random.h"
#include "framework/logging/ILogger.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Corvella::Tillora {

// The word-game feature's saved in-progress games: at most one JSON text per level type, kept in the
// feature's state. A save is written only while saving is in use; a save that cannot be read or rebuilt is
// logged, dropped and the level starts anew.
class WordGameSaveStore final : public IWordGameSaves {
public:
    struct Options {
        // Whether in-progress levels are saved now (the feature's settings and the player's level).
        std::function<bool()> IsUsingSaves;
        // Stores the feature state; called after every change of the saves.
        std::function<void()> StoreState;
        // Writes and restores the plugins of the saved games (the game's plugin serializer).
        std::shared_ptr<WordPuzzle::Serialization::IPluginSerializer> PluginSerializer;
        std::shared_ptr<Logging::ILogger> Logger;
        // Given to restored games; without them a restored game gets an entropy-seeded source and the system
        // clock.
        std::shared_ptr<IRandom> Random;
        std::shared_ptr<const IClock> Clock;
    };

    // A missing IsUsingSaves, StoreState or PluginSerializer fails with an ArgumentNullException.
    explicit WordGameSaveStore(Options options);

    // Saving is in use and a save of the type exists.
    bool HasSave(LevelType levelType) const;

    // No save: false. A save while saving is not in use is deleted: false. Otherwise the game of the save;
    // any failure to read or rebuild it is logged as "Unable to load save for levelType = <type>", the save
    // is removed and the state stored: false.
    bool TryRestoreLevel(LevelType levelType, WordPuzzle::Serialization::IPluginSerializer& pluginSerializer,
                         std::shared_ptr<WordPuzzle::WordPuzzleGame>& game);
    bool TryRestoreLevel(LevelType levelType, std::shared_ptr<WordPuzzle::WordPuzzleGame>& game);

    // Only while saving is in use (else an older save stays): the game's saved state as JSON text replaces the
    // type's save and the state is stored.
    void SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game,
                   WordPuzzle::Serialization::IPluginSerializer& pluginSerializer);
    // With the store's plugin serializer.
    void SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game) override;
    // Removes the type's save (if any) and stores the state.
    void DeleteSave(LevelType levelType) override;

    // The saves for the feature state, in map order.
    std::vector<WordGameFeatureLevelSave> GetLevels() const;
    // Replaces the saves with those of a stored state; for a type listed twice the first entry wins.
    void SetLevels(const std::vector<WordGameFeatureLevelSave>& levels);

private:
    Options options_;
    OrderedMap<LevelType, std::string> saves_;
};

} // namespace Corvella::Tillora
