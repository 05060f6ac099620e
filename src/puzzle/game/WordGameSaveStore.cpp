/*
 * Keeps the serialized games in memory and calls StoreState after a save, a deletion or a failed
 * restore. Saving turns the game into a DTO and then into JSON; restoring runs these steps
 * backwards with the same trigger serializer. GetLevels and SetLevels exchange the whole map with
 * the feature state and do not call StoreState, so the saves must be set before a restore can find
 * them.
 */
#include "puzzle/game/WordGameSaveStore.h"

#include "puzzle/serialization/TilloraTriggerSerializer.h"
#include "puzzle/serialization/WordPuzzleGameSerializationExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/DefaultSettingsJson.h"
#include "framework/logging/NullLogger.h"

#include <exception>

namespace Corvella::Tillora {

using WordPuzzle::Serialization::WordPuzzleGameDto;
using WordPuzzle::Serialization::WordPuzzleGameSerializationExtensions;

// Both callbacks and the serializer are checked once here, since the other methods use them
// without a test.
WordGameSaveStore::WordGameSaveStore(Options options) : options_(std::move(options)) {
    if (!options_.IsUsingSaves) {
        throw ArgumentNullException("IsUsingSaves");
    }
    if (!options_.StoreState) {
        throw ArgumentNullException("StoreState");
    }
    if (!options_.PluginSerializer) {
        throw ArgumentNullException("PluginSerializer");
    }
    if (!options_.Logger) {
        options_.Logger = Logging::NullLogger::Instance();
    }
}

bool WordGameSaveStore::HasSave(LevelType levelType) const {
    // The text is not parsed, so a restore can still fail after this answered true.
    return options_.IsUsingSaves() && saves_.contains(levelType);
}

bool WordGameSaveStore::TryRestoreLevel(LevelType levelType, std::shared_ptr<WordPuzzle::WordPuzzleGame>& game) {
    return TryRestoreLevel(levelType, *options_.PluginSerializer, game);
}

bool WordGameSaveStore::TryRestoreLevel(LevelType levelType,
                                        WordPuzzle::Serialization::IPluginSerializer& pluginSerializer,
                                        std::shared_ptr<WordPuzzle::WordPuzzleGame>& game) {
    game.reset();
    std::string text;
    if (!saves_.TryGetValue(levelType, text)) {
        return false;
    }
    // Asked only after the lookup, so that the state is stored only when there is an old save to
    // drop.
    if (!options_.IsUsingSaves()) {
        DeleteSave(levelType);
        return false;
    }
    try {
        const auto dto = Json::DefaultSettings::FromJson<WordPuzzleGameDto>(text);
        game = WordPuzzleGameSerializationExtensions::CreateGame(
            dto, pluginSerializer, *TilloraTriggerSerializer::Instance(), options_.Random, options_.Clock);
        return true;
    } catch (...) {
        options_.Logger->LogError(std::current_exception(), "Unable to load save for levelType = {0}",
                                  ToString(levelType));
        game.reset();
        // Without the removal the same unreadable text would fail again at the next restore.
        saves_.Remove(levelType);
        options_.StoreState();
        return false;
    }
}

void WordGameSaveStore::SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game,
                                  WordPuzzle::Serialization::IPluginSerializer& pluginSerializer) {
    if (!options_.IsUsingSaves()) {
        return;
    }
    // The text is complete before the map is touched, so an exception while serializing leaves the
    // previous save in place and stores nothing.
    const auto dto = WordPuzzleGameSerializationExtensions::GetSerializableState(game, pluginSerializer,
                                                                                 *TilloraTriggerSerializer::Instance());
    saves_.insert_or_assign(levelType, Json::DefaultSettings::ToJson(dto));
    options_.StoreState();
}

void WordGameSaveStore::SaveState(LevelType levelType, WordPuzzle::WordPuzzleGame& game) {
    SaveState(levelType, game, *options_.PluginSerializer);
}

void WordGameSaveStore::DeleteSave(LevelType levelType) {
    saves_.Remove(levelType);
    options_.StoreState();
}

std::vector<WordGameFeatureLevelSave> WordGameSaveStore::GetLevels() const {
    std::vector<WordGameFeatureLevelSave> levels;
    for (const auto& [levelType, text] : saves_) {
        levels.push_back(WordGameFeatureLevelSave{levelType, text});
    }
    return levels;
}

void WordGameSaveStore::SetLevels(const std::vector<WordGameFeatureLevelSave>& levels) {
    saves_.clear();
    for (const auto& level : levels) {
        // An entry without text does not claim its type: Main without text followed by Main with a
        // text keeps that text.
        if (level.state) {
            saves_.TryAdd(level.levelType, *level.state);
        }
    }
}

} // namespace Corvella::Tillora
