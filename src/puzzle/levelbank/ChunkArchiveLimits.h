#pragma once

// Upper bounds for everything of a chunk archive that is read into memory. Archives are outside input: an
// entry that claims more than its bound is refused as damaged data (InvalidDataException) before anything
// is inflated. The bounds leave ample room: a chunk of a hundred levels takes well below one megabyte.

#include <cstdint>

namespace Corvella::LevelBank {

struct ChunkArchiveLimits {
    // A whole chunk archive ("chunk_<n>.zip").
    static constexpr std::int64_t MaxChunkArchiveBytes = 64LL * 1024 * 1024;
    // A difficulty file or "meta.json".
    static constexpr std::int64_t MaxConfigEntryBytes = 8LL * 1024 * 1024;
    // The nested archive "custom.bytes", inflated.
    static constexpr std::int64_t MaxNestedArchiveBytes = 32LL * 1024 * 1024;
    // One level record inside the nested archive.
    static constexpr std::int64_t MaxLevelEntryBytes = 1LL * 1024 * 1024;
};

} // namespace Corvella::LevelBank
