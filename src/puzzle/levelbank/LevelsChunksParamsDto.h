/*
 * Holds the chunk layout of one pack as read from JSON and serves it through ILevelChunkParams to
 * the level arithmetic.
 */
#pragma once

#include "framework/json/JsonFields.h"
#include "puzzle/levelbank/ILevelChunkParams.h"

#include <cstdint>
#include <optional>
#include <string>

namespace Corvella::LevelBank::Chunks {

// One entry of "params.json".
struct LevelsChunksParamsDto final : ILevelChunkParams {
    // Language code of the entry, or "default".
    std::optional<std::string> lang;
    // The zero defaults of lpc and count are not a usable pack: the level arithmetic rejects
    // either value below 1 with ArgumentOutOfRangeException.
    std::int32_t lpc = 0;
    std::int32_t count = 0;
    // Zero or less means the pack does not loop; otherwise it must be below count.
    std::int32_t lf = 0;

    LevelsChunksParamsDto() = default;
    LevelsChunksParamsDto(std::optional<std::string> language, std::int32_t levelsPerChunk, std::int32_t levelCount,
                          std::int32_t loopStartLevel)
        : lang(std::move(language)), lpc(levelsPerChunk), count(levelCount), lf(loopStartLevel) {}

    std::int32_t LevelsPerChunk() const override { return lpc; }
    std::int32_t LevelCount() const override { return count; }
    std::int32_t LoopStartLevel() const override { return lf; }

    // "lang: {0}, lpc: {1}, count: {2}, lf: {3}"
    std::string ToString() const;
};
CORVELLA_JSON_FIELDS(LevelsChunksParamsDto, lang, lpc, count, lf)

} // namespace Corvella::LevelBank::Chunks
