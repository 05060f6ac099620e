// The event-log client's start-up worker (recovery and statistics), its write loop and its send loop.

#include "analytics/AnalyticsEventBuilder.h"
#include "analytics/eventlog/BatchFiles.h"
#include "analytics/eventlog/HttpRequestExceptions.h"
#include "analytics/eventlog/OldContentAdapter.h"
#include "analytics/eventlog/REdorizAnalytics.h"

#include "backend/http/GzipCompressedContent.h"
#include "backend/http/HttpRequestMessage.h"
#include "backend/http/HttpResponseMessage.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/common/UriExtensions.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"
#include "player/record/IPlayer.h"

#include <fstream>
#include <optional>

namespace Corvella::Analytics::EventLog {
namespace {

constexpr auto BatchExpiry = std::chrono::hours{24 * 7};

// A batch file read front to back as the body of its upload. The file is opened at once and closed when the
// content is disposed.
class BatchFileContent final : public Http::HttpContent {
public:
    explicit BatchFileContent(const std::filesystem::path& file)
        : input_(std::make_shared<std::ifstream>(file, std::ios::binary)) {
        if (!*input_) {
            throw FileNotFoundException("Could not open the batch " + file.string(), file.string());
        }
    }

    // Each stream shares the one ifstream and its read position, so the body can be read once; a
    // second stream would go on where the first stopped.
    Task<std::shared_ptr<Http::HttpContentStream>> ReadAsStreamAsync(CancellationToken) override {
        co_return std::make_shared<FileStream>(input_);
    }
    bool TryComputeLength(std::int64_t& length) const override {
        length = -1;
        return false;
    }
    void Dispose() override { input_->close(); }

protected:
    std::span<const char> Data() const override { return {}; }

private:
    class FileStream final : public Http::HttpContentStream {
    public:
        explicit FileStream(std::shared_ptr<std::ifstream> input) : input_(std::move(input)) {}
        bool CanSeek() const override { return false; }
        std::int64_t Length() const override { return -1; }
        Task<std::int32_t> ReadAsync(std::span<std::uint8_t> buffer, CancellationToken token) override {
            token.ThrowIfCancellationRequested();
            // Dispose closes the shared ifstream, so a read coming later throws instead of looking
            // like the end of the file.
            if (!input_->is_open()) {
                throw ObjectDisposedException("BatchFileContent");
            }
            input_->read(reinterpret_cast<char*>(buffer.data()), static_cast<std::streamsize>(buffer.size()));
            // Only bad() is an error. Reaching the end sets eof and fail, and gcount tells how
            // much came: a 10000-byte file read with a 4096-byte buffer gives 4096, 4096, 1808 and
            // then 0 for the end.
            if (input_->bad()) {
                throw IOException("Could not read the batch file.");
            }
            co_return static_cast<std::int32_t>(input_->gcount());
        }

    private:
        std::shared_ptr<std::ifstream> input_;
    };

