/*
 * Keeps the state of one download job: it turns a language's chunk parameters into the list of
 * chunks to load, ranks and counts those chunks, and settles the tasks on which others wait.
 * GetChunkIds decides under mutex_ whether a fetch is needed, and FetchChunkIds downloads without
 * the lock, then stores list and parameters together. Priorities and progress are read from that
 * stored state, so the list has to be fetched before GetChunkPriority is called. Whichever of
 * CancelAndDispose and Dispose comes first settles the job; the other then returns without effect.
 */
#include "puzzle/levelbank/LevelBankCurrentDownload.h"

#include "framework/core/Exceptions.h"
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"

#include <unordered_set>

namespace Corvella::LevelBank {

LevelBankCurrentDownload::LevelBankCurrentDownload(std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider,
                                                   std::string language, std::int32_t level, std::int32_t preloadCount,
                                                   std::shared_ptr<Logging::ILogger> logger)
    : chunkParamsProvider_(std::move(chunkParamsProvider)), language_(std::move(language)), level_(level),
      preloadCount_(preloadCount), logger_(std::move(logger)),
      cancellationTokenSource_(std::make_unique<CancellationTokenSource>()), token_(cancellationTokenSource_->Token()) {
    // The parameters were moved from in the initialiser list, so the checks have to look at the
    // members.
    if (!chunkParamsProvider_) {
        throw ArgumentNullException("chunkParamsProvider");
    }
    if (!logger_) {
        throw ArgumentNullException("logger");
    }
}

LevelBankCurrentDownload::~LevelBankCurrentDownload() {
    // Nobody may wait for ever on a job that is gone.
    completion_.TrySetCanceled();
    firstAttempt_.TrySetCanceled();
    if (chunksSource_) {
        chunksSource_->TrySetCanceled();
    }
}

bool LevelBankCurrentDownload::IsValid() const {
    std::lock_guard lock(mutex_);
    return !disposed_;
}

Task<std::vector<std::int32_t>> LevelBankCurrentDownload::GetChunkIds() {
    // Filled only for the caller that has to start the fetch; the others get the pending task. The
    // fetch starts after the lock is released, because FetchChunkIds takes mutex_ again and could
    // get there on this thread.
    std::optional<TaskCompletionSource<std::vector<std::int32_t>>> started;
    Corvella::Task<std::vector<std::int32_t>> pending;
    {
        std::lock_guard lock(mutex_);
        if (chunks_) {
            return Corvella::Task<std::vector<std::int32_t>>::FromResult(*chunks_);
        }
        // A fetch that failed is made again, so that a retry can succeed once the parameters can be had.
        if (!chunksSource_ || chunksSource_->Task().IsFaulted()) {
            chunksSource_.emplace();
            started = chunksSource_;
        }
        pending = chunksSource_->Task();
    }
    if (started) {
        return FetchChunkIds(*started);
    }
    return pending;
}

Task<std::vector<std::int32_t>>
LevelBankCurrentDownload::FetchChunkIds(TaskCompletionSource<std::vector<std::int32_t>> source) {
    std::shared_ptr<const Chunks::ILevelChunkParams> chunkParams;
    std::vector<std::int32_t> chunks;
    try {
        Corvella::Task<std::shared_ptr<const Chunks::ILevelChunkParams>> download =
            chunkParamsProvider_->DownloadChunkParams(language_, token_);
        chunkParams = co_await download.ConfigureAwait(false);
        Chunks::LevelChunkParamsExtensions::FillNecessaryChunks(*chunkParams, level_, preloadCount_, chunks);
    } catch (const OperationCanceledException&) {
        // The source is settled before the rethrow, so callers that share this fetch see the same
        // outcome as the one that started it.
        source.TrySetCanceled(token_);
        throw;
    } catch (...) {
        source.TrySetException(std::current_exception());
        throw;
    }
    {
        // List and parameters are stored before the source completes, because IsSameChunks reads
        // chunkParams_ as soon as its wait ends and dereferences it.
        std::lock_guard lock(mutex_);
        chunkParams_ = chunkParams;
        chunks_ = chunks;
    }
    source.TrySetResult(chunks);
    co_return chunks;
}

Task<bool> LevelBankCurrentDownload::IsSameChunks(std::int32_t level) {
    try {
        Corvella::Task<std::vector<std::int32_t>> ids = GetChunkIds();
        const std::vector<std::int32_t> chunks = co_await ids.ConfigureAwait(false);
        std::shared_ptr<const Chunks::ILevelChunkParams> chunkParams;
        {
            std::lock_guard lock(mutex_);
            chunkParams = chunkParams_;
        }
        const std::unordered_set<std::int32_t> listed(chunks.begin(), chunks.end());
        co_return Chunks::LevelChunkParamsExtensions::IsSameChunks(*chunkParams, level, preloadCount_, listed);
    } catch (...) {
        logger_->LogError(std::current_exception(), "Unable to get chunks");
    }
    co_return false;
}

// Needs a finished GetChunkIds. If the job's level lies in chunk 4 and chunk 5 follows, a list of
// 4, 5, 6 gets Foreground, Background and BackgroundLf in that order.
AsyncActionPriority LevelBankCurrentDownload::GetChunkPriority(std::int32_t chunk) const {
    std::shared_ptr<const Chunks::ILevelChunkParams> chunkParams;
    {
        std::lock_guard lock(mutex_);
        chunkParams = chunkParams_;
    }
    if (!chunkParams) {
        throw InvalidOperationException("The chunk list of the download is not known yet.");
    }
    const std::int32_t levelChunk = Chunks::LevelChunkParamsExtensions::GetChunkNumFromLevel(*chunkParams, level_);
    if (chunk == levelChunk) {
        return AsyncActionPriority::Foreground;
    }
    std::int32_t next = 0;
    if (Chunks::LevelChunkParamsExtensions::TryGetNextChunkNum(*chunkParams, levelChunk, next) && chunk == next) {
        return AsyncActionPriority::Background;
    }
    return AsyncActionPriority::BackgroundLf;
}

void LevelBankCurrentDownload::MarkChunkDone(std::int32_t chunk) {
    std::lock_guard lock(mutex_);
    // A set, so a chunk loaded again by a retry still counts once.
    doneChunks_.insert(chunk);
}

LevelBankDownloadProgress LevelBankCurrentDownload::Progress() const {
    std::lock_guard lock(mutex_);
    LevelBankDownloadProgress progress;
    if (chunks_) {
        progress.ChunksNeeded = static_cast<std::int32_t>(chunks_->size());
        // Counts the list entries found in doneChunks_: a list of 4, 5, 6 with 4 and 5 marked
        // gives 2 of 3.
        for (const std::int32_t chunk : *chunks_) {
            if (doneChunks_.count(chunk) != 0) {
                ++progress.ChunksDone;
            }
        }
    }
    return progress;
}

void LevelBankCurrentDownload::CancelAndDispose() {
    std::unique_ptr<CancellationTokenSource> source;
    {
        std::lock_guard lock(mutex_);
        if (disposed_) {
            return;
        }
        disposed_ = true;
        source = std::move(cancellationTokenSource_);
    }
    // Outside the lock: cancellation callbacks may continue the job's own steps on this thread.
    std::exception_ptr failure;
    // A callback that throws must not leave waiters hanging, so the exception is kept until both
    // tasks are settled and is rethrown after that.
    try {
        if (source) {
            source->Cancel();
        }
    } catch (...) {
        failure = std::current_exception();
    }
    source.reset();
    completion_.TrySetCanceled(token_);
    // Has no effect if the first attempt has already ended.
    firstAttempt_.TrySetCanceled(token_);
    if (failure) {
        std::rethrow_exception(failure);
    }
}

void LevelBankCurrentDownload::Dispose() {
    std::unique_ptr<CancellationTokenSource> source;
    {
        std::lock_guard lock(mutex_);
        if (disposed_) {
            return;
        }
        disposed_ = true;
        source = std::move(cancellationTokenSource_);
    }
    source.reset();
    firstAttempt_.TrySetResult();
    completion_.TrySetResult(true);
}

} // namespace Corvella::LevelBank
