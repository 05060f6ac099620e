#pragma once

#include "player/record/IPlayer.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/plugins/WordLevelRulesV2.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"

#include "puzzle/levelbank/LevelDiffGroup.h"

#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"

#include <cstdint>
#include <memory>

namespace Corvella::Tillora {

// A level as the level controller loads it: its rules row and its level record.
struct WordGameLevelData {
    WordLevelRulesV2 levelConfig;
    Corvella::WordPuzzle::Serialization::WordPuzzleChunkLevelDto levelDto;
};

// Reads the level entries of one level bank: a level number's rules row (difficulty, coins, shovels, coin
// top-up) and its level record, out of the bank's downloaded or shipped chunk for the player's current
// language and difficulty group. Catches nothing: every failure of the bank faults the returned task.
class LevelEntryProvider {
public:
    // Missing arguments fail with an ArgumentNullException.
    LevelEntryProvider(std::shared_ptr<LevelBank::ILevelBank> levelBank,
                       std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> levelDiffConfig,
                       std::shared_ptr<IPlayer> player);

    // The level's rules row; its id is the number asked for.
    Task<WordLevelRulesV2> GetLevelConfigAsync(std::int32_t levelId, CancellationToken cancellationToken);
    // The rules row's difficulty; 1 for a row without id.
    Task<std::int32_t> GetLevelDifficulty(std::int32_t levelId, CancellationToken cancellationToken);
    // The rules row, then the level record, one after the other. The language is read at each call.
    Task<WordGameLevelData> GetLevelDataAsync(std::int32_t level);
    // The bank holds the level's chunk for the player's language, downloaded or shipped.
    bool HaveLevelChunk(std::int32_t level);

private:
    std::shared_ptr<LevelBank::ILevelBank> levelBank_;
    std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> levelDiffConfig_;
    std::shared_ptr<IPlayer> player_;
};

} // namespace Corvella::Tillora
