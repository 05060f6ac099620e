#pragma once

// Turns a level number and a level type into level data, and tells the lobby how hard the next level is. Main
// levels come from the word-game feature's level entry provider, saga levels from an entry provider over the
// saga feature's bank (made on first use and kept), daily-chase levels from the daily-chase level loader.

#include "events/dailychase/IDailyChaseFeature.h"
#include "events/saga/ISagaFeature.h"
#include "player/record/IPlayer.h"
#include "puzzle/game/LevelEntryProvider.h"
#include "puzzle/game/WordGameFeature.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "wordgame/level/IWordGameLevelConfig.h"
#include "wordgame/level/WordGameLevelDifficultyStates.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class WordGameLevelController {
public:
    struct Services {
        // The word-game feature (main levels, the next level's download). Required.
        std::shared_ptr<WordGameFeature> Feature;
        // Required.
        std::shared_ptr<IPlayer> Player;
        // Required.
        std::shared_ptr<const IWordGameLevelConfig> Config;
        // The configuration's text under a key (the saga difficulty groups); may be empty.
        LevelBank::DiffConfig::LevelDiffConfig::ConfigurationValue ConfigurationValue;
        // May be null: saga levels then fail to load and their difficulty is Normal.
        std::shared_ptr<ISagaFeature> SagaFeature;
        // May be null: no daily-chase level is found.
        std::shared_ptr<IDailyChaseLevelLoader> DailyChaseLevelLoader;
        // May be null.
        std::shared_ptr<Logging::ILogger> Logger;
    };

    // Missing required services fail with an ArgumentNullException.
    explicit WordGameLevelController(Services services);
    WordGameLevelController(const WordGameLevelController&) = delete;
    WordGameLevelController& operator=(const WordGameLevelController&) = delete;

    // The saga feature, once the features are composed (none before: saga levels fail to load).
    void SetSagaFeature(std::shared_ptr<ISagaFeature> feature) {
        services_.SagaFeature = std::move(feature);
        sagaLevelEntryProviderCache_.reset();
    }
    // The daily chase's level loader, once the features are composed (none before: no daily-chase level is found).
    void SetDailyChaseLevelLoader(std::shared_ptr<IDailyChaseLevelLoader> loader) {
        services_.DailyChaseLevelLoader = std::move(loader);
    }

    // The main level of that 1-based number; the provider's failures fault the task.
    Task<WordGameLevelData> PickLevelAsync(std::int32_t index);
    // The saga level; the provider's failures (a saga feature without bank included) fault the task.
    Task<WordGameLevelData> GetSagaLevelAsync(std::int32_t level);
    // The daily-chase level file `name`: its record (a leading character other than "{", such as a byte-order
    // mark, is dropped) and rules with difficulty, coins and shovels 0 and the id of the player's next main level.
    // False with both outputs empty when the loader has no such file; a text that is not a level record fails
    // with a FormatException.
    bool TryGetDailyChaseLevel(const std::string& name, WordPuzzle::Serialization::WordPuzzleChunkLevelDto& levelData,
                               WordLevelRulesV2& rules);

    // The difficulty of the next main level (last level won + 1).
    Task<WordGameLevelDifficultyStates> GetNextLevelDifficulty(CancellationToken cancellationToken);
    // The rules row's difficulty of the level, mapped by IntToLevelDifficulty. A failing lookup is logged as an
    // error and gives Normal; a cancellation ends the task cancelled.
    Task<WordGameLevelDifficultyStates> GetLevelDifficultyAsync(std::int32_t level,
                                                                CancellationToken cancellationToken);
    Task<WordGameLevelDifficultyStates> GetSagaLevelDifficultyAsync(std::int32_t level,
                                                                    CancellationToken cancellationToken);
    // Below "hard_diff": Normal; below "extreme_diff": Hard; otherwise Extreme.
    WordGameLevelDifficultyStates IntToLevelDifficulty(std::int32_t intDifficulty) const;

    // The chunk of the next main level is on the device (downloaded or shipped).
    bool IsNextLevelLoaded();
    // Asks the word-game feature to update its levels, unless a download already runs.
    void RetryNextLevelDownloading();

    // Made on first use over the saga feature's bank, with the difficulty groups of the "saga_level_difficulties_"
    // keys; kept for the life of the controller. InvalidOperationException without a saga feature.
    LevelEntryProvider& SagaLevelEntryProvider();

private:
    static Task<WordGameLevelDifficultyStates> DifficultyAsync(Task<std::int32_t> lookup, std::int32_t level,
                                                               std::shared_ptr<const IWordGameLevelConfig> config,
                                                               std::shared_ptr<Logging::ILogger> logger);
    static WordGameLevelDifficultyStates ToDifficulty(const IWordGameLevelConfig& config, std::int32_t intDifficulty);
    std::int32_t NextLevel() const;

    Services services_;
    std::unique_ptr<LevelEntryProvider> sagaLevelEntryProviderCache_;
};

} // namespace Corvella::Tillora
