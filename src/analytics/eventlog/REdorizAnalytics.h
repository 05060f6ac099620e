#pragma once

// The event log of the maker's backend: every accepted event becomes a record (AnalyticsEntry) that goes
// through an unbounded channel to one write loop, which appends it to the open batch file under
// <ContentDirectory>/AnalyticsV2 and flushes it. A batch closes when it holds "cl_max_events_per_batch"
// records (16), or, while no closed batch waits for upload, when a conversion event was written into it and
// the channel ran dry, or when "analytics_send_interval" (60 s) passed without a record. Closed batches queue
// for the send loop, which uploads the head one attempt per wake-up (a queued batch or
// "analytics_send_cooldown", 10 s) as gzip-compressed JSON lines and deletes it only when the service answers
// 200; every other outcome keeps it at the head.
//
// The constructor returns at once. A start-up worker (its own thread) makes the batch folder, repairs and queues
// the batches of earlier runs (both folders; older than seven days: deleted), logs the "Stats:" line and sends
// "cl_batch_stat" through the client itself, then starts the write loop (a thread of its own) and runs the send
// loop. Waits use ITimerQueue::Current(), so tests drive them with a ManualTimerQueue.
//
// Once the write loop has ended on an error, or the start-up worker failed, records are dropped (one Error line)
// instead of piling up in the channel. Dispose cancels both loops, closes the open batch (not queued: the next
// start picks it up) and waits for the loops to end; a request on its way is cancelled and its batch stays.
//
// A batch answered 200 whose file could not be deleted before the process ended is sent again after the next
// start: the one duplicate the service may see.

#include "analytics/AnalyticsProvider.h"
#include "analytics/eventlog/AnalyticsEntry.h"
#include "analytics/eventlog/IAnalyticsAppInfo.h"
#include "analytics/eventlog/REdorizAnalyticsOptions.h"
#include "analytics/eventlog/REdorizAnalyticsShared.h"

#include "backend/http/HttpClient.h"
#include "backend/http/HttpContent.h"
#include "framework/app/IReadOnlyKeyValueStorage.h"
#include "framework/core/CancellationToken.h"
#include "framework/core/ObjectPool.h"
#include "framework/logging/ILoggerFactory.h"
#include "player/skus/SkuItem.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Corvella {
class IHttpClientFactory;
}

namespace Corvella::Tillora {
class IPlayer;
class SkuCatalog;
} // namespace Corvella::Tillora

namespace Corvella::Analytics::EventLog {

// The result of the start-up recovery.
struct AnalyticsStatistics {
    std::int32_t OldBatchesRemoved = 0;
    std::int32_t ObsoleteOldBatchesRemoved = 0;
    std::int32_t BatchesQueued = 0;
    std::int32_t ObsoleteBatchesQueued = 0;
    std::int32_t NoSizeBatches = 0;
    std::int64_t TotalBatchSizeOnDisk = 0;
    std::int64_t MinBatchSizeOnDisk = -1;
    std::int64_t MaxBatchSizeOnDisk = -1;

    std::int32_t BatchesQueuedTotal() const noexcept { return BatchesQueued + ObsoleteBatchesQueued; }
};

struct AnalyticsStatisticsExtensions {
    // The "Stats:" line at Information: the long form (with the sizes) when some queued batch has a size.
    static void LogStatistics(Logging::ILogger& logger, const AnalyticsStatistics& statistics);
    // "cl_batch_stat" through the provider: "removed", "removed_obs", "queued", "queued_obs", and the size
    // parameters when they say something.
    static void SendStatistics(IAnalyticsEventLogger& provider, const AnalyticsStatistics& statistics);
};

class REdorizAnalytics final : public AnalyticsProvider {
public:
    static constexpr const char* LoggerCategory = "Redoriz";
    static constexpr const char* HttpClientName = "Redoriz";

    enum class ContentType : std::int32_t { JsonArray = 0, JsonLines = 1 };

    // ArgumentNullException "player", "appInfo", "configuration", "httpClientFactory", "options",
    // "ContentDirectory" or "ServiceUrl"; ArgumentException "ServiceUrl" for an address that is not absolute
    // while uploads are on.
    // The HTTP client factory must be the HTTP layer's (Http::IHttpClientFactory).
    REdorizAnalytics(std::shared_ptr<Tillora::IPlayer> player, std::shared_ptr<const IAnalyticsAppInfo> appInfo,
                     std::shared_ptr<const IReadOnlyKeyValueStorage> configuration,
                     std::shared_ptr<Logging::ILoggerFactory> loggerFactory,
                     std::shared_ptr<IHttpClientFactory> httpClientFactory,
                     std::shared_ptr<const REdorizAnalyticsOptions> options);
    ~REdorizAnalytics() override;

    using AnalyticsProvider::Dispose;

