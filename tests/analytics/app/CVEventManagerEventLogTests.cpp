// The event manager's own event log: the client it builds over the data folder, with uploads off unless an
// address is given.

#include "analytics/app/AnalyticsAppTestSupport.h"
#include "analytics/app/CVEventManager.h"

#include "player/state/PlayerTestSupport.h"

#include "analytics/eventlog/REdorizAnalytics.h"
#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/LoopbackServer.h"
#include "backend/settings/DictionaryKeyValueStorage.h"
#include "framework/app/StrongReferenceMessenger.h"
#include "framework/logging/RecordingLoggerTarget.h"
#include "platform/attribution/AttributionSdk.h"
#include "support/ScratchFolder.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <fstream>
#include <thread>

namespace Corvella::Tillora::Testing {
namespace {

using Infrastructure::CVEventManager;

// Hands out one default-built set of facts for its whole life, so each call returns the same
// shared object.
class ManagerAppFacts final : public Analytics::EventLog::IAnalyticsAppInfo {
public:
    std::shared_ptr<const Analytics::EventLog::AnalyticsAppFacts> Facts() const override { return facts_; }

private:
    std::shared_ptr<const Analytics::EventLog::AnalyticsAppFacts> facts_ =
        std::make_shared<const Analytics::EventLog::AnalyticsAppFacts>();
};

// Sets the manager over a scratch folder with real files and an HTTP client factory, so the
// batches can be looked at on disk. Members are destroyed in reverse order of declaration, which
// keeps the folder until the others are gone.
class CVEventManagerEventLogTest : public ::testing::Test {
protected:
    CVEventManagerEventLogTest() {
        std::tie(loggers, logs) = Logging::RecordingLoggerTarget::CreateFactory();
        player = MakeAnalyticsPlayer(clock);
        httpFactory = Http::EngineWebRequestUtility::CreateHttpClientFactory(loggers);
        configuration->SetValue("cl_stats_event", "false");
    }
    ~CVEventManagerEventLogTest() override { httpFactory->Dispose(); }

    // No event log is given in the options, which makes the manager build its own under folder;
    // the address decides whether that client uploads. The SDK is passed as a plain pointer to a
    // fixture member, so a manager must not outlive the fixture.
    std::shared_ptr<CVEventManager> Make(std::optional<std::string> url) {
        CVEventManager::Options options;
        options.AnalyticsAppInfo = std::make_shared<ManagerAppFacts>();
        options.EventLogDirectory = folder.Path();
        options.EventLogUrl = std::move(url);
        options.Messenger = std::make_shared<StrongReferenceMessenger>();
        options.AttributionSdk = &sdk;
        return std::make_shared<CVEventManager>(
            player, std::make_shared<FakeAppInfo>(), std::make_shared<FakeAnalyticsInfo>(), configuration,
            std::make_shared<JournalDestination>("cloud", journal), loggers, httpFactory, std::move(options));
    }

    // The subfolder may not exist yet, and its absence counts as no batches. Directory order is
    // unspecified, so front() tells something definite just when the count is known to be 1.
    std::vector<std::filesystem::path> Batches() const {
        std::vector<std::filesystem::path> files;
        const auto batches = folder.Path() / "AnalyticsV2";
        if (std::filesystem::exists(batches)) {
            for (const auto& entry : std::filesystem::directory_iterator(batches)) {
                files.push_back(entry.path());
            }
        }
        return files;
    }

    Corvella::Testing::ScratchFolder folder;
    std::shared_ptr<ManualClock> clock = std::make_shared<ManualClock>(TestNow());
    std::shared_ptr<Logging::ILoggerFactory> loggers;
    std::shared_ptr<Logging::RecordingLoggerTarget> logs;
    std::shared_ptr<Player2> player;
    std::shared_ptr<Http::HttpClientFactory> httpFactory;
    std::shared_ptr<DictionaryKeyValueStorage> configuration = std::make_shared<DictionaryKeyValueStorage>();
    Journal journal = std::make_shared<std::vector<std::string>>();
    Attribution::AttributionSdk sdk;
};

TEST_F(CVEventManagerEventLogTest, WithoutAnAddressTheManagersEventLogWritesBatchesThatStayOnDisk) {
    auto manager = Make(std::nullopt);
    manager->LogEvent("level_started", {});
    // The batch need not be on disk when LogEvent returns, so the test polls every 5 ms for at
    // most 10 seconds; if none appears, the count check below fails.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (Batches().empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    manager->Dispose();
    // The folder is read after the disposal, so the check also shows that disposing leaves the one
    // batch in place.
    const auto batches = Batches();
    ASSERT_EQ(batches.size(), 1u);
    std::ifstream input(batches.front());
    const std::string text{std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>()};
    EXPECT_NE(text.find(R"("e":"level_started")"), std::string::npos) << text;
    // One event makes one JSON object with no line break, not even at the end.
    EXPECT_EQ(text.find('\n'), std::string::npos);
}

TEST_F(CVEventManagerEventLogTest, WithAnAddressAConversionEventsBatchArrivesAndItsFileGoes) {
    Corvella::Testing::LoopbackServer server;
    std::mutex mutex;
    std::condition_variable arrived;
    std::vector<std::string> bodies;
    // The handler runs on the server's side, not on the test's thread, so bodies is touched under
    // the mutex, and the condition variable wakes the test waiting below.
    server.Routes().Post("/redoriz/log_jsonl/", [&](const httplib::Request& request, httplib::Response& response) {
        std::lock_guard lock(mutex);
        bodies.push_back(request.body);
        arrived.notify_all();
        response.status = 200;
    });
    server.Start();
    auto manager = Make(server.Url("/"));
    manager->LogEvent("level_started", {});
    {
        std::unique_lock lock(mutex);
        // The predicate also covers a request that arrived before the wait began, so no
        // notification can be missed.
        ASSERT_TRUE(arrived.wait_for(lock, std::chrono::seconds{10}, [&] { return !bodies.empty(); }));
        EXPECT_NE(bodies.front().find(R"("e":"level_started")"), std::string::npos);
    }
    // The handler notifies before its 200 has gone back to the client, so the file may still be
    // there at this point; hence a second wait.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    while (!Batches().empty() && std::chrono::steady_clock::now() < end) {
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    EXPECT_TRUE(Batches().empty());
    manager->Dispose();
    server.Stop();
}

} // namespace
} // namespace Corvella::Tillora::Testing
