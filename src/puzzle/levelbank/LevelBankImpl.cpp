/*
 * Keeps the chunk archives of levels present and current on the device, and passes reads of them
 * to chunkReader_. A request enters through EnsureLevelIsUpToDate, which joins the running job if
 * its list covers the level, and otherwise cancels it and goes on to UpdateChunks if a download is
 * needed. The job runs detached in RunDownloadJob: one pass of UpdateChunksCache, then delayed
 * repeats in RetryLoadChunksAsync unless the result is final. Callers that waited judge by what is
 * on the device. The bank must be owned by a shared_ptr, because jobs hold a reference to it.
 */
#include "puzzle/levelbank/LevelBankImpl.h"

#include "backend/files/ZipArchiveReader.h"
#include "backend/http/HttpClientExtensions.h"
#include "framework/common/ListPool.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskExtensions.h"
#include "framework/logging/LoggerExtensions.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/LevelBankPathUtilities.h"
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"
#include "puzzle/levelbank/LocalFileCacheExtensions.h"

#include <algorithm>

namespace Corvella::LevelBank {

namespace {

constexpr const char* EnsureMethod = "EnsureLevelIsUpToDate";

// Waits for a task whatever its outcome.
Task<> WhenEnded(Task<> task) {
    // Swallows only the outcome of the awaited task; a cancelled caller is still told, because
    // EnsureLevelIsUpToDate puts WithCancellation around this one and checks its token again.
    try {
        co_await task.ConfigureAwait(false);
    } catch (...) {
        // The outcome is judged afterwards by what is on the device.
    }
}

// Handed to the download as its check, and refuses a file by throwing. One of the two entries is
// enough: an archive with only meta.json passes, one with neither does not.
void CheckChunkArchive(std::istream& stream) {
    const auto archive = ZipArchiveReader::Open(stream, ChunkArchiveLimits::MaxChunkArchiveBytes);
    if (!archive->HasEntry("difficulties_a.json") && !archive->HasEntry("meta.json")) {
        throw InvalidDataException("Invalid zip archive.");
    }
}

// Tells whether the job ends with this result. Failed and FailedNoInternet are the two left out,
// since a later attempt may get through.
bool IsFinal(UpdateChunkCacheResult result) {
    return result == UpdateChunkCacheResult::Succeed || result == UpdateChunkCacheResult::Cancelled ||
           result == UpdateChunkCacheResult::FailedDoNotRetry;
}

LevelBankChunkReaderOptions ReaderOptions(const LevelBankOptions& options) {
    LevelBankChunkReaderOptions readerOptions;
    readerOptions.Tag = options.Tag;
    readerOptions.Version = options.Version;
    readerOptions.EmbeddedChunksHashes = options.EmbeddedChunksHashes;
    return readerOptions;
}

} // namespace

const char* ToString(UpdateChunkCacheResult result) noexcept {
    switch (result) {
    case UpdateChunkCacheResult::Succeed:
        return "Succeed";
    case UpdateChunkCacheResult::Cancelled:
        return "Cancelled";
    case UpdateChunkCacheResult::FailedNoInternet:
        return "FailedNoInternet";
    case UpdateChunkCacheResult::Failed:
        return "Failed";
    case UpdateChunkCacheResult::FailedDoNotRetry:
        return "FailedDoNotRetry";
    }
    return "Failed";
}

// options_ has to be declared ahead of versionedBanksUrl_ in the class, as members are initialised
// in declaration order and the address is built from options_, not from the moved-from parameter.
LevelBankImpl::LevelBankImpl(LevelBankOptions options, LevelBankServices services)
    : options_(std::move(options)),
      versionedBanksUrl_(LevelBankPathUtilities::GetVersionedBanksUrl(options_.BanksUrl, options_.Version)),
      logger_(std::move(services.Logger)), httpClient_(std::move(services.HttpClient)),
      timerQueue_(std::move(services.TimerQueue)), clock_(std::move(services.Clock)) {
    if (options_.Tag.empty()) {
        throw ArgumentNullException("Tag");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
    if (!httpClient_) {
        throw ArgumentNullException("httpClient");
    }
    if (!services.Serializer) {
        throw ArgumentNullException("serializer");
    }
    if (!clock_) {
        clock_ = SystemClock::Shared();
    }
    localFileCache_ =
        std::make_shared<FileCache::LocalFileCache>(logger_, options_.RootCacheDirectory, options_.CacheDirectoryName);
    // LoadChunk asks for addresses relative to this one, made of the language and a file name.
    httpClient_->SetBaseAddress(Http::Uri(versionedBanksUrl_));
    httpClient_->SetTimeout(std::chrono::duration_cast<std::chrono::milliseconds>(HttpTimeout));

    Chunks::ChunkParamsProviderOptions paramsOptions;
    paramsOptions.Version = options_.Version;
    paramsOptions.EmbeddedParamsHashes = options_.EmbeddedParamsHashes;
    paramsOptions.EmbeddedParamsObjects = options_.EmbeddedParamsObjects;
    chunkParamsProvider_ = Chunks::ChunkParamsProviderBuilder::Build(logger_, httpClient_, std::move(paramsOptions),
                                                                     localFileCache_, services.Serializer, clock_);
    chunkReader_ =
        std::make_shared<LevelBankChunkReader>(ReaderOptions(options_), chunkParamsProvider_, localFileCache_,
                                               std::move(services.FallbackChunkProvider), logger_);
}

LevelBankImpl::~LevelBankImpl() {
    Dispose();
}

void LevelBankImpl::Dispose() {
    CancelCurrentDownload();
}

std::shared_ptr<LevelBankCurrentDownload> LevelBankImpl::CurrentDownload() const {
    std::lock_guard lock(mutex_);
    // The returned pointer keeps the job alive even if another thread replaces it meanwhile, so
    // callers work on it without holding mutex_.
    return currentDownload_;
}

Task<> LevelBankImpl::CurrentDownloadTask() const {
    const auto download = CurrentDownload();
    // Null before the first request and after a cancellation. A job that ended by itself stays in
    // currentDownload_ until it is replaced, and its settled task is returned.
    if (!download) {
        return Task<>::CompletedTask();
    }
    return download->Task();
}

bool LevelBankImpl::ChunksDownloadInProgress() const {
    const auto download = CurrentDownload();
    // An ended job stays stored, so the pointer alone says too little. Pauses between retries
    // count as in progress, because the job is disposed only after them.
    return download && download->IsValid();
}

LevelBankDownloadProgress LevelBankImpl::DownloadProgress() const {
    const auto download = CurrentDownload();
    if (!download || !download->IsValid()) {
        return {};
    }
    return download->Progress();
}

FileCache::LocalFileCacheKey LevelBankImpl::GetChunkFile(const std::string& language, std::int32_t chunk) const {
    return chunkReader_->GetChunkFile(language, chunk);
}

bool LevelBankImpl::IsChunkEmbedded(const std::string& language, std::int32_t chunk) const {
    return chunkReader_->IsChunkEmbedded(language, chunk);
}

bool LevelBankImpl::IsChunkDownloadedOrEmbedded(const std::string& language, std::int32_t chunk) const {
    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    // Asks only whether a copy exists, not whether it is the newest; UpdateChunksCache therefore
    // sends present chunks through LoadChunk too.
    return localFileCache_->TryGet(GetChunkFile(language, chunk), entry) || IsChunkEmbedded(language, chunk);
}

std::shared_ptr<const Chunks::ILevelChunkParams> LevelBankImpl::TryGetCachedChunkParams(const std::string& language,
                                                                                        const char* method) {
    try {
        return chunkParamsProvider_->GetCachedChunkParams(language);
    } catch (const KeyNotFoundException&) {
        logger_->LogWarning("{method}: language={language}. There are neither downloaded nor shipped chunk params.",
                            method, language);
        return nullptr;
    }
}

bool LevelBankImpl::HasDownloadedLevel(const std::string& language, std::int32_t level) {
    const auto chunkParams = TryGetCachedChunkParams(language, "HasDownloadedLevel");
    if (!chunkParams) {
        return false;
    }
    // Only the level's own chunk counts here; preload chunks may be missing. That makes this a
    // weaker test than IsNecessaryChunksLoaded, and it decides whether a caller that waited gets
    // an error.
    const std::int32_t chunk = Chunks::LevelChunkParamsExtensions::GetChunkNumFromLevel(*chunkParams, level);
    return IsChunkDownloadedOrEmbedded(language, chunk);
}

bool LevelBankImpl::IsNecessaryChunksLoaded(const std::string& language, std::int32_t level) {
    const auto chunkParams = TryGetCachedChunkParams(language, "IsNecessaryChunksLoaded");
    if (!chunkParams) {
        return false;
    }
    auto chunks = ListPool<std::int32_t>::GetScoped();
    Chunks::LevelChunkParamsExtensions::FillNecessaryChunks(*chunkParams, level, options_.ChunksPreloadInAdvanceCount,
                                                            chunks.Value());
    const bool loaded = std::all_of(chunks.Value().begin(), chunks.Value().end(),
                                    [&](std::int32_t chunk) { return IsChunkDownloadedOrEmbedded(language, chunk); });
    chunks.Value().clear();
    return loaded;
}

Task<> LevelBankImpl::ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                                CancellationToken cancellationToken) {
    return chunkReader_->ReadChunk(std::move(language), level, std::move(readOperation), std::move(cancellationToken));
}

Task<> LevelBankImpl::ReadOpenedChunk(std::string language, std::int32_t level, OpenedChunkOperation readOperation,
                                      CancellationToken cancellationToken) {
    return chunkReader_->ReadOpenedChunk(std::move(language), level, std::move(readOperation),
                                         std::move(cancellationToken));
}

bool LevelBankImpl::TryReadKeptChunk(const std::string& language, std::int32_t level,
                                     const OpenedChunkOperation& readOperation) {
    return chunkReader_->TryReadKeptChunk(language, level, readOperation);
}

void LevelBankImpl::ThrowIfLevelMissing(const std::string& language, std::int32_t level) {
    // The common last step for callers that waited. An older or embedded copy satisfies it, so a
    // failed download is no error for a level whose chunk is already there.
    if (!HasDownloadedLevel(language, level)) {
        throw InvalidOperationException("The UpdateChunk failed.");
    }
}

Task<> LevelBankImpl::EnsureLevelIsUpToDate(std::string language, std::int32_t level,
                                            CancellationToken cancellationToken) {
    if (level < 1) {
        throw ArgumentOutOfRangeException("levelNumber");
    }
    // The bank stays alive while a caller waits on it.
    const std::shared_ptr<LevelBankImpl> self = shared_from_this();
    const std::shared_ptr<LevelBankCurrentDownload> current = CurrentDownload();
    if (current && current->IsValid()) {
        if (current->IsSameLanguage(language)) {
            Task<bool> sameChunks = current->IsSameChunks(level);
            // False also when the job's list could not be made, so a running job of that kind is
            // replaced. With two preload chunks and chunks numbered in a row, a job for chunk 4
            // lists 4, 5, 6; a level in chunk 5 needs 5, 6, 7 and does not join, since 7 is not
            // listed.
            const bool isSame = co_await sameChunks;
            // The job may have ended or been replaced during the wait above, so its state is asked
            // again before anything is decided from isSame.
            if (!current->IsValid()) {
                logger_->LogWarning("{method}: language={language}, level={level}. Current downloading became "
                                    "invalid while checking. Exiting.",
                                    EnsureMethod, language, level);
                // The job is over; whether it brought the level is on the device.
                ThrowIfLevelMissing(language, level);
                co_return;
            }
            if (isSame) {
                logger_->LogInformation(
                    "{method}: language={language}, level={level}. Current downloading is for same config. Exiting.",
                    EnsureMethod, language, level);
                // The joining caller waits, with its own token, for the whole job: its first attempt and its
                // retries. A job cancelled by a newer request ends the wait with that cancellation.
                Task<bool> job = current->Task();
                // Cancelling the caller's token ends this wait only; the job has its own token and
                // goes on for others.
                Task<bool> wait = TaskExtensions::WithCancellation(job, cancellationToken);
                co_await wait;
                // The job is over; whether it brought the level is on the device.
                ThrowIfLevelMissing(language, level);
                co_return;
            }
            logger_->LogTrace("{method}: language={language}, level={level}. Current downloading is for different "
                              "chunks. Will start new.",
                              EnsureMethod, language, level);
            CancelCurrentDownload();
        } else {
            logger_->LogTrace("{method}: language={language}, level={level}. Current downloading is for different "
                              "language ({currentDownloadLanguage}). Will start new.",
                              EnsureMethod, language, level, current->Language());
            CancelCurrentDownload();
        }
    }

    // While initialized_ is unset, a request starts a job even with all its chunks on the device,
    // so that present copies go through a download pass too. The flag is set before the result of
    // that pass is known; from then on a job starts only for missing chunks.
    if (initialized_.load()) {
        if (IsNecessaryChunksLoaded(language, level)) {
            logger_->LogInformation("{method}: language={language}, level={level}. Already up-to-date. Exiting.",
                                    EnsureMethod, language, level);
            co_return;
        }
        logger_->LogTrace("{method}: language={language}, level={level}. Missed some chunks. Will start new download.",
                          EnsureMethod, language, level);
    }
    initialized_.store(true);

    // Waits for the first attempt only; retries go on in the background after this caller has its
    // answer. A cancelled job also ends this wait without an exception, and the device decides.
    Task<> update = WhenEnded(UpdateChunks(language, level));
    Task<> wait = TaskExtensions::WithCancellation(update, cancellationToken);
    co_await wait;
    // The attempt may end just as the token is cancelled; the caller then gets its cancellation
    // rather than the error for a missing level.
    cancellationToken.ThrowIfCancellationRequested();
    ThrowIfLevelMissing(language, level);
}

// An ordinary function, not a coroutine: the references need to last only until it returns, as the
// job takes its own copy of the language.
Task<> LevelBankImpl::UpdateChunks(const std::string& language, std::int32_t level) {
    logger_->LogInformation("UpdateChunks level={level}, language={language}", level, language);
    CancelCurrentDownload();
    auto download = std::make_shared<LevelBankCurrentDownload>(chunkParamsProvider_, language, level,
                                                               options_.ChunksPreloadInAdvanceCount, logger_);
    {
        std::lock_guard lock(mutex_);
        currentDownload_ = download;
    }
    Task<> firstAttempt = download->FirstAttempt();
    // Nobody awaits the job, so RunDownloadJob has to catch and log what its attempts throw.
    Forget(RunDownloadJob(shared_from_this(), language, download));
    return firstAttempt;
}

// Takes the bank as a parameter so that the coroutine frame owns it for as long as the job runs.
// Each way out disposes the job, either here or at the end of RetryLoadChunksAsync; otherwise
// callers that joined it would wait on.
Task<> LevelBankImpl::RunDownloadJob(std::shared_ptr<LevelBankImpl> self, std::string language,
                                     std::shared_ptr<LevelBankCurrentDownload> download) {
    const CancellationToken token = download->CancellationToken();
    UpdateChunkCacheResult result = UpdateChunkCacheResult::Failed;
    std::exception_ptr failure;
    try {
        Task<UpdateChunkCacheResult> attempt = self->UpdateChunksCache(language, download, token);
        result = co_await attempt.ConfigureAwait(false);
    } catch (const OperationCanceledException&) {
        // After CancelAndDispose this does nothing, as the job is already marked disposed and that
        // call releases the waiters with a cancellation.
        download->Dispose();
        co_return;
    } catch (...) {
        failure = std::current_exception();
    }
    if (failure) {
        download->Dispose();
        LoggerExtensions::LogException(*self->logger_, failure);
        co_return;
    }
    // A job that has nothing left to do is over before its waiters go on, so that they find no job running.
    if (IsFinal(result) || token.IsCancellationRequested()) {
        download->Dispose();
        co_return;
    }
    // Reached with Failed or FailedNoInternet. The caller that started the job goes on now, while
    // callers that joined it wait until the retries are over.
    download->CompleteFirstAttempt();
    Task<> retries = self->RetryLoadChunksAsync(language, download, token);
    co_await retries.ConfigureAwait(false);
}

// One pass over the job's chunks, used for the first attempt and for each retry. Download failures
// come back as a result code, which IsFinal sorts into giving up or trying again.
Task<UpdateChunkCacheResult> LevelBankImpl::UpdateChunksCache(std::string language,
                                                              std::shared_ptr<LevelBankCurrentDownload> download,
                                                              CancellationToken cancellationToken) {
    const MonotonicTime started = clock_->Monotonic();
    std::optional<UpdateChunkCacheResult> early;
    std::vector<std::int32_t> chunks;
    try {
        // A retry gets the stored list at once if an earlier pass fetched it, and a new fetch if
        // that one failed.
        Task<std::vector<std::int32_t>> ids = download->GetChunkIds();
        chunks = co_await ids.ConfigureAwait(false);
    } catch (const OperationCanceledException&) {
        early = UpdateChunkCacheResult::Cancelled;
    } catch (const FileCache::DownloadFileException& error) {
        // A missing connection may return, so it is left to the retries. Forbidden or not found
        // parameters end the job, as asking again soon would hardly change the answer.
        if (error.IsNoInternetException()) {
            logger_->LogInformation("Unable to receive chunks params. Not internet. Message: {message}",
                                    error.Message());
            early = UpdateChunkCacheResult::FailedNoInternet;
        } else if (error.IsForbidden()) {
            logger_->LogInformation("Unable to receive chunks params. Forbidden. Message: {message}", error.Message());
            early = UpdateChunkCacheResult::FailedDoNotRetry;
        } else if (error.IsNotFound()) {
            logger_->LogError(std::current_exception(), "Unable to receive chunks params. Not found.");
            early = UpdateChunkCacheResult::FailedDoNotRetry;
        } else {
            LoggerExtensions::LogException(*logger_, std::current_exception());
            early = UpdateChunkCacheResult::Failed;
        }
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
        early = UpdateChunkCacheResult::Failed;
    }

    UpdateChunkCacheResult result = UpdateChunkCacheResult::Succeed;
    if (early) {
        result = *early;
    } else {
        // Missing chunks first; the list order stays otherwise.
        std::stable_partition(chunks.begin(), chunks.end(),
                              [&](std::int32_t chunk) { return !IsChunkDownloadedOrEmbedded(language, chunk); });
        // Loaded one at a time, so the order matters: for 4, 5, 6 with only 5 missing the loop
        // takes 5, 4, 6. The chunks already present go through LoadChunk as well, which lets a
        // changed copy replace them.
        for (const std::int32_t chunk : chunks) {
            const AsyncActionPriority priority = download->GetChunkPriority(chunk);
            Task<UpdateChunkCacheResult> load = LoadChunk(language, chunk, priority, cancellationToken);
            result = co_await load.ConfigureAwait(false);
            if (result != UpdateChunkCacheResult::Succeed) {
                break;
            }
            download->MarkChunkDone(chunk);
        }
        // Cleaning waits for a complete pass, since until then an older file may be all the device
        // has for a level.
        if (result == UpdateChunkCacheResult::Succeed && options_.AutoCleanUnusedChunks) {
            std::vector<std::string> keep;
            keep.reserve(chunks.size());
            for (const std::int32_t chunk : chunks) {
                keep.push_back(LevelBankPathUtilities::GetChunkFileName(chunk));
            }
            const std::int32_t version = options_.Version;
            // True means delete. The version and language tests come before the name test, so a
            // params.json of another version or language goes too. For the current pair it stays,
            // together with the chunk files of this list: with 4, 5, 6 listed, the file of chunk 3
            // is removed.
            localFileCache_->DeleteWhen([&](const FileCache::ILocalFileEntry& entry) {
                const auto& key = entry.Key();
                if (!key.Version || *key.Version != version) {
                    return true;
                }
                if (key.Lang != language) {
                    return true;
                }
                if (key.Name == "params.json") {
                    return false;
                }
                return std::find(keep.begin(), keep.end(), key.Name) == keep.end();
            });
        }
    }
    const auto elapsed = clock_->Monotonic() - started;
    if (result != UpdateChunkCacheResult::Succeed) {
        logger_->LogWarning("Updating failed {result} in {executionTime}", ToString(result), elapsed);
    } else {
        logger_->LogInformation("Updating succeed in {executionTime}", elapsed);
    }
    co_return result;
}

Task<UpdateChunkCacheResult> LevelBankImpl::LoadChunk(std::string language, std::int32_t chunk,
                                                      AsyncActionPriority priority,
                                                      CancellationToken cancellationToken) {
    const MonotonicTime started = clock_->Monotonic();
    const FileCache::LocalFileCacheKey key = GetChunkFile(language, chunk);
    std::string url = language + "/" + LevelBankPathUtilities::GetChunkFileName(chunk);
    std::optional<std::string> embeddedTag;
    if (const auto perLanguage = options_.EmbeddedChunksHashes.find(language);
        perLanguage != options_.EmbeddedChunksHashes.end()) {
        if (const auto hash = perLanguage->second.find(chunk); hash != perLanguage->second.end()) {
            embeddedTag = hash->second;
        }
    }
    const std::string keyText = key.ToString();
    UpdateChunkCacheResult result = UpdateChunkCacheResult::Failed;
    try {
        const Http::HttpRequestPriority httpPriority = Http::HttpClientExtensions::ToHttpRequestPriority(priority);
        FileCache::LocalFileCacheExtensions::DownloadedFileCheck check = CheckChunkArchive;
        Task<FileCache::LocalFileCacheSuccessDownloadResult> download =
            FileCache::LocalFileCacheExtensions::DownloadFileAsync(
                localFileCache_, key, embeddedTag, httpClient_, std::move(url), httpPriority, check, cancellationToken);
        const auto downloaded = co_await download.ConfigureAwait(false);
        // A new copy (or none) may now stand for the chunk: its opened copy is not read again.
        chunkReader_->ForgetChunk(language, chunk);
        logger_->LogInformation(
            "Chunk {chunkFileKey} was fetched successfully with result {result}. Time elapsed = {elapsedTime}.",
            keyText, FileCache::ToString(downloaded), clock_->Monotonic() - started);
        result = UpdateChunkCacheResult::Succeed;
    } catch (const OperationCanceledException& error) {
        logger_->LogInformation("Cancelled {chunkFileKey}. Time elapsed = {elapsedTime}. Message: {message}", keyText,
                                clock_->Monotonic() - started, error.Message());
        result = UpdateChunkCacheResult::Cancelled;
    } catch (const FileCache::DownloadFileException& error) {
        const auto elapsed = clock_->Monotonic() - started;
        // Sorted the same way as for the parameters in UpdateChunksCache: no connection and
        // unknown errors allow a retry, forbidden and not found end the job.
        if (error.IsNoInternetException()) {
            logger_->LogInformation("No internet {chunkFileKey}. Time elapsed = {elapsedTime}. Message: {message}",
                                    keyText, elapsed, error.Message());
            result = UpdateChunkCacheResult::FailedNoInternet;
        } else if (error.IsForbidden()) {
            logger_->LogInformation("Forbidden. {chunkFileKey}. Time elapsed = {elapsedTime}. Message: {message}",
                                    keyText, elapsed, error.Message());
            result = UpdateChunkCacheResult::FailedDoNotRetry;
        } else if (error.IsNotFound()) {
            logger_->LogError(std::current_exception(), "Not found. {chunkFileKey}. Time elapsed = {elapsedTime}.",
                              keyText, elapsed);
            result = UpdateChunkCacheResult::FailedDoNotRetry;
        } else {
            logger_->LogError(std::current_exception(),
                              "Unable to download {chunkFileKey}. Time elapsed = "
                              "{elapsedTime}.",
                              keyText, elapsed);
            result = UpdateChunkCacheResult::Failed;
        }
    } catch (...) {
        logger_->LogError(std::current_exception(), "Unable to download {chunkFileKey}. Time elapsed = {elapsedTime}.",
                          keyText, clock_->Monotonic() - started);
        result = UpdateChunkCacheResult::Failed;
    }
    co_return result;
}

// Waits until either the timer fires or the token is cancelled. Both settle the same source with a
// Try call, so whichever comes second has no effect. Cancellation leaves as an exception, which
// ends the loop in RetryLoadChunksAsync.
Task<> LevelBankImpl::WaitRetryDelay(CancellationToken cancellationToken) {
    cancellationToken.ThrowIfCancellationRequested();
    ITimerQueue& queue = timerQueue_ ? *timerQueue_ : ITimerQueue::Current();
    TaskCompletionSource<> elapsed;
    const TimerHandle timer = queue.Schedule(RetryDelay, [elapsed] { elapsed.TrySetResult(); });
    // Captures copies, so the callback does not depend on the locals of this coroutine. The timer
    // is stopped first, as it has nothing left to do.
    std::function<void(const CancellationToken&)> onCancel = [elapsed, timer](const CancellationToken& token) {
        timer.Cancel();
        elapsed.TrySetCanceled(token);
    };
    CancellationTokenRegistration registration = cancellationToken.Register(std::move(onCancel));
    Task<> wait = elapsed.Task();
    co_await wait.ConfigureAwait(false);
}

Task<> LevelBankImpl::RetryLoadChunksAsync(std::string language, std::shared_ptr<LevelBankCurrentDownload> download,
                                           CancellationToken cancellationToken) {
    const std::shared_ptr<LevelBankImpl> self = shared_from_this();
    try {
        // The delay comes before each attempt, including the first here, because RunDownloadJob
        // has just made one. If RetryAttempts were 3, a job whose passes all end in Failed would
        // make 4 in total.
        for (std::int32_t attempt = 0; attempt < RetryAttempts; ++attempt) {
            Task<> delay = WaitRetryDelay(cancellationToken);
            co_await delay.ConfigureAwait(false);
            Task<UpdateChunkCacheResult> update = UpdateChunksCache(language, download, cancellationToken);
            const UpdateChunkCacheResult result = co_await update.ConfigureAwait(false);
            if (IsFinal(result)) {
                break;
            }
        }
    } catch (const OperationCanceledException&) {
        // The job was cancelled: nothing more to do.
    } catch (...) {
        LoggerExtensions::LogException(*logger_, std::current_exception());
    }
    // Reached after success, giving up, cancellation or an error alike. It releases the joined
    // callers; after CancelAndDispose it has no effect.
    download->Dispose();
}

void LevelBankImpl::CancelCurrentDownload() {
    std::shared_ptr<LevelBankCurrentDownload> download;
    {
        std::lock_guard lock(mutex_);
        // Detached under the lock but cancelled outside it, because cancelling may run waiting
        // code on this thread, and that code may ask for the current download and need mutex_
        // again.
        download = std::move(currentDownload_);
        currentDownload_.reset();
    }
    if (!download || !download->IsValid()) {
        return;
    }
    // Logged and not passed on: the destructor comes through here, and a new request must go ahead
    // even if a cancellation callback threw.
    try {
        download->CancelAndDispose();
    } catch (...) {
        logger_->LogError(std::current_exception(), "Exception is occurred during the cancellation of the main cts");
    }
}

} // namespace Corvella::LevelBank
