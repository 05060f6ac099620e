#pragma once

// The level flow's configuration values read from the layered configuration (or any key-value store): a
// missing key or a text that does not read gives the key's default. Without a store every value is its type's
// empty value (0, empty), except "reject_level_save_on_change", which stays on.

#include "wordgame/level/IWordGameLevelConfig.h"

#include "framework/app/IReadOnlyKeyValueStorage.h"

#include <memory>

namespace Corvella::Tillora {

class ConfigurationWordGameLevelConfig final : public IWordGameLevelConfig {
public:
    static constexpr const char* HardDiffKey = "hard_diff";
    static constexpr const char* ExtremeDiffKey = "extreme_diff";
    static constexpr const char* RejectLevelSaveOnChangeKey = "reject_level_save_on_change";
    static constexpr const char* FtueStartFromLevelSegmentsKey = "ftue_start_from_level_segments";
    static constexpr const char* StartFromLevelEverySessionSegmentsKey = "start_from_level_every_session_segments";
    static constexpr const char* UseUnlimBoostersIfPreGameDisabledKey = "use_unlim_boosters_if_pre_game_disabled";

    // The store may be null (no configuration yet).
    explicit ConfigurationWordGameLevelConfig(std::shared_ptr<const IReadOnlyKeyValueStorage> configuration)
        : configuration_(std::move(configuration)) {}

    std::int32_t GetHardDifficulty() const override;
    std::int32_t GetExtremeDifficulty() const override;
    bool GetRejectLevelSaveOnChange() const override;
    std::string GetFtueStartFromLevelSegments() const override;
    std::string GetStartFromLevelEverySessionSegments() const override;
    std::string GetUseUnlimBoostersIfPreGameDisabledSegments() const override;

private:
    std::int32_t Int(const char* key, std::int32_t defaultValue) const;
    std::string Text(const char* key) const;

    std::shared_ptr<const IReadOnlyKeyValueStorage> configuration_;
};

} // namespace Corvella::Tillora