    std::shared_ptr<std::ifstream> input_;
};

struct SendOutcome {
    std::int32_t Status = 0;
    std::string Body;
};

// A coroutine keeps by-value parameters in its frame, so the client, the request and the token
// live until the attempt ends, even if the caller's copies are gone. A failure reaches SendHead as
// an exception through GetResult; a status other than 200 is returned as an ordinary outcome.
Task<SendOutcome> SendBatchRequestAsync(std::shared_ptr<Http::HttpClient> client, Http::HttpRequestPtr request,
                                        CancellationToken token) {
    auto send = client->SendAsync(request, token);
    Http::HttpResponsePtr response = co_await send.ConfigureAwait(false);
    SendOutcome outcome;
    outcome.Status = static_cast<std::int32_t>(response->StatusCode());
    if (response->Content()) {
        auto read = response->Content()->ReadAsStringAsync(token);
        outcome.Body = co_await read.ConfigureAwait(false);
    }
    response->Dispose();
    co_return outcome;
}

const char* ContentTypeName(REdorizAnalytics::ContentType type) {
    return type == REdorizAnalytics::ContentType::JsonLines ? "JsonLines" : "JsonArray";
}

} // namespace

// ---- statistics ----

void AnalyticsStatisticsExtensions::LogStatistics(Logging::ILogger& logger, const AnalyticsStatistics& s) {
    // The sizes are logged only if at least one queued batch could be measured; otherwise minimum
    // and maximum would still be -1.
    if (s.BatchesQueuedTotal() != 0 && s.BatchesQueuedTotal() != s.NoSizeBatches) {
        logger.LogInformation(
            "Stats: OldBatchesRemoved={OldBatchesRemoved}, ObsoleteOldBatchesRemoved={ObsoleteOldBatchesRemoved}, "
            "BatchesQueued={BatchesQueued}, ObsoleteBatchesQueued={ObsoleteBatchesQueued}, "
            "NoSizeBatches={NoSizeBatches}, TotalBatchSizeOnDisk={TotalBatchSizeOnDisk}, "
            "MinBatchSizeOnDisk={MinBatchSizeOnDisk}, MaxBatchSizeOnDisk={MaxBatchSizeOnDisk}",
            s.OldBatchesRemoved, s.ObsoleteOldBatchesRemoved, s.BatchesQueued, s.ObsoleteBatchesQueued, s.NoSizeBatches,
            s.TotalBatchSizeOnDisk, s.MinBatchSizeOnDisk, s.MaxBatchSizeOnDisk);
    } else {
        logger.LogInformation(
            "Stats: OldBatchesRemoved={OldBatchesRemoved}, ObsoleteOldBatchesRemoved={ObsoleteOldBatchesRemoved}, "
            "BatchesQueued={BatchesQueued}, ObsoleteBatchesQueued={ObsoleteBatchesQueued}",
            s.OldBatchesRemoved, s.ObsoleteOldBatchesRemoved, s.BatchesQueued, s.ObsoleteBatchesQueued);
    }
}

void AnalyticsStatisticsExtensions::SendStatistics(IAnalyticsEventLogger& provider, const AnalyticsStatistics& s) {
    auto builder = AnalyticsExtensions::GetEventBuilder(provider, "cl_batch_stat");
    builder.AddParameter("removed", s.OldBatchesRemoved)
        .AddParameter("removed_obs", s.ObsoleteOldBatchesRemoved)
        .AddParameter("queued", s.BatchesQueued)
        .AddParameter("queued_obs", s.ObsoleteBatchesQueued);
    const bool sized = s.BatchesQueuedTotal() > 0 && s.NoSizeBatches < s.BatchesQueuedTotal();
    if (sized) {
        builder.AddParameter("size_total", s.TotalBatchSizeOnDisk);
        // With a single measured batch, minimum, maximum and total are the same number, so
        // size_total says it all. Sizes 300 and 100 give size_total 400, min_size 100 and max_size
        // 300.
        if (s.MinBatchSizeOnDisk != s.TotalBatchSizeOnDisk) {
            builder.AddParameter("min_size", s.MinBatchSizeOnDisk).AddParameter("max_size", s.MaxBatchSizeOnDisk);
        }
    }
    if (s.BatchesQueuedTotal() > 0 && s.NoSizeBatches > 0) {
        builder.AddParameter("no_size_cnt", s.NoSizeBatches);
    }
    builder.Send();
}

// ---- start-up worker ----

void REdorizAnalytics::StartupWorker() {
    bool recovered = false;
    try {
        std::filesystem::create_directories(batchFolder_);
        const AnalyticsStatistics statistics = AddSavedBatchesToQueue(oldFolder_, batchFolder_);
        recovered = true;
        // The statistics event is logged before the write loop exists; it waits in the channel
        // until the loop starts.
        LogStats(statistics);
    } catch (...) {
        Logger().LogError(std::current_exception(), "REdoriz. The start-up of the event log failed.");
    }
    if (!recovered) {
        // Dropping (and its one line) comes before the client can be seen idle.
        StopIntake("The start-up of the event log failed");
    }
    {
        // WorkerDone, the loops' end flags and the start of the write loop change under one lock,
        // so WaitUntilIdle never sees the worker done while a loop's state is still undecided.
        // Disposed is checked under the same lock: once it is set, no write loop is started.
        std::lock_guard lock(shared_->Mutex);
        shared_->WorkerDone = true;
        if (!recovered || shared_->Disposed) {
            shared_->Writer.Ended = true;
            shared_->Sender.Ended = true;
        } else {
            shared_->Sender.Ended = !uploadsEnabled_;
            writer_ = std::thread([this] { WriteLoop(); });
        }
        shared_->Changed.notify_all();
    }
    if (!recovered) {
        return;
    }
    if (uploadsEnabled_) {
        // The worker thread itself becomes the send loop, so joining worker_ in Dispose also waits
        // for a running upload to end.
        SendLoop();
    }
}

AnalyticsStatistics REdorizAnalytics::AddSavedBatchesToQueue(const std::filesystem::path& oldFolder,
                                                             const std::filesystem::path& folder) {
    // In the counters, "Obsolete" stands for the old folder: ObsoleteOldBatchesRemoved and
    // ObsoleteBatchesQueued count its files, OldBatchesRemoved and BatchesQueued those of the
    // current folder. The old folder is read first, so its batches are uploaded ahead of the
    // current ones.
    AnalyticsStatistics stats;
    // Only strictly older files are removed: one aged exactly 168 hours is still queued, one a
    // second older is deleted.
    const UtcTime cutOff = clock_->UtcNow() - BatchExpiry;
    auto measure = [&stats](const std::filesystem::path& file) {
        std::error_code error;
        const auto size = std::filesystem::file_size(file, error);
        if (error) {
            ++stats.NoSizeBatches;
            return;
        }
        const auto length = static_cast<std::int64_t>(size);
        stats.TotalBatchSizeOnDisk += length;
        // -1 means nothing measured yet, so the first size becomes both minimum and maximum, even
        // a size of 0. After 300 and then 100 they are 100 and 300.
        if (stats.MinBatchSizeOnDisk == -1 || stats.MinBatchSizeOnDisk > length) {
            stats.MinBatchSizeOnDisk = length;
        }
        if (stats.MaxBatchSizeOnDisk == -1 || stats.MaxBatchSizeOnDisk < length) {
            stats.MaxBatchSizeOnDisk = length;
        }
    };
    auto queue = [this](const std::filesystem::path& file) {
        // With uploads off the queue stays empty and the files remain on disk, though the counters
        // still include them.
        if (uploadsEnabled_) {
            std::lock_guard lock(shared_->Mutex);
            shared_->SendQueue.push_back(file);
        }
    };

    std::error_code existsError;
    if (std::filesystem::exists(oldFolder, existsError)) {
        for (const BatchFiles::Listed& file : BatchFiles::ListByTime(oldFolder, BatchFiles::OldBatchExtension)) {
            if (file.Time < cutOff) {
                ++stats.ObsoleteOldBatchesRemoved;
                std::error_code error;
                if (!std::filesystem::remove(file.Path, error) && error) {
                    Logger().LogError(std::make_exception_ptr(IOException(error.message())),
                                      "Unable to delete old analytics file.");
                }
                continue;
            }
            queue(file.Path);
            ++stats.ObsoleteBatchesQueued;
            measure(file.Path);
        }
        // Nothing in the old folder is left to send, so the whole folder goes. While an unexpired
        // batch remains it has to stay, as the queue holds paths into it.
        if (stats.ObsoleteBatchesQueued == 0) {
            std::error_code error;
            std::filesystem::remove_all(oldFolder, error);
            if (error) {
                Logger().LogError(std::make_exception_ptr(IOException(error.message())),
                                  "Unable to delete old analytics folder.");
            }
        }
    }

    for (const BatchFiles::Listed& file : BatchFiles::ListByTime(folder, BatchFiles::BatchExtension)) {
        if (file.Time < cutOff) {
            std::error_code error;
            if (std::filesystem::remove(file.Path, error)) {
                ++stats.OldBatchesRemoved;
            } else if (error) {
                Logger().LogError(std::make_exception_ptr(IOException(error.message())),
                                  "Unable to delete old analytics file.");
            }
            continue;
        }
        try {
            // Done before the batch is queued: a process that stopped in the middle of a record
            // leaves an incomplete last line. A batch without a single complete record is neither
            // queued nor counted.
            const BatchFiles::RepairResult repair = BatchFiles::CutToLastCompleteRecord(file.Path);
            if (repair.Outcome == BatchFiles::Repair::Removed) {
                Logger().LogWarning("Removed the batch {File}: it held no complete record.",
                                    file.Path.filename().string());
                continue;
            }
            if (repair.Outcome == BatchFiles::Repair::Cut) {
                Logger().LogWarning("Cut the batch {File} back to its last complete record ({Bytes} bytes kept).",
                                    file.Path.filename().string(), static_cast<std::int64_t>(repair.KeptBytes));
            }
        } catch (...) {
            Logger().LogWarning(std::current_exception(), "Could not check the end of the batch {File}.",
                                file.Path.filename().string());
        }
        queue(file.Path);
        ++stats.BatchesQueued;
        measure(file.Path);
    }
    return stats;
}

void REdorizAnalytics::LogStats(const AnalyticsStatistics& statistics) {
    // Reporting is best effort: a failure here is logged and does not count as a failed start-up.
    try {
        if (statsEventEnabled_) {
            AnalyticsStatisticsExtensions::SendStatistics(*this, statistics);
        }
        AnalyticsStatisticsExtensions::LogStatistics(Logger(), statistics);
    } catch (...) {
        Logger().LogError(std::current_exception(), "REdoriz. Could not report the batch statistics.");
    }
}

// ---- write loop ----

void REdorizAnalytics::CloseBatch(std::unique_ptr<BatchTextWriter>& writer, const std::filesystem::path& file,
                                  bool limitRelease) {
    // The file is closed before its path enters the queue, because from then on the send loop may
    // read and delete it.
    writer->Close();
    writer.reset();
    Hook("closed");
    if (!uploadsEnabled_) {
        return;
    }
    std::lock_guard lock(shared_->Mutex);
    shared_->SendQueue.push_back(file);
    // Each signal wakes the send loop for one attempt without waiting for the cooldown. A batch
    // closed for being full gives one only while the queue holds at most 2 batches: a third one
    // waiting gives none and is left to the cooldown, so a backlog is not pushed out in a burst. A
    // batch closed for an elapsed interval or a conversion event passes limitRelease as false and
    // signals whatever the length of the queue.
    if (!limitRelease || shared_->SendQueue.size() <= 2) {
        ++shared_->SendSignals;
    }
    shared_->Changed.notify_all();
}

// Waits for records, writes all that are queued, then decides whether the open batch may close
// early. The writer, the file and both counts belong to this thread alone and need no lock; the
// mutex is released while writing, so logging threads are not held up by the disk.
void REdorizAnalytics::WriteLoop() {
    std::unique_ptr<BatchTextWriter> writer;
    std::filesystem::path file;
    std::int32_t eventsInBatch = 0;
    std::int32_t conversionEventsInBatch = 0;
    try {
        for (;;) {
            std::unique_ptr<AnalyticsEntry> entry;
            {
                std::unique_lock lock(shared_->Mutex);
                if (shared_->Disposed) {
                    break;
                }
                // Ends with a record in the channel or after sendInterval_ without one; the second
                // case leaves readIsDone false below and closes a batch that has gone quiet.
                shared_->WaitFor(lock, shared_->Writer, sendInterval_, [&] { return !shared_->Channel.empty(); });
                if (shared_->Disposed) {
                    break;
                }
            }
            bool readIsDone = false;
            for (;;) {
                {
                    std::lock_guard lock(shared_->Mutex);
                    if (shared_->Disposed || shared_->Channel.empty()) {
                        break;
                    }
                    entry = std::move(shared_->Channel.front());
                    shared_->Channel.pop_front();
                }
                readIsDone = true;
                if (!writer) {
                    file = batchFolder_ / BatchFiles::NewBatchFileName(entry->u.OriginalUserId);
                    writer = std::make_unique<BatchTextWriter>(file.string());
                }
                // The line break goes before each record but the first, so 3 records have 2 breaks
                // and a full batch does not end in an empty line.
                if (eventsInBatch > 0) {
                    writer->Write('\n');
                }
                AnalyticsEntryExtensions::WriteEvent(*writer, *entry);
                ++eventsInBatch;
                if (entry->IsConversionEvent) {
                    ++conversionEventsInBatch;
                }
                // Last use of the entry: after this a logging thread may fill it for another
                // event, which is why IsConversionEvent is read above.
                pool_.Return(std::move(entry));
                if (options_->TestHook) {
                    writer->FlushHalf();
                    Hook("record");
                }
                // Flushing per record keeps what a killed process loses small: the records still
                // in the channel and the one being written.
                writer->Flush();
                // Checked inside the inner loop, so a burst is split at once: with a limit of 16,
                // 40 queued records give two closed batches and an open one with 8.
                if (eventsInBatch >= maxEventsPerBatch_) {
                    CloseBatch(writer, file, true);
                    eventsInBatch = 0;
                    conversionEventsInBatch = 0;
                }
            }
            bool waiting = false;
            {
                std::lock_guard lock(shared_->Mutex);
                if (shared_->Disposed) {
                    break;
                }
                waiting = !shared_->SendQueue.empty();
            }
            // While a closed batch still waits for upload, the open one stays open and goes on
            // filling, so slow uploads lead to fewer, fuller files. With uploads off the queue is
            // always empty and never holds the batch back.
            if (waiting || !writer) {
                continue;
            }
            // Either the interval passed without a record, or a conversion event is in the batch
            // and the channel has run dry. With 5 records, one of them a conversion event, the
            // batch closes as soon as the channel is empty; 5 ordinary ones wait for the interval.
            if ((!readIsDone && eventsInBatch > 0) || conversionEventsInBatch >= 1) {
                CloseBatch(writer, file, false);
                eventsInBatch = 0;
                conversionEventsInBatch = 0;
            }
        }
    } catch (...) {
        Logger().LogError(std::current_exception(), "REdoriz. The event log's write loop failed.");
        if (writer) {
            try {
                writer->Close();
            } catch (...) { // NOLINT(bugprone-empty-catch): the failure is already logged
            }
        }
        // Intake stops before Ended is set, so the client cannot look idle while records still sit
        // in a channel nobody reads.
        StopIntake("The event log's write loop ended on an error");
        {
            std::lock_guard lock(shared_->Mutex);
            shared_->Writer.Ended = true;
            shared_->Changed.notify_all();
        }
        return;
    }
    if (writer) {
        try {
            writer->Close();
        } catch (...) {
            Logger().LogError(std::current_exception(), "REdoriz. Could not close the open batch.");
        }
    }
    std::lock_guard lock(shared_->Mutex);
    shared_->Writer.Ended = true;
    shared_->Changed.notify_all();
}

// ---- send loop ----

std::string REdorizAnalytics::GetUrl(ContentType contentType) const {
    if (contentType != ContentType::JsonArray && contentType != ContentType::JsonLines) {
        throw ArgumentOutOfRangeException("contentType", "Unhandled content type " +
                                                             std::to_string(static_cast<std::int32_t>(contentType)));
    }
    // Relative, so the client resolves it against the base address set in the constructor.
    std::string url = "redoriz/log_jsonl/?uid=";
    url += UriExtensions::EscapeDataString(player_->UserId());
    url += "&ts=";
    // The time of the attempt, not of the events, so a repeated upload of the same file carries a
    // new value.
    url += std::to_string(DateTimeUtility::ToUnixTimestampMs(clock_->UtcNow()));
    url += "&v=";
    url += UriExtensions::EscapeDataString(appVersion_);
    url += "&p=";
    url += UriExtensions::EscapeDataString(appInfo_->Facts()->PlatformName);
    url += "&l=";
    url += UriExtensions::EscapeDataString(player_->Language());
    return url;
}

std::shared_ptr<Http::HttpContent> REdorizAnalytics::CreateContent(ContentType contentType,
                                                                   const std::filesystem::path& file,
                                                                   std::shared_ptr<Logging::ILogger> logger) {
    switch (contentType) {
    case ContentType::JsonArray:
        return std::make_shared<Http::GzipCompressedContent>(std::make_shared<OldContentAdapter>(file),
                                                             std::move(logger));
    case ContentType::JsonLines: {
        auto gzip =
            std::make_shared<Http::GzipCompressedContent>(std::make_shared<BatchFileContent>(file), std::move(logger));
        gzip->Headers().TryAddWithoutValidation("Content-Type", "application/jsonl");
        return gzip;
    }
    }
    throw ArgumentOutOfRangeException("contentType", "Unhandled content type " +
                                                         std::to_string(static_cast<std::int32_t>(contentType)));
}

void REdorizAnalytics::SendLoop() {
    try {
        for (;;) {
            {
                std::unique_lock lock(shared_->Mutex);
                if (shared_->Disposed) {
                    break;
                }
                const bool signalled =
                    shared_->WaitFor(lock, shared_->Sender, sendCooldown_, [&] { return shared_->SendSignals > 0; });
                if (shared_->Disposed) {
                    break;
                }
                // One signal pays for one attempt. A wake-up by the cooldown takes none and still
                // tries the head, which is how a failed batch gets its next try without a new one
                // being closed.
                if (signalled && shared_->SendSignals > 0) {
                    --shared_->SendSignals;
                }
            }
            if (!SendHead()) {
                break;
            }
        }
    } catch (...) {
        Logger().LogError(std::current_exception(), "REdoriz. The event log's send loop ended.");
    }
    std::lock_guard lock(shared_->Mutex);
    shared_->Sender.Ended = true;
    shared_->Changed.notify_all();
}

bool REdorizAnalytics::SendHead() {
    std::filesystem::path file;
    {
        // The head is copied, not taken: if the attempt below fails, the batch is still queued.
        std::lock_guard lock(shared_->Mutex);
        if (shared_->SendQueue.empty()) {
            return true;
        }
        file = shared_->SendQueue.front();
    }
    const ContentType type = GetFileContentType(file);
    const std::string fileName = file.filename().string();
    Logger().LogTrace("Got file {File} to send {ContentType}", fileName, ContentTypeName(type));
    // Failures of building the body or the address end the loop (the caller logs them).
    std::shared_ptr<Http::HttpContent> content = CreateContent(type, file, LoggerPtr());
    // Closes the batch file on every way out, the exceptions and the early return included.
    struct DisposeContent {
        Http::HttpContent& Content;
        ~DisposeContent() { Content.Dispose(); }
    } disposeContent{*content};
    auto request =
        std::make_shared<Http::HttpRequestMessage>("POST", std::optional<Http::Uri>(Http::Uri(GetUrl(type))));
    request->SetContent(content);
    const CancellationToken token = disposeCts_.Token();
    try {
        const Task<SendOutcome> attempt = SendBatchRequestAsync(httpClient_, request, token);
        // Blocks this thread until the attempt is over, so at most one upload runs at a time.
        const SendOutcome outcome = GetResult(attempt, std::chrono::hours{24});
        if (outcome.Status == 200) {
            Logger().LogInformation("Logs request for {ContentType} file {File} is successfully sent.",
                                    ContentTypeName(type), fileName);
            Hook("accepted");
            try {
                // Closed here and not left to the guard, because some platforms refuse to delete
                // an open file. The file goes before the queue entry: if remove throws, the entry
                // stays and the batch is sent again at a later wake-up.
                content->Dispose();
                std::filesystem::remove(file);
                std::lock_guard lock(shared_->Mutex);
                if (!shared_->SendQueue.empty() && shared_->SendQueue.front() == file) {
                    shared_->SendQueue.pop_front();
                }
            } catch (...) {
                Logger().LogError(std::current_exception(),
                                  "Unexpected exception during sending request. Waiting for next attempt.");
            }
        } else {
            Logger().LogWarning("Logs request for file {File} is sent. Response code: {Status}, {Body}", fileName,
                                outcome.Status, outcome.Body);
        }
    } catch (const OperationCanceledException& cancellation) {
        // Cancelled by Dispose: the loop ends and the batch stays on disk. A cancellation from
        // elsewhere counts as a failed attempt, and the loop goes on.
        if (token.IsCancellationRequested()) {
            return false;
        }
        Logger().LogInformation("Unexpected oce during sending request. Waiting for next attempt. Message: {Message}",
                                cancellation.Message());
    } catch (const Http::HttpRequestException& failure) {
        if (HttpRequestExceptions::IsWeakInternetConnectionException(failure)) {
            Logger().LogInformation(
                "Connection errors during sending logs. Waiting for next attempt. Message: {Message}",
                failure.Message());
        } else {
            Logger().LogError(std::current_exception(),
                              "Unexpected http exception during sending request. Waiting for next attempt.");
        }
    } catch (const ObjectDisposedException& disposed) {
        Logger().LogWarning(std::current_exception(),
                            "Service point has been disposed. Waiting for next attempt. Message: {Message}",
                            disposed.Message());
    } catch (...) {
        Logger().LogError(std::current_exception(),
                          "Unexpected exception during sending request. Waiting for next attempt.");
    }
    return true;
}

} // namespace Corvella::Analytics::EventLog
