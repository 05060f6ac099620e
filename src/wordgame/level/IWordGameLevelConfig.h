#pragma once

// The remote-configuration values the level flow reads, each with its key and default. The configuration
// getters implement it; ConfigurationWordGameLevelConfig reads them straight from a key-value store until then.

#include <cstdint>
#include <string>

namespace Corvella::Tillora {

class IWordGameLevelConfig {
public:
    virtual ~IWordGameLevelConfig() = default;

    // "hard_diff" (default 1): the lowest rules-row difficulty shown as Hard.
    virtual std::int32_t GetHardDifficulty() const = 0;
    // "extreme_diff" (default 2): the lowest rules-row difficulty shown as Extreme.
    virtual std::int32_t GetExtremeDifficulty() const = 0;
    // "reject_level_save_on_change" (default true): a saved game whose level or language no longer matches the
    // level source is dropped.
    virtual bool GetRejectLevelSaveOnChange() const = 0;
    // Comma-separated segment ids (default empty, nobody):
    // "ftue_start_from_level_segments": players sent into a level when the application has loaded;
    virtual std::string GetFtueStartFromLevelSegments() const = 0;
    // "start_from_level_every_session_segments": ... at every application load, without the pre-level advert;
    virtual std::string GetStartFromLevelEverySessionSegments() const = 0;
    // "use_unlim_boosters_if_pre_game_disabled": who gets the unlimited pre-game boosters on such a start even
    // when the pre-game boosters are not ready.
    virtual std::string GetUseUnlimBoostersIfPreGameDisabledSegments() const = 0;
};

} // namespace Corvella::Tillora