    // The client's own store of a user property (reserved names ignored in any letter case; names stored
    // without regard to letter case).
    void SetUserProperty(const std::string& name, const std::string& value, bool isString);
    using IAnalyticsProvider::SetUserProperty;

    static ContentType GetFileContentType(const std::filesystem::path& file);
    // "redoriz/log_jsonl/?uid=..&ts=..&v=..&p=..&l=..", the values percent-encoded. ArgumentOutOfRangeException
    // "contentType" for another value.
    std::string GetUrl(ContentType contentType) const;
    // The body of one upload: gzip over the file's text (JsonLines, the file opened at once) or over the old
    // batch's converted lines (JsonArray).
    static std::shared_ptr<Http::HttpContent> CreateContent(ContentType contentType, const std::filesystem::path& file,
                                                            std::shared_ptr<Logging::ILogger> logger);

    // Block "i": one member per item the catalog knows, named as the catalog names it; a timer's value is "1"
    // while its expiry (whole seconds from 0001-01-01) is later than `now`'s second, else "0"; any other SKU's
    // is its amount.
    static void FillInventory(AnalyticsEntryParams& out, const std::vector<Tillora::SkuItem>& items,
                              const Tillora::SkuCatalog& catalog, UtcTime now);

    // The settings read at construction.
    std::int32_t MaxEventsPerBatch() const noexcept { return maxEventsPerBatch_; }
    std::chrono::seconds SendCooldown() const noexcept { return sendCooldown_; }
    std::chrono::seconds SendInterval() const noexcept { return sendInterval_; }
    bool StatsEventEnabled() const noexcept { return statsEventEnabled_; }
    const std::filesystem::path& BatchFolder() const noexcept { return batchFolder_; }
    // The batches queued for upload, head first.
    std::deque<std::filesystem::path> QueuedBatches() const;
    // Until the start-up worker has finished (or failed), the write loop waits with an empty channel and the
    // send loop (when it runs) waits for its next wake-up; false when `timeout` passed first. For tests and
    // measurements that move a manual clock.
    bool WaitUntilIdle(std::chrono::milliseconds timeout = std::chrono::seconds{10}) const;

protected:
    void Dispose(bool disposing) override;
    void OnLogEvent(const AnalyticsEvent& eventData, bool conversionEvent) override;
    void OnResetUserProperty(const std::string& propName) override;
    void OnSetUserProperty(const AnalyticsEventParameter& property) override;

private:
    struct CaseInsensitiveLess {
        bool operator()(const std::string& a, const std::string& b) const noexcept;
    };
    using Shared = REdorizAnalyticsSharedState;

    void FillEntry(AnalyticsEntry& entry, const AnalyticsEvent& eventData, bool conversionEvent);
    void AssignStaticData(AnalyticsEntry& entry, const AnalyticsAppFacts& facts);
    void AssignPlayerData(AnalyticsEntry& entry, const AnalyticsAppFacts& facts);
    void AssignInventory(AnalyticsEntry& entry);

    void StartupWorker();
    AnalyticsStatistics AddSavedBatchesToQueue(const std::filesystem::path& oldFolder,
                                               const std::filesystem::path& folder);
    void LogStats(const AnalyticsStatistics& statistics);
    void WriteLoop();
    void SendLoop();
    // One attempt at the head; false when the loop must end.
    bool SendHead();
    void CloseBatch(std::unique_ptr<BatchTextWriter>& writer, const std::filesystem::path& file, bool queue);
    void StopIntake(const char* reason);
    void Hook(std::string_view point) const;

    std::shared_ptr<Shared> shared_;
    ObjectPool<AnalyticsEntry> pool_;
    std::shared_ptr<Tillora::IPlayer> player_;
    std::shared_ptr<const IAnalyticsAppInfo> appInfo_;
    std::shared_ptr<const REdorizAnalyticsOptions> options_;
    std::shared_ptr<const IClock> clock_;
    std::shared_ptr<Http::HttpClient> httpClient_;
    std::string appVersion_;
    std::int32_t maxEventsPerBatch_ = 16;
    std::int64_t installTime_ = 0;
    std::chrono::seconds sendCooldown_{10};
    std::chrono::seconds sendInterval_{60};
    bool statsEventEnabled_ = true;
    bool uploadsEnabled_ = true;
    std::filesystem::path oldFolder_;
    std::filesystem::path batchFolder_;
    CancellationTokenSource disposeCts_;

    // User properties, copied whole into each record under the lock.
    std::mutex propertiesMutex_;
    std::map<std::string, AnalyticsEntryParam, CaseInsensitiveLess> userProperties_;

    // The screen resolution whose text is cached (intake thread state, under the properties lock).
    AnalyticsScreenResolution screenResolution_{};
    std::string screenResolutionStr_;

    std::thread worker_;
    std::thread writer_;
};

} // namespace Corvella::Analytics::EventLog
