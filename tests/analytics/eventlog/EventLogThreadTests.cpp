// The event log's shared state across threads (run under ThreadSanitizer in the tsan tree): events and user
// properties from two threads while the start-up worker logs the statistics event and the device facts are
// published again; and the application's device facts read from the engine.

#include "analytics/eventlog/AnalyticsAppInfo.h"
#include "analytics/eventlog/EventLogTestSupport.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "framework/common/HashUtility.h"
#include "framework/core/Random.h"
#include "platform/engine/EngineRuntime.h"
#include "platform/engine/SystemInfo.h"
#include "player/state/PlayerTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <thread>

namespace Corvella::Analytics::EventLog::Testing {
namespace {

TEST(EventLogThreadTest, EventsAndPropertiesFromTwoThreadsDuringTheStartUpGiveWholeRecords) {
    ScratchFolder folder;
    // These records have no "u" member, which is how the count at the end tells them from the
    // records of this run.
    for (int i = 0; i < 40; ++i) {
        WriteBytes(folder / ("AnalyticsV2/b" + std::to_string(i) + "__x.jsonl"), R"({"e":"old"})");
    }
    auto [loggers, log] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning);
    auto player = Tillora::Testing::MakeTestPlayer(SystemClock::Shared());
    // The settings stay empty, so the statistics event is not switched off as it is in
    // EventLogTest; it is the extra record expected below.
    auto config = std::make_shared<DictionaryKeyValueStorage>();
    auto options = std::make_shared<REdorizAnalyticsOptions>();
    options->ContentDirectory = folder.Path();
    options->ServiceUrl = "http://127.0.0.1:9/";
    // With uploads off the batches stay in the folder, where the test reads them back.
    options->UploadsEnabled = false;
    auto appInfo = std::make_shared<FixedAnalyticsAppInfo>();
    // Every device model the records may carry is one letter repeated, the first one too.
    auto first = FixedAnalyticsAppInfo::Sample();
    first.DeviceModel = std::string(20, 'Z');
    // Published before the client exists, because its start-up may read the facts at once. The
    // sample's own model, "Headless", would fail the one-letter check.
    appInfo->Set(first);
    auto httpFactory = Http::EngineWebRequestUtility::CreateHttpClientFactory(loggers);
    auto client = std::make_shared<REdorizAnalytics>(player, appInfo, config, loggers, httpFactory, options);

    // Both threads spin on this flag, so that their loops start together and overlap with the
    // publishing loop below.
    std::atomic<bool> go{false};
    std::thread events([&] {
        while (!go) {
        }
        for (std::int64_t n = 0; n < 300; ++n) {
            client->LogEvent("tick", {{"n", n}});
        }
    });
    std::thread properties([&] {
        while (!go) {
        }
        for (int n = 0; n < 300; ++n) {
            // Every value is one letter repeated: a value copied while it was overwritten would mix two.
            client->SetUserProperty("task", std::string(40 + n % 7, static_cast<char>('a' + n % 26)));
            // In round 10 the property is set to 43 times 'k' and then cleared at once. A record
            // may therefore have no "task", and the check below looks for the member first.
            if (n % 10 == 0) {
                client->SetUserProperty("task", std::optional<std::string>());
            }
        }
    });
    go = true;
    // The main thread is the third party to the race: it replaces the snapshot while events are
    // being recorded. Round 31 publishes 21 times 'F'.
    for (int n = 0; n < 100; ++n) {
        auto facts = FixedAnalyticsAppInfo::Sample();
        facts.DeviceModel = std::string(20 + n % 5, static_cast<char>('A' + n % 26));
        appInfo->Set(facts);
    }
    // Join first, so that no new event can follow the wait for idle, and dispose before reading,
    // so that the client no longer writes to the files. A failed ASSERT after the joins also
    // leaves no running thread behind.
    events.join();
    properties.join();
    ASSERT_TRUE(client->WaitUntilIdle());
    client->Dispose();
    httpFactory->Dispose();

