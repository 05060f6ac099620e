/*
 * Each getter reads the store anew, with no caching, mostly through two private helpers that deal
 * with a missing store before passing on the key and its fallback.
 */
#include "wordgame/level/ConfigurationWordGameLevelConfig.h"

#include "backend/settings/KeyValueStorageExtensions.h"

namespace Corvella::Tillora {

// Without a store defaultValue is not used: both thresholds become 0, and
// WordGameLevelController::ToDifficulty then grades a difficulty of 0 as Extreme, since 0 is below
// neither.
std::int32_t ConfigurationWordGameLevelConfig::Int(const char* key, std::int32_t defaultValue) const {
    return configuration_ ? KeyValueStorageExtensions::GetInt(*configuration_, key, defaultValue) : 0;
}

std::string ConfigurationWordGameLevelConfig::Text(const char* key) const {
    return configuration_ ? KeyValueStorageExtensions::GetString(*configuration_, key, std::string()) : std::string();
}

std::int32_t ConfigurationWordGameLevelConfig::GetHardDifficulty() const {
    return Int(HardDiffKey, 1);
}

std::int32_t ConfigurationWordGameLevelConfig::GetExtremeDifficulty() const {
    return Int(ExtremeDiffKey, 2);
}

bool ConfigurationWordGameLevelConfig::GetRejectLevelSaveOnChange() const {
    // The null test comes first and decides alone, so having no store gives the same answer as a
    // missing key.
    return !configuration_ || KeyValueStorageExtensions::GetBool(*configuration_, RejectLevelSaveOnChangeKey, true);
}

std::string ConfigurationWordGameLevelConfig::GetFtueStartFromLevelSegments() const {
    return Text(FtueStartFromLevelSegmentsKey);
}

std::string ConfigurationWordGameLevelConfig::GetStartFromLevelEverySessionSegments() const {
    return Text(StartFromLevelEverySessionSegmentsKey);
}

std::string ConfigurationWordGameLevelConfig::GetUseUnlimBoostersIfPreGameDisabledSegments() const {
    return Text(UseUnlimBoostersIfPreGameDisabledKey);
}

} // namespace Corvella::Tillora
