#pragma once

#include <cstdint>

namespace Corvella::LevelBank {

// How far a job has come: chunks of its list that are current on the device, and the list's length
// (0 while the parameters are still being fetched).
struct LevelBankDownloadProgress {
    std::int32_t ChunksDone = 0;
    std::int32_t ChunksNeeded = 0;

    bool operator==(const LevelBankDownloadProgress&) const = default;
};

} // namespace Corvella::LevelBank
