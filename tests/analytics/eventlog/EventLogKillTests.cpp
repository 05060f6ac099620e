// A process killed at any moment while it logs and uploads: every event whose record was complete on disk
// reaches the service, and none twice, except the events of a batch the service accepted just before the kill
// and whose file was not yet deleted (that batch is sent once more, whole, after the restart).
//
// The parent runs the service and starts the child (this executable again, running only the child test), kills
// it at moments of a fixed seed or lets the child kill itself at its hooks (half of a record written, a batch
// closed, a batch accepted before its deletion), reads the complete records left on disk after each kill, and
// finally lets a child drain the queue.

#include "analytics/eventlog/BatchFiles.h"
#include "analytics/eventlog/EventLogTestSupport.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/LoopbackServer.h"
#include "player/state/PlayerTestSupport.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <csignal>
#include <cstdlib>
#include <map>
#include <random>
#include <set>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace Corvella::Analytics::EventLog::Testing {
namespace {

using namespace std::chrono_literals;

constexpr const char* ChildVariable = "TILLORA_EVENT_LOG_CHILD";

// "<folder>|<url>|<mode>|<seed>|<hook>": mode "log" logs until killed (and kills itself at the hook, when one is
// named, on a hit of one in four), "drain" sends what is queued and ends.
struct ChildOrder {
    std::string Folder;
    std::string Url;
    std::string Mode;
    unsigned Seed = 0;
    std::string Hook;
};

std::optional<ChildOrder> ReadOrder() {
    const char* text = std::getenv(ChildVariable);
    if (text == nullptr) {
        return std::nullopt;
    }
    ChildOrder order;
    std::string rest = text;
    auto take = [&rest] {
        const auto bar = rest.find('|');
        std::string part = rest.substr(0, bar);
        rest = bar == std::string::npos ? std::string() : rest.substr(bar + 1);
        return part;
    };
    order.Folder = take();
    order.Url = take();
    order.Mode = take();
    order.Seed = static_cast<unsigned>(std::stoul(take()));
    order.Hook = take();
    return order;
}

TEST(EventLogKillChild, LogsAndUploadsUntilKilled) {
    const auto order = ReadOrder();
    if (!order) {
        GTEST_SKIP() << "run by EventLogKillTest only";
    }
    auto [loggers, log] = Logging::RecordingLoggerTarget::CreateFactory(Logging::LogLevel::Warning);
    auto player = Tillora::Testing::MakeTestPlayer(SystemClock::Shared());
    player->SetUserId("u-kill", "ou-kill");
    auto config = std::make_shared<DictionaryKeyValueStorage>();
    config->SetValue("cl_stats_event", "false");
    config->SetValue("cl_max_events_per_batch", "4");
    // The send loop takes one batch per wake-up: without a cooldown it takes them back to back, as the drain and
    // the runs that die after an acceptance need.
    config->SetValue("analytics_send_cooldown", order->Mode == "drain" || order->Hook == "accepted" ? "0" : "1");
    config->SetValue("analytics_send_interval", "1");
    auto options = std::make_shared<REdorizAnalyticsOptions>();
    options->ContentDirectory = order->Folder;
    options->ServiceUrl = order->Url;
    options->ConversionEvents = std::make_shared<AnalyticsEventNames>(AnalyticsEventNames{"session"});
    if (order->Mode == "log" && !order->Hook.empty()) {
        auto hits = std::make_shared<std::mt19937>(order->Seed);
        options->TestHook = [hook = order->Hook, hits](std::string_view point) {
            if (point == hook && (*hits)() % 4 == 0) {
                ::kill(::getpid(), SIGKILL);
            }
        };
    }
    auto httpFactory = Http::EngineWebRequestUtility::CreateHttpClientFactory(loggers);
    auto appInfo = std::make_shared<FixedAnalyticsAppInfo>();
    auto client = std::make_shared<REdorizAnalytics>(player, appInfo, config, loggers, httpFactory, options);
    if (order->Mode == "drain") {
        const auto end = std::chrono::steady_clock::now() + 120s;
        while (std::chrono::steady_clock::now() < end &&
               !(client->WaitUntilIdle(1s) && client->QueuedBatches().empty())) {
            std::this_thread::sleep_for(20ms);
        }
        EXPECT_TRUE(client->QueuedBatches().empty());
        client->Dispose();
        return;
    }
    for (std::int64_t n = 0;; ++n) {
        const std::vector<AnalyticsEventParameter> parameters{{"seed", static_cast<std::int64_t>(order->Seed)},
                                                              {"n", n}};
        client->LogEvent(n % 5 == 4 ? "session" : "tick", parameters);
        std::this_thread::sleep_for(5ms);
    }
}

class EventLogKillTest : public ::testing::Test {
protected:
    EventLogKillTest() {
        server.Routes().Post("/redoriz/log_jsonl/",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 std::lock_guard lock(mutex);
                                 bodies.push_back(request.body);
                                 response.status = 200;
                                 response.set_content("ok", "text/plain");
                             });
        server.Start();
    }

