/*
 * Refreshes one language's chunk parameters in a single coroutine and turns a failed download into
 * a log line plus the parameters already at hand. The download goes through the shared cache under
 * the key that the params provider names, and the answer is then read back through that same
 * provider. A failure is first only stored, then sorted by type after the try block to choose the
 * log level and message.
 */
#include "puzzle/levelbank/LevelBankChunkParamsDownloader.h"

#include "framework/common/StreamUtility.h"
#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"
#include "puzzle/levelbank/LocalFileCacheExtensions.h"

namespace Corvella::LevelBank::Chunks {

LevelBankChunkParamsDownloader::LevelBankChunkParamsDownloader(
    std::shared_ptr<Logging::ILogger> logger, std::shared_ptr<Http::HttpClient> httpClient,
    std::shared_ptr<FileCache::ILocalFileCache> cache, std::shared_ptr<ChunkParamsProvider> paramsProvider,
    std::shared_ptr<const IObjectSerializer> serializer,
    std::optional<std::unordered_map<std::string, std::string>> embeddedParamsHashes, std::shared_ptr<IClock> clock)
    : logger_(std::move(logger)), httpClient_(std::move(httpClient)), cache_(std::move(cache)),
      paramsProvider_(std::move(paramsProvider)), serializer_(std::move(serializer)),
      embeddedParamsHashes_(std::move(embeddedParamsHashes)), clock_(std::move(clock)) {
    // The checks test the members, because the parameters have been moved from by now and would
    // read as null.
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!httpClient_) {
        throw ArgumentNullException("httpClient");
    }
    if (!cache_) {
        throw ArgumentNullException("cache");
    }
    if (!paramsProvider_) {
        throw ArgumentNullException("paramsProvider");
    }
    if (!serializer_) {
        throw ArgumentNullException("serializer");
    }
    // Null is allowed for the clock alone among the pointers: it selects the shared system clock.
    if (!clock_) {
        clock_ = SystemClock::Shared();
    }
}

Task<std::shared_ptr<const ILevelChunkParams>>
LevelBankChunkParamsDownloader::DownloadChunkParams(std::string language, CancellationToken cancellationToken) {
    const MonotonicTime started = clock_->Monotonic();
    // Stays absent when no hashes were given or the language is not among them; the download then
    // gets no embedded tag.
    std::optional<std::string> embeddedTag;
    if (embeddedParamsHashes_) {
        const auto found = embeddedParamsHashes_->find(language);
        if (found != embeddedParamsHashes_->end()) {
            embeddedTag = found->second;
        }
    }
    const auto serializer = serializer_;
    // Captures copies of the serializer and the language, so the check does not depend on this
    // object. The parsed parameters are dropped: the check can only pass or throw.
    FileCache::LocalFileCacheExtensions::DownloadedFileCheck check = [serializer, language](std::istream& stream) {
        ChunkParamsSerializationUtilities::DeserializeChunkParams(*serializer, language,
                                                                  StreamUtility::ReadAllText(&stream));
    };
    std::exception_ptr failure;
    try {
        Task<FileCache::LocalFileCacheSuccessDownloadResult> download =
            FileCache::LocalFileCacheExtensions::DownloadFileAsync(
                cache_, paramsProvider_->GetParamsKey(language), embeddedTag, httpClient_, language + "/params.json",
                Http::HttpRequestPriority::Foreground, check, cancellationToken);
        const auto result = co_await download.ConfigureAwait(false);
        logger_->LogInformation("Updated chunk params for {lang}. Result = {result}. Elapsed = {elapsedTime}.",
                                language, FileCache::ToString(result), clock_->Monotonic() - started);
        // The memo must be cleared before the lookup, or the provider could answer with the
        // parameters it remembered from before the download. If the lookup throws, that is logged
        // below as a failed load and the lookup is tried once more at the end.
        paramsProvider_->ClearMemo();
        co_return paramsProvider_->GetCachedChunkParams(language);
    } catch (const OperationCanceledException&) {
        // Cancellation reaches the caller unlogged. This handler has to stand before the
        // catch-all, which would turn it into an ordinary answer.
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    const auto elapsed = clock_->Monotonic() - started;
    try {
        // Rethrown only to sort the failure by type; the handlers below log it and let control run
        // on to the final lookup.
        std::rethrow_exception(failure);
    } catch (const FileCache::DownloadFileException& error) {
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
    // Reached after a logged failure of either kind. An exception from this lookup is no longer
    // caught and goes to the caller.
    co_return paramsProvider_->GetCachedChunkParams(language);
}

} // namespace Corvella::LevelBank::Chunks
