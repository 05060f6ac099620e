/*
 * Reads a cached file through its cache instead of holding it open. Each read looks the key up
 * again and goes on only if the cache still has the content this entry was made for.
 */
#include "puzzle/levelbank/LocalFileEntry.h"

#include "framework/core/Exceptions.h"

namespace Corvella::LevelBank::FileCache {

LocalFileEntry::LocalFileEntry(const ILocalFileCache& cache, LocalFileCacheKey key, std::optional<std::string> hash,
                               std::int32_t revision, std::filesystem::path filePath)
    : cache_(&cache), key_(std::move(key)), hash_(std::move(hash)), revision_(revision),
      filePath_(std::move(filePath)) {}

std::unique_ptr<std::istream> LocalFileEntry::OpenForRead() const {
    std::shared_ptr<ILocalFileEntry> current;
    if (!cache_->TryGet(key_, current)) {
        throw InvalidOperationException("There is no entry with key " + key_.ToString());
    }
    // Content tags are compared, not revisions: a newer revision with the same tag still reads.
    if (current->Hash() != hash_) {
        throw InvalidOperationException("The entry " + key_.ToString() + " is outdated.");
    }
    return cache_->OpenReadStream(key_);
}

} // namespace Corvella::LevelBank::FileCache