    // Runs a child to its end or kills it after `lifetime`.
    void RunChild(const std::string& mode, unsigned seed, const std::string& hook,
                  std::optional<std::chrono::milliseconds> lifetime) {
        const std::string order =
            folder.Path().string() + "|" + server.Url("/") + "|" + mode + "|" + std::to_string(seed) + "|" + hook;
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::setenv(ChildVariable, order.c_str(), 1);
            const char* args[] = {"/proc/self/exe", "--gtest_filter=EventLogKillChild.*", nullptr};
            ::execv("/proc/self/exe", const_cast<char* const*>(args));
            ::_exit(127);
        }
        int status = 0;
        if (lifetime) {
            const auto end = std::chrono::steady_clock::now() + *lifetime;
            while (std::chrono::steady_clock::now() < end && ::waitpid(child, &status, WNOHANG) == 0) {
                std::this_thread::sleep_for(5ms);
            }
            ::kill(child, SIGKILL);
        }
        ::waitpid(child, &status, 0);
        if (!lifetime) {
            ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the draining child failed";
        }
    }

    // The ids of the complete records in the batches on disk.
    std::set<std::string> CompleteOnDisk() const {
        std::set<std::string> ids;
        const auto batches = folder.Path() / BatchFiles::BatchFolderName;
        if (!std::filesystem::exists(batches)) {
            return ids;
        }
        for (const auto& file : BatchFiles::ListByTime(batches, BatchFiles::BatchExtension)) {
            for (const std::string& line : EventLogTest::Lines(file.Path)) {
                if (BatchFiles::IsCompleteRecord(line)) {
                    ids.insert(nlohmann::json::parse(line).at("xguid").get<std::string>());
                }
            }
        }
        return ids;
    }

    ScratchFolder folder;
    Corvella::Testing::LoopbackServer server;
    std::mutex mutex;
    std::vector<std::string> bodies;
};

TEST_F(EventLogKillTest, EveryEventCompleteOnDiskArrivesAndOnlyAWholeAcceptedBatchArrivesTwice) {
    std::mt19937 random(20270101);
    std::set<std::string> expected;
    const char* hooks[] = {"", "record", "closed", "accepted"};
    for (unsigned round = 0; round < 16; ++round) {
        const auto lifetime = std::chrono::milliseconds{150 + random() % 900};
        RunChild("log", 1000 + round, hooks[round % 4], lifetime);
        const auto onDisk = CompleteOnDisk();
        expected.insert(onDisk.begin(), onDisk.end());
    }
    RunChild("drain", 9999, "", std::nullopt);

    std::lock_guard lock(mutex);
    std::map<std::string, int> arrivals;
    std::set<std::string> acceptedBodies;
    std::set<std::string> resentIds;
    for (const std::string& body : bodies) {
        const bool resent = !acceptedBodies.insert(body).second;
        std::size_t start = 0;
        while (start <= body.size()) {
            const std::size_t feed = body.find('\n', start);
            const std::string line = body.substr(start, feed == std::string::npos ? std::string::npos : feed - start);
            ASSERT_TRUE(BatchFiles::IsCompleteRecord(line)) << line;
            const std::string id = nlohmann::json::parse(line).at("xguid").get<std::string>();
            ++arrivals[id];
            if (resent) {
                resentIds.insert(id);
            }
            if (feed == std::string::npos) {
                break;
            }
            start = feed + 1;
        }
    }
    ASSERT_FALSE(expected.empty());
    RecordProperty("events_on_disk", static_cast<int>(expected.size()));
    RecordProperty("requests", static_cast<int>(bodies.size()));
    RecordProperty("events_resent", static_cast<int>(resentIds.size()));
    for (const std::string& id : expected) {
        EXPECT_GE(arrivals[id], 1) << "an event complete on disk never arrived: " << id;
    }
    for (const auto& [id, count] : arrivals) {
        if (count > 1) {
            EXPECT_TRUE(resentIds.contains(id)) << "an event arrived twice outside a whole resent batch: " << id;
        }
    }
}

} // namespace
} // namespace Corvella::Analytics::EventLog::Testing