    int records = 0;
    bool statistics = false;
    for (const auto& entry : std::filesystem::directory_iterator(folder / "AnalyticsV2")) {
        for (const std::string& line : EventLogTest::Lines(entry.path())) {
            const auto record = nlohmann::json::parse(line);
            if (!record.contains("u")) {
                continue; // a batch of the earlier run
            }
            ++records;
            statistics = statistics || record["e"] == "cl_batch_stat";
            for (const char* member : {"task"}) {
                if (record["u"].contains(member)) {
                    const std::string value = record["u"][member];
                    // A value mixed from two writes, such as "aab", has a letter unlike its first
                    // one and fails here.
                    EXPECT_EQ(value.find_first_not_of(value.front()), std::string::npos) << value;
                }
            }
            const std::string model = record["s"]["DeviceModel"];
            EXPECT_EQ(model.find_first_not_of(model.front()), std::string::npos) << model;
        }
    }
    // 300 ticks and one statistics event; setting or clearing a property adds no record. The flag
    // below confirms what the extra record is.
    EXPECT_EQ(records, 301);
    EXPECT_TRUE(statistics);
}

class FixedBuildInfo final : public IApplicationBuildInfo {
public:
    std::int32_t Major() const override { return 1; }
    std::int32_t Minor() const override { return 40; }
    std::int32_t Patch() const override { return 2; }
    // Returns a reference, so the text has to live in a member and not in a temporary.
    const std::string& Platform() const override { return platform_; }
    std::int32_t VersionCode() const override { return 14027; }
    bool IsRelease() const override { return true; }

private:
    std::string platform_ = "Android";
};

TEST(AnalyticsAppInfoTest, TheFactsComeFromTheBuildAndTheEngineAndARefreshPublishesANewSnapshot) {
    ScratchFolder folder;
    Engine::EngineRuntimeOptions engineOptions;
    engineOptions.clock = std::make_shared<ManualClock>();
    engineOptions.random = std::make_shared<SeededRandom>(7);
    engineOptions.persistentDataPath = folder / "data";
    engineOptions.temporaryCachePath = folder / "cache";
    engineOptions.streamingAssetsPath = folder / "shipped";
    engineOptions.deviceModel = "Pixel 8";
    // SystemInfo is used through static calls, so the facts set below are shared by the process
    // and not owned by this test.
    Engine::EngineRuntime runtime(engineOptions);
    Engine::SystemInfo::SetSupportedResolutions({{1080, 2400}, {720, 1600}});

    // The build info is a temporary that ends with this statement, so whatever Facts and Update
    // need later must have been taken from it by then.
    AnalyticsAppInfo info(FixedBuildInfo(), "s-9");
    const auto first = info.Facts();
    EXPECT_EQ(first->SessionId, "s-9");
    EXPECT_EQ(first->PlatformName, "Android");
    // The build reports 14027; the facts carry it without its last digit.
    EXPECT_EQ(first->VersionCode, 1402);
    EXPECT_EQ(first->Version.ToString(), "1.40.2");
    EXPECT_TRUE(first->IsRelease);
    EXPECT_TRUE(first->IsAdvertisingTrackingEnabled);
    EXPECT_EQ(first->DeviceModel, "Pixel 8");
    EXPECT_EQ(first->SystemLanguageIsoCode, "en");
    EXPECT_EQ(first->GraphicDeviceName, "Headless Renderer");
    EXPECT_EQ(first->InternetReachability, 2);
    // The expected entry is both the first and the largest of the list, so this does not tell
    // which of the two decides.
    EXPECT_EQ(first->ScreenResolution, (AnalyticsScreenResolution{1080, 2400}));
    EXPECT_FALSE(first->IdfaMasked.has_value());
    EXPECT_FALSE(first->Idfv.has_value());

    info.SetIdfa("advertising-id");
    Engine::SystemInfo::SetInternetReachability(Engine::NetworkReachability::ReachableViaCarrierDataNetwork);
    Engine::SystemInfo::SetSupportedResolutions({});
    // The three changes above are made before this call, and the new snapshot shows them together,
    // while the one in first stays as it was.
    info.Update();
    const auto second = info.Facts();
    // The facts carry the MD5 hash and not the id itself. The expected value comes from the same
    // utility, so the hash function is not tested here.
    EXPECT_EQ(second->IdfaMasked, HashUtility::GetMd5Hash(std::string("advertising-id")));
    EXPECT_EQ(second->InternetReachability, 1);
    // An empty list leaves the resolution as it was.
    EXPECT_EQ(second->ScreenResolution, (AnalyticsScreenResolution{1080, 2400}));
    // A snapshot already taken keeps the facts of its moment.
    EXPECT_EQ(first->InternetReachability, 2);
    EXPECT_FALSE(first->IdfaMasked.has_value());
    // The carrier network and the empty resolution list would otherwise reach later tests in this
    // process. The checks above are EXPECTs, so a failed one does not skip this reset.
    Engine::SystemInfo::ResetDeviceFacts();
}

} // namespace
} // namespace Corvella::Analytics::EventLog::Testing
