#pragma once

// The event-log client over a scratch data folder, a manual clock and timer queue, a recording log, a test
// player and fixed device facts; helpers that read the batches back and gzip or gunzip bytes.

#include "analytics/eventlog/IAnalyticsAppInfo.h"
#include "analytics/eventlog/REdorizAnalytics.h"

#include "backend/http/HttpClientFactory.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/core/Clock.h"
#include "framework/core/TimerQueue.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "player/state/Player2.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Corvella::Analytics::EventLog::Testing {

using Corvella::Testing::ScratchFolder;
using Corvella::Testing::WriteBytes;

class FixedAnalyticsAppInfo final : public IAnalyticsAppInfo {
public:
    FixedAnalyticsAppInfo();
    ~FixedAnalyticsAppInfo() override;
    std::shared_ptr<const AnalyticsAppFacts> Facts() const override;
    void Set(AnalyticsAppFacts facts);
    // Device "dev-1", "Linux", "Headless", version 1.2.3 (code 120), "Android", "en", "Renderer", local network,
    // 2048/4096 MB, 1080x1920, session "s-1", a test build without advertising id.
    static AnalyticsAppFacts Sample();

private:
    mutable std::mutex mutex_;
    std::shared_ptr<const AnalyticsAppFacts> facts_;
};

class EventLogTest : public ::testing::Test {
public:
    EventLogTest();
    ~EventLogTest() override;

    // Builds the client over the folder (uploads on: against `serviceUrl`).
    REdorizAnalytics& Start(bool uploads = false, std::string serviceUrl = "http://127.0.0.1:9/");
    // Disposes and forgets the client.
    void Stop();
    // An event through the client (its filters included), then waits until the client is idle.
    void Log(const std::string& name);
    void LogMany(int count, const std::string& name = "tick");
    // Moves the manual clock and its timers, then waits until the client is idle.
    void Advance(std::chrono::seconds by);
    void Idle();

    // The ".jsonl" files of the batch folder, oldest first.
    std::vector<std::filesystem::path> Batches() const;

public:
    static std::string Read(const std::filesystem::path& file);
    // The lines of a batch (split at "\n").
    static std::vector<std::string> Lines(const std::filesystem::path& file);
    // The event names of a batch's records, in order.
    static std::vector<std::string> EventNames(const std::filesystem::path& file);

public:
    // A file whose time is `age` before the clock's now.
    void WriteAged(const std::filesystem::path& file, std::string_view bytes, std::chrono::hours age) const;
    bool Logged(std::string_view fragment) const;
    std::size_t CountLogged(std::string_view fragment) const;

    ScratchFolder folder;
    std::shared_ptr<ManualClock> clock;
    ManualTimerQueue timers;
    TimerQueueScope timerScope;
    std::shared_ptr<DictionaryKeyValueStorage> config = std::make_shared<DictionaryKeyValueStorage>();
    std::shared_ptr<FixedAnalyticsAppInfo> appInfo = std::make_shared<FixedAnalyticsAppInfo>();
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> log;
    std::shared_ptr<Tillora::Player2> player;
    std::shared_ptr<Http::HttpClientFactory> httpFactory;
    std::shared_ptr<REdorizAnalyticsOptions> options = std::make_shared<REdorizAnalyticsOptions>();
    std::shared_ptr<REdorizAnalytics> client;
};

std::string GzipBytes(std::string_view text);
std::string GunzipBytes(std::string_view bytes);
// An old ".bin" batch: one entry (a prefix text, the count, the gzip payload) per payload text.
std::string OldBatchBytes(const std::vector<std::string>& payloadTexts);

} // namespace Corvella::Analytics::EventLog::Testing
