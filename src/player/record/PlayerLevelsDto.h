#pragma once

// The word-game record of the older saved player form. Only levelsPassedInARow is read (by the migration of
// old saves); the statistics are carried so that old saves read without loss.

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct PlayerLevelStatDto {
    bool statok = false;
    std::int64_t pts = 0;
    std::optional<std::string> lid;
    std::int32_t d = 0;
    double tps = 0;
    bool dw = false;
    bool usb = false;
    bool xmov = false;
    std::int32_t ptper = 0;
    std::int32_t ww = 0;
};
CORVELLA_JSON_FIELDS(PlayerLevelStatDto, statok, pts, lid, d, tps, dw, usb, xmov, ptper, ww)

struct PlayerLevelsDto {
    std::optional<std::vector<std::optional<PlayerLevelStatDto>>> stats;
    std::optional<std::string> statuses;
    std::int32_t levelsPassedInARow = 0;
    std::int32_t lastLevelsPassedInARow = 0;
};
CORVELLA_JSON_FIELDS(PlayerLevelsDto, stats, statuses, levelsPassedInARow, lastLevelsPassedInARow)

} // namespace Corvella::Tillora
