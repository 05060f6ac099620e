/*
 * Answers chunk parameters from three sources in turn: a memo of one language, the cached file,
 * and the shipped objects. A download goes through the file cache and does not hand over its own
 * parse result; it clears the memo and reads the parameters back through GetCachedChunkParams, so
 * both public calls share one path and one fallback. The mutex guards the memo and is held during
 * the file read, but not while a download is awaited.
 */
#include "puzzle/levelbank/ChunkParamsProvider.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"
#include "puzzle/levelbank/DownloadFileException.h"
#include "puzzle/levelbank/LocalFileCache.h"
#include "puzzle/levelbank/LocalFileCacheExtensions.h"

#include "framework/common/StreamUtility.h"

namespace Corvella::LevelBank::Chunks {

ChunkParamsProvider::ChunkParamsProvider(std::shared_ptr<Logging::ILogger> logger,
                                         std::shared_ptr<Http::HttpClient> httpClient,
                                         ChunkParamsProviderOptions options,
                                         std::shared_ptr<FileCache::ILocalFileCache> cache,
                                         std::shared_ptr<const IObjectSerializer> serializer,
                                         std::shared_ptr<IClock> clock)
    : logger_(std::move(logger)), httpClient_(std::move(httpClient)), options_(std::move(options)),
      cache_(std::move(cache)), serializer_(std::move(serializer)), clock_(std::move(clock)) {
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!httpClient_) {
        throw ArgumentNullException("httpClient");
    }
    if (!cache_) {
        throw ArgumentNullException("cache");
    }
    if (!serializer_) {
        throw ArgumentNullException("serializer");
    }
    if (!clock_) {
        clock_ = SystemClock::Shared();
    }
}

// The read and the download must build the same key, or a downloaded file would not be found. The
// version is part of it, so a file stored under another version does not match.
FileCache::LocalFileCacheKey ChunkParamsProvider::GetParamsKey(const std::string& language) const {
    return FileCache::LocalFileCacheKey("params.json", language, options_.Version);
}

std::shared_ptr<const ILevelChunkParams> ChunkParamsProvider::GetCachedChunkParams(const std::string& language) {
    // Held to the end of the method, so concurrent callers wait for one read instead of each
    // parsing the file. The mutex is not recursive: calling ClearMemo or this method from inside
    // would deadlock.
    std::lock_guard lock(mutex_);
    // Only one language is remembered, so callers that alternate between two languages read the
    // cache each time.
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
            // A failed deletion must not keep the caller from getting the shipped parameters, so
            // it is swallowed here and only the parse error is logged.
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
    // Reached without a result when there was no cached file or it failed to read or parse. A null
    // shipped entry counts as missing, and the exception leaves the memo as it was.
    if (!result) {
        const auto shipped = options_.EmbeddedParamsObjects.find(language);
        if (shipped == options_.EmbeddedParamsObjects.end() || !shipped->second) {
            throw KeyNotFoundException::ForKey(language);
        }
        result = shipped->second;
    }
    // Shipped parameters are remembered too, so a file that reaches the cache later is not seen
    // for this language until ClearMemo runs or another language takes the memo. Language and
    // parameters change together under the lock, so they always belong to each other.
    memoLanguage_ = language;
    memoParams_ = result;
    return result;
}

