#pragma once

// Level-number arithmetic of a chunked pack. Level numbers start at 1; past the last level a looping pack
// repeats the levels from its loop start to its end for ever.

#include "puzzle/levelbank/ILevelChunkParams.h"

#include <cstdint>
#include <unordered_set>
#include <vector>

namespace Corvella::LevelBank::Chunks {

struct LevelChunkParamsExtensions {
    // The level's position inside the pack. ArgumentOutOfRangeException for a level below 1
    // ("levelNumber"), a level count below 1 ("chunkParams.LevelCount") or a loop start not below the level
    // count ("chunkParams.LoopStartLevel"), tested first in this order; past the end of a non-looping pack
    // InvalidOperationException "Unable to calculate inner level for a non-looping list: {level}".
    static std::int32_t GetInnerLevelNumber(const ILevelChunkParams& chunkParams, std::int32_t levelNumber);
    // The chunk of the level's inner number: inner / levels per chunk rounded up, at least 1. Levels per chunk
    // below 1 fail with ArgumentOutOfRangeException ("chunkParams.LevelsPerChunk").
    static std::int32_t GetChunkNumFromLevel(const ILevelChunkParams& chunkParams, std::int32_t level);
    // The chunk after current; after the last whole chunk (level count / levels per chunk) the chunk of the
    // loop start, which fails for a non-looping pack with the argument error for level 0.
    static std::int32_t GetNextChunkNum(const ILevelChunkParams& chunkParams, std::int32_t currentChunk);
    // As GetNextChunkNum, but false instead of the failure at the end of a non-looping pack.
    static bool TryGetNextChunkNum(const ILevelChunkParams& chunkParams, std::int32_t currentChunk,
                                   std::int32_t& nextChunk);
    // The level's chunk, then up to preloadCount following chunks, each once. Preloading stops at the end of
    // a non-looping pack.
    static void FillNecessaryChunks(const ILevelChunkParams& chunkParams, std::int32_t level, std::int32_t preloadCount,
                                    std::vector<std::int32_t>& chunks);
    // Whether the level's chunk and each of the following preloadCount chunks (as FillNecessaryChunks walks
    // them) are in the set.
    static bool IsSameChunks(const ILevelChunkParams& chunkParams, std::int32_t level, std::int32_t preloadCount,
                             const std::unordered_set<std::int32_t>& chunks);
};

} // namespace Corvella::LevelBank::Chunks
