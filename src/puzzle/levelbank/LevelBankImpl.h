#pragma once

// The level bank service over its file cache, its HTTP client and the shipped chunks. At most one download
// job runs at a time: a request for other chunks or another language cancels the running job before it
// starts its own, and a request the running job already covers waits for that whole job, retries included.
// The request that starts a job returns after its first attempt; failed attempts are retried in the
// background (10 times, 10 seconds apart, on the bank's timer queue).

#include "backend/http/HttpClient.h"
#include "framework/core/Clock.h"
#include "framework/core/IDisposable.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/ILogger.h"
#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/IFallbackChunkProvider.h"
#include "puzzle/levelbank/ILevelBank.h"
#include "puzzle/levelbank/LevelBankChunkReader.h"
#include "puzzle/levelbank/LevelBankCurrentDownload.h"
#include "puzzle/levelbank/LevelBankOptions.h"
#include "puzzle/levelbank/LocalFileCache.h"

#include <atomic>
#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>

namespace Corvella {
class IObjectSerializer;
} // namespace Corvella

namespace Corvella::LevelBank {

// The outcome of one update attempt.
enum class UpdateChunkCacheResult : std::int32_t {
    Succeed = 0,
    Cancelled = 1,
    FailedNoInternet = 2,
    Failed = 3,
    FailedDoNotRetry = 4
};

const char* ToString(UpdateChunkCacheResult result) noexcept;

// What the bank is made of besides its options; tests give a manual timer queue and clock.
struct LevelBankServices {
    std::shared_ptr<Logging::ILogger> Logger;
    // The client named after the bank's tag.
    std::shared_ptr<Http::HttpClient> HttpClient;
    std::shared_ptr<const IObjectSerializer> Serializer;
    // May be null: nothing shipped.
    std::shared_ptr<IFallbackChunkProvider> FallbackChunkProvider;
    // The waits between retries; null: ITimerQueue::Current() at the time of the wait.
    std::shared_ptr<ITimerQueue> TimerQueue;
    // Elapsed times in log lines; null: the system clock.
    std::shared_ptr<IClock> Clock;
};

class LevelBankImpl final : public ILevelBank, public IDisposable, public std::enable_shared_from_this<LevelBankImpl> {
public:
    static constexpr std::int32_t RetryAttempts = 10;
    static constexpr std::chrono::milliseconds RetryDelay{10'000};
    static constexpr std::chrono::minutes HttpTimeout{20};

    // ArgumentNullException "Tag" without a tag; ArgumentException when the root cache directory is missing.
    // Sets the client's base address to the versioned banks URL and its time-out to 20 minutes.
    LevelBankImpl(LevelBankOptions options, LevelBankServices services);
    ~LevelBankImpl() override;

    Task<> EnsureLevelIsUpToDate(std::string language, std::int32_t level,
                                 CancellationToken cancellationToken) override;
    bool HasDownloadedLevel(const std::string& language, std::int32_t level) override;
    bool IsNecessaryChunksLoaded(const std::string& language, std::int32_t level) override;
    bool ChunksDownloadInProgress() const override;
    LevelBankDownloadProgress DownloadProgress() const override;
    Task<> ReadChunk(std::string language, std::int32_t level, ChunkReadOperation<void> readOperation,
                     CancellationToken cancellationToken) override;
    // The chunk reader's opened chunks; a chunk is forgotten there when a download replaces it.
    Task<> ReadOpenedChunk(std::string language, std::int32_t level, OpenedChunkOperation readOperation,
                           CancellationToken cancellationToken) override;
    bool TryReadKeptChunk(const std::string& language, std::int32_t level,
                          const OpenedChunkOperation& readOperation) override;

    // Cancels the running job (its retries included). Idempotent.
    void Dispose() override;

    const LevelBankOptions& Options() const noexcept { return options_; }
    const std::string& VersionedBanksUrl() const noexcept { return versionedBanksUrl_; }
    // The running job, or null.
    std::shared_ptr<LevelBankCurrentDownload> CurrentDownload() const;
    // The task of the running job (a completed one without a job): ends once its retries are over.
    Task<> CurrentDownloadTask() const;

    bool IsChunkDownloadedOrEmbedded(const std::string& language, std::int32_t chunk) const;
    bool IsChunkEmbedded(const std::string& language, std::int32_t chunk) const;
    FileCache::LocalFileCacheKey GetChunkFile(const std::string& language, std::int32_t chunk) const;

private:
    // Starts a new job and returns the end of its first attempt.
    Task<> UpdateChunks(const std::string& language, std::int32_t level);
    static Task<> RunDownloadJob(std::shared_ptr<LevelBankImpl> self, std::string language,
                                 std::shared_ptr<LevelBankCurrentDownload> download);
    Task<UpdateChunkCacheResult> UpdateChunksCache(std::string language,
                                                   std::shared_ptr<LevelBankCurrentDownload> download,
                                                   CancellationToken cancellationToken);
    Task<UpdateChunkCacheResult> LoadChunk(std::string language, std::int32_t chunk, AsyncActionPriority priority,
                                           CancellationToken cancellationToken);
    Task<> RetryLoadChunksAsync(std::string language, std::shared_ptr<LevelBankCurrentDownload> download,
                                CancellationToken cancellationToken);
    Task<> WaitRetryDelay(CancellationToken cancellationToken);
    void CancelCurrentDownload();
    void ThrowIfLevelMissing(const std::string& language, std::int32_t level);
    // The language's parameters, or null (logged) for a language that has none at all.
    std::shared_ptr<const Chunks::ILevelChunkParams> TryGetCachedChunkParams(const std::string& language,
                                                                             const char* method);

    LevelBankOptions options_;
    std::string versionedBanksUrl_;
    std::shared_ptr<Logging::ILogger> logger_;
    std::shared_ptr<FileCache::LocalFileCache> localFileCache_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::shared_ptr<Chunks::IChunkParamsProvider> chunkParamsProvider_;
    std::shared_ptr<LevelBankChunkReader> chunkReader_;
    std::shared_ptr<ITimerQueue> timerQueue_;
    std::shared_ptr<IClock> clock_;
    std::atomic<bool> initialized_{false};

    mutable std::mutex mutex_;
    std::shared_ptr<LevelBankCurrentDownload> currentDownload_;
};

} // namespace Corvella::LevelBank
