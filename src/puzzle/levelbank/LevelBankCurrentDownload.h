#pragma once

// One download job of a level bank: the chunks that one (language, level) needs, fetched with the job's own
// cancellation. The job's chunk list is made once, from the language's parameters as the job downloads
// them. The job ends in one of two ways, once only: disposed (its work is over, waiters are released with
// success) or cancelled (a newer request made it useless, waiters are released with a cancellation).
// Thread-safe: the bank's calls come from the main thread, the job's own steps from worker threads.

#include "framework/app/IAsyncAction.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/Task.h"
#include "framework/logging/ILogger.h"
#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/ILevelChunkParams.h"
#include "puzzle/levelbank/LevelBankDownloadProgress.h"

#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Corvella::LevelBank {

class LevelBankCurrentDownload {
public:
    LevelBankCurrentDownload(std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider, std::string language,
                             std::int32_t level, std::int32_t preloadCount, std::shared_ptr<Logging::ILogger> logger);
    ~LevelBankCurrentDownload();
    LevelBankCurrentDownload(const LevelBankCurrentDownload&) = delete;
    LevelBankCurrentDownload& operator=(const LevelBankCurrentDownload&) = delete;

    // The chunks the job needs: the level's chunk and the preload chunks after it. The first call fetches
    // the parameters; later calls share that fetch and its outcome, except a failure: the call after a
    // failed fetch fetches again.
    Corvella::Task<std::vector<std::int32_t>> GetChunkIds();
    // Whether the level's chunk and its preload chunks are all in the job's list; false when the list could
    // not be made (logged).
    Corvella::Task<bool> IsSameChunks(std::int32_t level);
    // Foreground for the job level's chunk, Background for the chunk after it, BackgroundLf for the others.
    AsyncActionPriority GetChunkPriority(std::int32_t chunk) const;
    bool IsSameLanguage(const std::string& language) const { return language == language_; }

    const std::string& Language() const noexcept { return language_; }
    std::int32_t Level() const noexcept { return level_; }
    Corvella::CancellationToken CancellationToken() const noexcept { return token_; }
    // Completes with true on disposal, cancelled on cancellation.
    Corvella::Task<bool> Task() const { return completion_.Task(); }
    // Completes when the job's first update attempt has ended (or the job ended before it).
    Corvella::Task<> FirstAttempt() const { return firstAttempt_.Task(); }
    bool IsValid() const;

    void CompleteFirstAttempt() const { firstAttempt_.TrySetResult(); }
    // A chunk of the list is current on the device.
    void MarkChunkDone(std::int32_t chunk);
    LevelBankDownloadProgress Progress() const;

    // Once only: marks the job disposed, cancels its token and releases waiters with a cancellation.
    void CancelAndDispose();
    // Once only: marks the job disposed and releases waiters with success; the token is not cancelled.
    void Dispose();

private:
    Corvella::Task<std::vector<std::int32_t>> FetchChunkIds(TaskCompletionSource<std::vector<std::int32_t>> source);

    std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider_;
    std::string language_;
    std::int32_t level_;
    std::int32_t preloadCount_;
    std::shared_ptr<Logging::ILogger> logger_;

    mutable std::mutex mutex_;
    bool disposed_ = false;
    std::unique_ptr<CancellationTokenSource> cancellationTokenSource_;
    Corvella::CancellationToken token_;
    std::shared_ptr<const Chunks::ILevelChunkParams> chunkParams_;
    std::optional<TaskCompletionSource<std::vector<std::int32_t>>> chunksSource_;
    std::optional<std::vector<std::int32_t>> chunks_;
    std::set<std::int32_t> doneChunks_;
    TaskCompletionSource<bool> completion_;
    TaskCompletionSource<> firstAttempt_;
};

} // namespace Corvella::LevelBank