// The language is taken by value because the coroutine uses it after suspending, when a caller's
// string might be gone.
Task<std::shared_ptr<const ILevelChunkParams>>
ChunkParamsProvider::DownloadChunkParams(std::string language, CancellationToken cancellationToken) {
    const MonotonicTime started = clock_->Monotonic();
    std::optional<std::string> embeddedTag;
    // The tag stays empty when no hashes are set or the language has none; the download is started
    // either way.
    if (options_.EmbeddedParamsHashes) {
        const auto found = options_.EmbeddedParamsHashes->find(language);
        if (found != options_.EmbeddedParamsHashes->end()) {
            embeddedTag = found->second;
        }
    }
    const auto serializer = serializer_;
    // The parsed object is discarded; only an exception matters, as it rejects the file. The
    // lambda owns copies of the serializer pointer and the language, so it does not depend on this
    // provider.
    FileCache::LocalFileCacheExtensions::DownloadedFileCheck check = [serializer, language](std::istream& stream) {
        ChunkParamsSerializationUtilities::DeserializeChunkParams(*serializer, language,
                                                                  StreamUtility::ReadAllText(&stream));
    };
    std::exception_ptr failure;
    try {
        Task<FileCache::LocalFileCacheSuccessDownloadResult> download =
            FileCache::LocalFileCacheExtensions::DownloadFileAsync(
                cache_, GetParamsKey(language), embeddedTag, httpClient_, language + "/params.json",
                Http::HttpRequestPriority::Foreground, check, cancellationToken);
        const auto result = co_await download.ConfigureAwait(false);
        logger_->LogInformation("Updated chunk params for {lang}. Result = {result}. Elapsed = {elapsedTime}.",
                                language, FileCache::ToString(result), clock_->Monotonic() - started);
        // Must come before the read below, which would otherwise return the parameters remembered
        // from before the download.
        ClearMemo();
        co_return GetCachedChunkParams(language);
    } catch (const OperationCanceledException&) {
        // Cancellation needs its own handler ahead of the general one, which would turn it into a
        // logged failure and a normal answer.
        throw;
    } catch (...) {
        // The exception is only kept here; it is thrown again below to sort it by type, and every
        // branch there logs and then falls through to the final answer.
        failure = std::current_exception();
    }
    const auto elapsed = clock_->Monotonic() - started;
    try {
        std::rethrow_exception(failure);
    } catch (const FileCache::DownloadFileException& error) {
        // Missing internet and a forbidden answer are logged as information, while a file not
        // found and anything else are logged as errors.
        if (error.IsNoInternetException()) {
            logger_->LogInformation(
                "Unable to load chunk params. No internet. Previous values will be used. Elapsed = {elapsedTime}.",
                elapsed);
        } else if (error.IsForbidden()) {
            logger_->LogInformation(
                "Unable to load chunk params. Forbidden. Previous values will be used. Elapsed = {elapsedTime}.",
                elapsed);
        } else if (error.IsNotFound()) {
            logger_->LogError(
                "Unable to load chunk params. Not found. Previous values will be used. Elapsed = {elapsedTime}.",
                elapsed);
        } else {
            logger_->LogError(
                failure, "Unable to load chunk params. Unknown download exception. Elapsed = {elapsedTime}.", elapsed);
        }
    } catch (...) {
        logger_->LogError(failure, "Unable to load chunk params. Unknown exception. Elapsed = {elapsedTime}.", elapsed);
    }
    // The memo was not cleared if the download itself failed, so parameters already remembered for
    // this language are returned without touching the cache. KeyNotFoundException can still leave
    // from here.
    co_return GetCachedChunkParams(language);
}

// Objects already handed out stay valid, since callers hold their own shared pointers.
void ChunkParamsProvider::ClearMemo() {
    std::lock_guard lock(mutex_);
    memoLanguage_.reset();
    memoParams_.reset();
}

// Null services are caught by the constructor, not here. The result is typed as the interface,
// which offers neither ClearMemo nor GetParamsKey.
std::shared_ptr<IChunkParamsProvider>
ChunkParamsProviderBuilder::Build(std::shared_ptr<Logging::ILogger> logger,
                                  std::shared_ptr<Http::HttpClient> httpClient, ChunkParamsProviderOptions options,
                                  std::shared_ptr<FileCache::ILocalFileCache> cache,
                                  std::shared_ptr<const IObjectSerializer> serializer, std::shared_ptr<IClock> clock) {
    return std::make_shared<ChunkParamsProvider>(std::move(logger), std::move(httpClient), std::move(options),
                                                 std::move(cache), std::move(serializer), std::move(clock));
}

} // namespace Corvella::LevelBank::Chunks
