#pragma once

#include "puzzle/levelbank/LevelNumberToFileNameDto.h"

#include "framework/json/JsonFields.h"

#include <cstdint>

namespace Corvella::Tillora {

// One row of a chunk's difficulty file: the level number and entry name, and the level's rules.
struct WordLevelRulesV2 : Corvella::LevelBank::Chunks::LevelNumberToFileNameDto {
    // Difficulty.
    std::int32_t d = 0;
    // Coins the level pays.
    std::int32_t c = 0;
    // Shovels the level pays.
    std::int32_t s = 0;
    // Coin balance the level tops the player up to; 0: no top-up.
    std::int32_t cmlpmt = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(WordLevelRulesV2, Corvella::LevelBank::Chunks::LevelNumberToFileNameDto, d, c, s, cmlpmt)

} // namespace Corvella::Tillora
