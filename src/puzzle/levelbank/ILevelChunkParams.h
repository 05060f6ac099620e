#pragma once

#include <cstdint>

namespace Corvella::LevelBank::Chunks {

// The chunking of one language's level pack.
class ILevelChunkParams {
public:
    virtual ~ILevelChunkParams() = default;
    virtual std::int32_t LevelsPerChunk() const = 0;
    // Number of levels in the pack.
    virtual std::int32_t LevelCount() const = 0;
    // The level at which the sequence starts again after the last level; 0 or less: no loop.
    virtual std::int32_t LoopStartLevel() const = 0;
};

} // namespace Corvella::LevelBank::Chunks
