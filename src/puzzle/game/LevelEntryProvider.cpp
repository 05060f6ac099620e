/*
 * Looks up one level's data in the shared level bank, using the player's language and the
 * difficulty configuration to choose the entry. The rules row and the level record come through
 * separate bank reads, and the combined load awaits them in that order. Nothing is cached here, so
 * each call asks the bank again.
 */
#include "puzzle/game/LevelEntryProvider.h"

#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/platform/JsonObjectSerializer.h"

namespace Corvella::Tillora {

using LevelBank::CustomBytesLevelBankExtensions;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;

LevelEntryProvider::LevelEntryProvider(std::shared_ptr<LevelBank::ILevelBank> levelBank,
                                       std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> levelDiffConfig,
                                       std::shared_ptr<IPlayer> player)
    : levelBank_(std::move(levelBank)), levelDiffConfig_(std::move(levelDiffConfig)), player_(std::move(player)) {
    // The members are tested, not the parameters, because the parameters were moved from in the
    // initializer list and are null by now.
    if (!levelBank_) {
        throw ArgumentNullException("levelBank");
    }
    if (!levelDiffConfig_) {
        throw ArgumentNullException("levelDiffConfig");
    }
    if (!player_) {
        throw ArgumentNullException("player");
    }
}

Task<WordLevelRulesV2> LevelEntryProvider::GetLevelConfigAsync(std::int32_t levelId,
                                                               CancellationToken cancellationToken) {
    return CustomBytesLevelBankExtensions::ReadDiffConfig<WordLevelRulesV2>(
        levelBank_, player_->Language(), levelId, levelDiffConfig_, JsonObjectSerializer::Instance(),
        std::move(cancellationToken));
}

Task<std::int32_t> LevelEntryProvider::GetLevelDifficulty(std::int32_t levelId, CancellationToken cancellationToken) {
    // Temporaries are kept out of co_await expressions (the compiler may destroy them twice).
    Task<WordLevelRulesV2> read = GetLevelConfigAsync(levelId, std::move(cancellationToken));
    const WordLevelRulesV2 rules = co_await read;
    // An id of 0 marks a row that was not filled in, so its d is not used: id 0 with d 0 gives 1,
    // id 12 with d 3 gives 3.
    co_return rules.id == 0 ? 1 : rules.d;
}

Task<WordGameLevelData> LevelEntryProvider::GetLevelDataAsync(std::int32_t level) {
    // The two reads run one after the other; both start from what this call took from the provider.
    const std::shared_ptr<LevelBank::ILevelBank> levelBank = levelBank_;
    const std::shared_ptr<const LevelBank::DiffConfig::ILevelDiffConfig> levelDiffConfig = levelDiffConfig_;
    // One copy of the language serves both reads. If the player switches language while the rules
    // row is loading, the record still comes from the same language as its rules.
    const std::string language = player_->Language();
    // A default token, so callers have no way to cancel this load.
    const CancellationToken none;
    WordGameLevelData data;
    Task<WordLevelRulesV2> rulesRead = CustomBytesLevelBankExtensions::ReadDiffConfig<WordLevelRulesV2>(
        levelBank, language, level, levelDiffConfig, JsonObjectSerializer::Instance(), none);
    data.levelConfig = co_await rulesRead;
    Task<WordPuzzleChunkLevelDto> recordRead =
        CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
            levelBank, language, level, levelDiffConfig, JsonObjectSerializer::Instance(), none);
    data.levelDto = co_await recordRead;
    co_return data;
}

bool LevelEntryProvider::HaveLevelChunk(std::int32_t level) {
    return levelBank_->HasDownloadedLevel(player_->Language(), level);
}

} // namespace Corvella::Tillora
