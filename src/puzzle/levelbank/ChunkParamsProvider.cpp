#include "puzzle/levelbank/ChunkParamsProvider.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"
#include "puzzle/levelbank/DownloadFileException.h"
#include "puzzle/levelbank/LocalFileCache.h"

namespace Corvella::LevelBank::Chunks {

ChunkParamsProvider::ChunkParamsProvider(std::shared_ptr<Logging::ILogger> logger, ChunkParamsProviderOptions options,
                                         std::shared_ptr<FileCache::ILocalFileCache> cache,
                                         std::shared_ptr<const IObjectSerializer> serializer)
    : logger_(std::move(logger)), options_(std::move(options)), cache_(std::move(cache)),
      serializer_(std::move(serializer)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!cache_) {
        throw ArgumentNullException("cache");
    }
    if (!serializer_) {
        throw ArgumentNullException("serializer");
    }
}

FileCache::LocalFileCacheKey ChunkParamsProvider::GetParamsKey(const std::string& language) const {
    return FileCache::LocalFileCacheKey("params.json", language, options_.Version);
}

std::shared_ptr<const ILevelChunkParams> ChunkParamsProvider::GetCachedChunkParams(const std::string& language) {
    std::lock_guard lock(mutex_);
    if (memoParams_ && memoLanguage_ == language) {
        return memoParams_;
    }
    std::shared_ptr<const ILevelChunkParams> result;
    const FileCache::LocalFileCacheKey key = GetParamsKey(language);
    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    if (cache_->TryGet(key, entry)) {
        try {
            result = ChunkParamsSerializationUtilities::DeserializeChunkParams(
                *serializer_, language, FileCache::LocalFileEntryExtensions::ReadText(*entry));
        } catch (const FileCache::DownloadFileException&) {
            // The file no longer parses: drop it and use the shipped parameters until the next download.
            const std::exception_ptr error = std::current_exception();
            try {
                cache_->Delete(key);
            } catch (const std::exception&) {
                // Already gone.
            }
            logger_->LogError(error, "Exception occurred during serialization of chunk params for {lang}.", language);
        } catch (const std::exception&) {
            // A file that could not be read (replaced or deleted meanwhile) is left to the cache.
            logger_->LogError(std::current_exception(),
                              "Exception occurred during serialization of chunk params for {lang}.", language);
        }
    }
    if (!result) {
        const auto shipped = options_.EmbeddedParamsObjects.find(language);
        if (shipped == options_.EmbeddedParamsObjects.end() || !shipped->second) {
            throw KeyNotFoundException::ForKey(language);
        }
        result = shipped->second;
    }
    memoLanguage_ = language;
    memoParams_ = result;
    return result;
}

void ChunkParamsProvider::ClearMemo() {
    std::lock_guard lock(mutex_);
    memoLanguage_.reset();
    memoParams_.reset();
}

} // namespace Corvella::LevelBank::Chunks
