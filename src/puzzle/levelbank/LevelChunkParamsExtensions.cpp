/*
 * Turns a player's ever-growing level number into a position in a finite pack, and that position
 * into a chunk number. GetInnerLevelNumber does the folding, GetChunkNumFromLevel builds on it,
 * and the next-chunk methods step from there, wrapping to the loop start. FillNecessaryChunks and
 * IsSameChunks make the same walk, one collecting chunks and the other testing them, so a change
 * to the stepping affects both alike.
 */
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"

#include <algorithm>

namespace Corvella::LevelBank::Chunks {

std::string LevelsChunksParamsDto::ToString() const {
    return "lang: " + lang.value_or(std::string()) + ", lpc: " + std::to_string(lpc) +
           ", count: " + std::to_string(count) + ", lf: " + std::to_string(lf);
}

namespace {

// The division drops a remainder: 100 levels at 10 per chunk give 10, and so do 109.
std::int32_t LastWholeChunk(const ILevelChunkParams& chunkParams) {
    if (chunkParams.LevelsPerChunk() < 1) {
        throw ArgumentOutOfRangeException("chunkParams.LevelsPerChunk");
    }
    return chunkParams.LevelCount() / chunkParams.LevelsPerChunk();
}

} // namespace

std::int32_t LevelChunkParamsExtensions::GetInnerLevelNumber(const ILevelChunkParams& chunkParams,
                                                             std::int32_t levelNumber) {
    const std::int32_t count = chunkParams.LevelCount();
    const std::int32_t loopStart = chunkParams.LoopStartLevel();
    if (levelNumber < 1) {
        throw ArgumentOutOfRangeException("levelNumber");
    }
    if (count < 1) {
        throw ArgumentOutOfRangeException("chunkParams.LevelCount");
    }
    // Zero and negative loop starts pass here and mean a pack without a loop. For a looping pack
    // the test keeps the loop at least two levels long, so the modulo below never divides by zero.
    if (loopStart >= count) {
        throw ArgumentOutOfRangeException("chunkParams.LoopStartLevel");
    }
    if (levelNumber <= count) {
        return levelNumber;
    }
    if (loopStart <= 0) {
        throw InvalidOperationException("Unable to calculate inner level for a non-looping list: " +
                                        std::to_string(levelNumber));
    }
    // With 100 levels and loop start 41 the loop is 60 levels long: level 101 gives 41 + 60 % 60 =
    // 41, level 165 gives 41 + 124 % 60 = 45. The result never exceeds the level count, so the
    // narrowing loses nothing.
    const std::int64_t loopLength = static_cast<std::int64_t>(count) - loopStart + 1;
    return static_cast<std::int32_t>(loopStart + (static_cast<std::int64_t>(levelNumber) - loopStart) % loopLength);
}

std::int32_t LevelChunkParamsExtensions::GetChunkNumFromLevel(const ILevelChunkParams& chunkParams,
                                                              std::int32_t level) {
    // At 10 levels per chunk, inner level 20 lies in chunk 2 and 21 in chunk 3.
    const std::int32_t inner = GetInnerLevelNumber(chunkParams, level);
    const std::int32_t perChunk = chunkParams.LevelsPerChunk();
    if (perChunk < 1) {
        throw ArgumentOutOfRangeException("chunkParams.LevelsPerChunk");
    }
    // Rounds up without adding first: the counts come from the server and may lie near the int32 limit.
    return std::max(1, inner / perChunk + (inner % perChunk != 0 ? 1 : 0));
}

std::int32_t LevelChunkParamsExtensions::GetNextChunkNum(const ILevelChunkParams& chunkParams,
                                                         std::int32_t currentChunk) {
    // Widened before the addition, so the highest int32 chunk number cannot overflow.
    if (static_cast<std::int64_t>(currentChunk) + 1 > LastWholeChunk(chunkParams)) {
        return GetChunkNumFromLevel(chunkParams, chunkParams.LoopStartLevel());
    }
    return currentChunk + 1;
}

bool LevelChunkParamsExtensions::TryGetNextChunkNum(const ILevelChunkParams& chunkParams, std::int32_t currentChunk,
                                                    std::int32_t& nextChunk) {
    // Repeats the wrap test of GetNextChunkNum, so the call below cannot fail on a missing loop.
    // On false, nextChunk keeps its value.
    if (static_cast<std::int64_t>(currentChunk) + 1 > LastWholeChunk(chunkParams) &&
        chunkParams.LoopStartLevel() <= 0) {
        return false;
    }
    nextChunk = GetNextChunkNum(chunkParams, currentChunk);
    return true;
}

void LevelChunkParamsExtensions::FillNecessaryChunks(const ILevelChunkParams& chunkParams, std::int32_t level,
                                                     std::int32_t preloadCount, std::vector<std::int32_t>& chunks) {
    chunks.clear();
    std::int32_t chunk = GetChunkNumFromLevel(chunkParams, level);
    chunks.push_back(chunk);
    for (std::int32_t i = 0; i < preloadCount; ++i) {
        if (!TryGetNextChunkNum(chunkParams, chunk, chunk)) {
            break;
        }
        // A short loop comes back to chunks already listed: 20 levels, 10 per chunk, loop start 1
        // and level 15 walk 2, 1, 2. The repeat is skipped but still uses up a step, so the list
        // can be shorter than preloadCount + 1.
        if (std::find(chunks.begin(), chunks.end(), chunk) == chunks.end()) {
            chunks.push_back(chunk);
        }
    }
}

bool LevelChunkParamsExtensions::IsSameChunks(const ILevelChunkParams& chunkParams, std::int32_t level,
                                              std::int32_t preloadCount,
                                              const std::unordered_set<std::int32_t>& chunks) {
    // Tests containment only: further chunks in the set do not make the result false.
    std::int32_t chunk = GetChunkNumFromLevel(chunkParams, level);
    if (!chunks.contains(chunk)) {
        return false;
    }
    for (std::int32_t i = 0; i < preloadCount; ++i) {
        if (!TryGetNextChunkNum(chunkParams, chunk, chunk)) {
            break;
        }
        if (!chunks.contains(chunk)) {
            return false;
        }
    }
    return true;
}

} // namespace Corvella::LevelBank::Chunks
