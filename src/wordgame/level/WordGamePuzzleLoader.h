#pragma once

// The level screen's way to its puzzle: the saved game of the level type, resumed when it still matches the
// level source, or a new game built from the level record of the level source of that type with the fixed
// plugin set through which the in-level features take part.
//
// "reject_level_save_on_change" on (the default): the level is read first, and a save whose level id or
// language differs from it is reported (error event 22 "Diff: {0}. Lang: {1}. Id: {2}") and deleted before a
// new game is built. Off: a save is resumed without reading the level source at all.
//
// A saved daily-chase game counts only while it belongs to the running campaign; one of another campaign is
// deleted. Loading failures fault the returned task with the texts of LoadLevel.

#include "events/dailychase/IDailyChaseFeature.h"
#include "player/record/IPlayerInventory.h"
#include "puzzle/engine/WordPuzzleGame.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/plugins/LevelType.h"
#include "puzzle/plugins/LiveOpsServices.h"
#include "puzzle/plugins/WordGameLevelPlugins.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "puzzle/serialization/IPluginSerializer.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "wordgame/level/ApplicationShellServices.h"
#include "wordgame/level/IWordGameLevelConfig.h"
#include "wordgame/level/WordGameLevelController.h"

#include "backend/localization/ILocalizationProvider.h"
#include "framework/app/IMessenger.h"
#include "framework/app/IServiceProvider.h"
#include "framework/core/Clock.h"
#include "framework/core/Random.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class WordGamePuzzleLoader final : public std::enable_shared_from_this<WordGamePuzzleLoader> {
public:
    static constexpr std::int32_t RejectedSaveErrorCode = 22;

    // A level as read from its source.
    struct LoadedLevel {
        WordPuzzle::Serialization::WordPuzzleChunkLevelDto LevelData;
        WordLevelRulesV2 LevelConfig;
        LevelType Type = LevelType::Main;
    };

    enum class SaveAndRealLevelDifference : std::int32_t {
        NoDifference = 0,
        LevelHashIsDifferent = 1,
        LanguageIsDifferent = 2,
        LanguageAndHashIdIsDifferent = 3,
    };

    struct Services {
        // The word-game feature: the saves, the pre-revealed letters and the plugin order. Required.
        std::shared_ptr<WordGameFeature> Feature;
        // Restores saved games (the game's TilloraPluginSerializer with the "SyncModel" entry). Required.
        std::shared_ptr<WordPuzzle::Serialization::IPluginSerializer> PluginSerializer;
        // Required.
        std::shared_ptr<const IWordGameLevelConfig> Config;
        // Required: the game funnel id and the error events.
        std::shared_ptr<IWordGameApplication> Application;
        // May be null: loading a level then fails with "WordGameLevelController is null.".
        std::shared_ptr<WordGameLevelController> LevelController;
        // May be null: no daily-chase campaign.
        std::shared_ptr<IDailyChaseFeature> DailyChaseFeature;
        // May be null: no game mode, no daily chase being played.
        std::shared_ptr<const IGameManager> GameManager;
        // The current language; without one the invariant culture.
        std::shared_ptr<const Localization::ILocalizationProvider> Localization;

        // What the plugins of a new level are made with. The service provider serves the analytics, bonus-words
        // and tournaments plugins (required); the inventory the config plugin (required); the messenger the
        // "SyncModel" plugin (the default messenger when null); the booster and switch controllers may be null.
        std::shared_ptr<IServiceProvider> ServiceProvider;
        std::shared_ptr<IPlayerInventory> PlayerInventory;
        std::shared_ptr<IPreGameBoosterController> PreGameBoosterController;
        std::shared_ptr<IVistaraSwitchController> SwitchController;
        std::shared_ptr<IMessenger> Messenger;
        // The plugins of the in-level features ("DailyChase", "Beetle", "InGameRewards", "Collections",
        // "SeasonalQuest", "BubbleGift", "LevelRush"), by id. A feature without a factory here takes no part in
        // new levels (its plugin is left out of the order).
        WordGameLevelPlugins::Factories FeaturePlugins;

        // Given to new games; null gives the game's own defaults.
        std::shared_ptr<IRandom> Random;
        std::shared_ptr<const IClock> Clock;
        // A new game funnel id; the framework's 32-bit hash text when empty.
        std::function<std::string()> GenerateHash;
        // The screen's logger; may be null.
        std::shared_ptr<Logging::ILogger> Logger;
    };

    // Missing required services fail with an ArgumentNullException.
    static std::shared_ptr<WordGamePuzzleLoader> Create(Services services);

    // A feature's plugin joins the new levels from now on (a feature made after the loader); replaces the
    // factory the services named for that id.
    // The daily chase's feature, once the features are composed (none before: no daily-chase level loads).
    void SetDailyChaseFeature(std::shared_ptr<IDailyChaseFeature> feature) {
        services_.DailyChaseFeature = std::move(feature);
    }
    void SetFeaturePlugin(const std::string& pluginId, WordGameLevelPlugins::Factory factory) {
        services_.FeaturePlugins[pluginId] = std::move(factory);
    }

    // The game to play: restored or new.
    Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>> GetLevelData(LevelType levelType, std::int32_t levelIndex);

    // The level record and rules of the type, from the level controller. Failures: InvalidOperationException
    // "WordGameLevelController is null." without a controller; for DailyChase "There is no daily chase
    // campaign!", "There daily chase campaign level data is not loaded." and "Unable to get level data for a
    // daily chase!"; ArgumentOutOfRangeException ("levelType", "Received {0} value is unrecognized.") for any
    // other type. The level source's own failures pass through.
    Task<LoadedLevel> LoadLevel(LevelType levelType, std::int32_t levelIndex);

    // Whether the saved game is of the loaded level (level id, ordinal) in the current language.
    SaveAndRealLevelDifference GetLevelDifference(const WordPuzzle::WordPuzzleGame& save,
                                                  const LoadedLevel& level) const;

    // A new game in status Created: the level built in the current language (a main level in a left-to-right
    // language with the word-game feature's pre-revealed letters), with the level plugins in their fixed order
    // ("WordGameAnalytics", "Config", "Letters", "BonusWords", then "DailyChase" while a daily chase with a
    // campaign is played, otherwise the other in-level features and "Tournaments"; "Save" while saves are used;
    // "SyncModel" last), under the id of CreateGameId.
    std::shared_ptr<WordPuzzle::WordPuzzleGame>
    CreatePuzzleGame(const WordPuzzle::Serialization::WordPuzzleChunkLevelDto& chunkLevelDto,
                     const WordLevelRulesV2& levelConfig, LevelType levelType);

    // The id of the next game: the game funnel id a start-level popup made (its flag is cleared), or a new one.
    std::string CreateGameId();

    // The difference's name ("LanguageIsDifferent", ...), or its number.
    static std::string ToString(SaveAndRealLevelDifference difference);

