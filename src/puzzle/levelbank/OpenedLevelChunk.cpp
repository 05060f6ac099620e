/*
 * Opens the nested archive of a level chunk on first request and shares the result with later
 * callers.
 */
#include "puzzle/levelbank/OpenedLevelChunk.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"

namespace Corvella::LevelBank {

OpenedLevelChunk::OpenedLevelChunk(std::unique_ptr<ZipArchiveReader> archive) : archive_(std::move(archive)) {
    if (!archive_) {
        throw ArgumentNullException("archive");
    }
}

std::shared_ptr<const ZipArchiveReader> OpenedLevelChunk::NestedLevels() const {
    // Held while inflating, so simultaneous first callers wait for one result instead of each
    // opening the archive.
    std::lock_guard lock(mutex_);
    if (!nestedRead_) {
        std::optional<std::vector<std::uint8_t>> bytes =
            archive_->TryReadEntry("custom.bytes", ChunkArchiveLimits::MaxNestedArchiveBytes);
        if (bytes) {
            nested_ = ZipArchiveReader::FromBytes(std::move(*bytes));
        }
        // Set last, so an exception above leaves it false and the next call tries again. It also
        // records that the entry is absent, when nested_ stays null.
        nestedRead_ = true;
    }
    return nested_;
}

} // namespace Corvella::LevelBank