private:
    explicit WordGamePuzzleLoader(Services services);

    static Task<std::shared_ptr<WordPuzzle::WordPuzzleGame>>
    GetLevelDataAsync(std::shared_ptr<WordGamePuzzleLoader> self, LevelType levelType, std::int32_t levelIndex);
    static Task<LoadedLevel> LoadLevelAsync(std::shared_ptr<WordGamePuzzleLoader> self, LevelType levelType,
                                            std::int32_t levelIndex);
    // The usable save of the type, or null; a daily-chase save of another campaign is deleted.
    std::shared_ptr<WordPuzzle::WordPuzzleGame> TryRestore(LevelType levelType);
    // Hands out a restored game: the application's game funnel becomes its id.
    void Resume(const WordPuzzle::WordPuzzleGame& save);
    void RejectSave(const WordPuzzle::WordPuzzleGame& save, SaveAndRealLevelDifference difference, LevelType levelType);
    bool TryGetDailyChaseCampaign(std::shared_ptr<IDailyChaseCampaign>& campaign) const;
    Globalization::CulturePtr CurrentCulture() const;
    WordGameLevelPlugins::Factories PluginFactories(const WordPuzzle::Serialization::WordPuzzleChunkLevelDto& record,
                                                    const WordLevelRulesV2& rules, LevelType levelType);

    Services services_;
};

} // namespace Corvella::Tillora
