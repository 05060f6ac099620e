// The event log of a played game: each session's events are written to batch files in "<data>/AnalyticsV2". Without
// "--event-log-url" nothing is uploaded and the batches stay; with it, the batches go to that address as gzip
// "application/jsonl" bodies, and only an answer 200 deletes one: a refused batch, or one whose upload a kill cut
// short, is sent again at the next start.

#include "FarmSession.h"
#include "GameProcess.h"
#include "LevelRoad.h"
#include "LevelSessions.h"
#include "SessionScreens.h"
#include "ShippedLevels.h"

#include "backend/http/LoopbackServer.h"
#include "framework/json/JsonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <iterator>
#include <mutex>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#ifdef TILLORA_EXECUTABLE

namespace Corvella::App::Testing {
namespace {

// One upload the loopback service received: its headers and its inflated body's records, with what it answered.
struct ReceivedBatch {
    std::string contentType;
    std::string contentEncoding;
    std::string query;
    int answered = 0;
    std::vector<Json::JsonValue> records;
};

bool HoldsEvent(const std::vector<Json::JsonValue>& records, const std::string& name) {
    for (const auto& record : records) {
        if (record.is_object() && record.value("e", std::string()) == name) {
            return true;
        }
    }
    return false;
}

// The event-log service on the loopback. It accepts every upload (200) but the one holding the level's start, which
// gets the status the test sets, or, held, waits unanswered until the test lets go of it or stops the service.
class EventLogService {
public:
    EventLogService() {
        server_.Routes().Post("/redoriz/log_jsonl/",
                              [this](const httplib::Request& request, httplib::Response& response) {
                                  ReceivedBatch batch;
                                  batch.contentType = request.get_header_value("Content-Type");
                                  batch.contentEncoding = request.get_header_value("Content-Encoding");
                                  for (const auto& [name, value] : request.params) {
                                      batch.query += name + "=" + value + ";";
                                  }
                                  // The service inflates a gzip body before the handler sees it.
                                  batch.records = EventLogRecordsOf(request.body);
                                  const bool levelStart = HoldsEvent(batch.records, "level_started");
                                  std::unique_lock lock(mutex_);
                                  const bool held = levelStart && hold_;
                                  batch.answered = held ? 0 : levelStart ? levelStartStatus_ : 200;
                                  batches_.push_back(batch);
                                  changed_.notify_all();
                                  if (held) {
                                      changed_.wait_for(lock, GameProcess::Patience, [&] { return !hold_; });
                                      // The game that sent it is gone: nobody reads this answer.
                                      response.status = 503;
                                      return;
                                  }
                                  response.status = batch.answered;
                              });
        server_.Start();
    }

    std::string Url() { return server_.Url("/"); }

    void AnswerLevelStart(int status) {
        std::lock_guard lock(mutex_);
        levelStartStatus_ = status;
    }
    void HoldLevelStart(bool hold) {
        std::lock_guard lock(mutex_);
        hold_ = hold;
        changed_.notify_all();
    }

    // Waits (a guard against a hang) until a received batch matches; that batch, or none.
    std::optional<ReceivedBatch> WaitFor(const std::function<bool(const ReceivedBatch&)>& matches) {
        std::unique_lock lock(mutex_);
        std::optional<ReceivedBatch> found;
        changed_.wait_for(lock, GameProcess::Patience, [&] {
            for (const auto& batch : batches_) {
                if (matches(batch)) {
                    found = batch;
                    return true;
                }
            }
            return false;
        });
        return found;
    }

    std::vector<ReceivedBatch> Batches() {
        std::lock_guard lock(mutex_);
        return batches_;
    }

    void Stop() {
        HoldLevelStart(false);
        server_.Stop();
    }

private:
    Corvella::Testing::LoopbackServer server_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::vector<ReceivedBatch> batches_;
    int levelStartStatus_ = 200;
    bool hold_ = false;
};

class EventLogSessionTest : public FarmSession {
protected:
    EventLogSessionTest() : FarmSession("eventlog") {}

    fs::path BatchFolder() const { return root_ / "data" / "AnalyticsV2"; }

    // Every batch file's name with its records.
    std::vector<std::pair<std::string, std::vector<Json::JsonValue>>> BatchFiles() const {
        return EventLogBatchFiles(BatchFolder());
    }

    // The batch file holding the record of that id, or empty.
    std::string FileOfRecord(const std::string& xguid) const {
        for (const auto& [name, records] : BatchFiles()) {
            for (const auto& record : records) {
                if (record.is_object() && record.value("xguid", std::string()) == xguid) {
                    return name;
                }
            }
        }
        return {};
    }

    // Polls the batch folder (a guard against a hang) until the record of that id is in no file.
    bool WaitUntilNoFileHolds(const std::string& xguid) const {
        const auto end = std::chrono::steady_clock::now() + GameProcess::Patience;
        while (!FileOfRecord(xguid).empty()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
        return true;
    }

    // The id of the "level_started" record in that batch.
    static std::string LevelStartedId(const ReceivedBatch& batch) {
        for (const auto& record : batch.records) {
            if (record.is_object() && record.value("e", std::string()) == "level_started") {
                return record.value("xguid", std::string());
            }
        }
        return {};
    }

    static bool HoldsLevelStarted(const ReceivedBatch& batch) { return HoldsEvent(batch.records, "level_started"); }
};

TEST_F(EventLogSessionTest, TheAddressFlagIsListedAndAMissingAddressIsRefused) {
    {
        GameProcess help({"--help"});
        EXPECT_EQ(help.WaitForExit(), 0);
        EXPECT_NE(help.Output().find("--event-log-url URL"), std::string::npos) << help.Output();
    }
    GameProcess refused({"--event-log-url"});
    EXPECT_EQ(refused.WaitForExit(), 2);
    EXPECT_NE(refused.Errors().find("--event-log-url needs the base address to upload the event log to"),
              std::string::npos)
        << refused.Errors();
}

TEST_F(EventLogSessionTest, WithoutAnAddressTheLevelsBatchIsWrittenAndStaysInTheDataFolder) {
    {
        auto game = Launch();
        WinTheFirstLevel(*game, *levels_);
    }
    const auto files = BatchFiles();
    ASSERT_FALSE(files.empty()) << "no batch in " << BatchFolder();
    bool levelStarted = false;
    for (const auto& [name, records] : files) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(name.ends_with(".jsonl"));
        for (const auto& record : records) {
            EXPECT_TRUE(record.is_object()) << "every line is one record";
        }
        levelStarted = levelStarted || HoldsEvent(records, "level_started");
    }
    EXPECT_TRUE(levelStarted) << "the level's start is in a batch";
    EXPECT_EQ(LogText().find("Logs request for"), std::string::npos) << "nothing is uploaded";

    // The next start keeps them too: still nothing to upload them to.
    std::set<std::string> before;
    for (const auto& [name, records] : files) {
        before.insert(name);
    }
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    for (const std::string& name : before) {
        EXPECT_TRUE(fs::exists(BatchFolder() / name)) << name;
    }
}

TEST_F(EventLogSessionTest, WithAnAddressTheLevelsBatchArrivesGzipEncodedAndItsFileGoes) {
    EventLogService service;
    auto game = Launch({"--event-log-url", service.Url()});
    WaitForLobbyPlay(*game);
    PlayFromLobby(*game);
    PlayTheFirstLevel(*game, levels_->Words(1));
    const auto batch = service.WaitFor(HoldsLevelStarted);
    ASSERT_TRUE(batch) << "no batch with the level's start arrived";
    EXPECT_EQ(batch->contentType, "application/jsonl");
    EXPECT_EQ(batch->contentEncoding, "gzip");
    EXPECT_NE(batch->query.find("uid="), std::string::npos) << batch->query;
    for (const auto& record : batch->records) {
        EXPECT_TRUE(record.is_object()) << "every line is one record";
    }
    const std::string id = LevelStartedId(*batch);
    ASSERT_FALSE(id.empty());
    EXPECT_TRUE(WaitUntilNoFileHolds(id)) << "the accepted batch's file stays: " << FileOfRecord(id);
    LeaveWonLevel(*game);
    game->WaitForText("Level 1 complete!");
    EXPECT_EQ(game->Quit(), 0);
    service.Stop();
    EXPECT_TRUE(FileOfRecord(id).empty());
}

// The batches two sessions without an address wrote (a quit after a won level, then a start and a quit) are all
// still there at a start with an address, which uploads every one of them, one every ten seconds, and deletes each
// file once its upload was answered 200: every record the sessions wrote reaches the service in an accepted batch, and
// no file is left.
TEST_F(EventLogSessionTest, BatchesKeptBySessionsWithoutAnAddressAreUploadedAndDeletedByAStartWithOne) {
    {
        auto game = Launch();
        WinTheFirstLevel(*game, *levels_);
    }
    {
        auto game = Launch();
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
    }
    std::set<std::string> written;
    std::set<std::string> files;
    for (const auto& [name, records] : BatchFiles()) {
        files.insert(name);
        for (const auto& record : records) {
            if (record.is_object() && !record.value("xguid", std::string()).empty()) {
                written.insert(record.value("xguid", std::string()));
            }
        }
    }
    ASSERT_FALSE(written.empty()) << "no record in " << BatchFolder();

    EventLogService service;
    auto game = Launch({"--event-log-url", service.Url()});
    WaitForLobbyPlaySkippingStories(*game);
    // Every record written before arrives in a batch answered 200 (the service's batches are read under its lock,
    // one by one).
    std::set<std::string> accepted;
    const auto allAccepted = [&](const ReceivedBatch& batch) {
        for (const auto& record : batch.records) {
            if (batch.answered == 200 && record.is_object()) {
                accepted.insert(record.value("xguid", std::string()));
            }
        }
        return std::includes(accepted.begin(), accepted.end(), written.begin(), written.end());
    };
    // One batch goes every ten seconds (the send loop's cooldown): each wait guards against a hang for one.
    bool uploaded = false;
    for (std::size_t wait = 0; !uploaded && wait <= files.size(); ++wait) {
        uploaded = service.WaitFor(allAccepted).has_value();
    }
    EXPECT_TRUE(uploaded) << "a kept record was not uploaded";
    for (const std::string& id : written) {
        EXPECT_TRUE(WaitUntilNoFileHolds(id)) << "the uploaded record " << id << " stays in " << FileOfRecord(id);
    }
    EXPECT_EQ(game->Quit(), 0);
    service.Stop();
    for (const std::string& name : files) {
        EXPECT_FALSE(fs::exists(BatchFolder() / name)) << name;
    }
}

// A batch is deleted only once the service answered 200: refused (500), or cut short by a kill while its upload was
// in flight or after a refusal, it stays on disk and the next start sends it again, then deletes it. It is accepted
// once.
TEST_F(EventLogSessionTest, ABatchNotAnsweredTwoHundredStaysAndTheNextStartSendsItAgain) {
    enum class End { Quit, KilledWhileSending, KilledAfterRefusal };
    for (const End end : {End::Quit, End::KilledWhileSending, End::KilledAfterRefusal}) {
        SCOPED_TRACE(static_cast<int>(end));
        fs::remove_all(root_ / "data");
        fs::remove_all(root_ / "cache");
        EventLogService service;
        service.AnswerLevelStart(500);
        service.HoldLevelStart(end == End::KilledWhileSending);
        std::string id;
        {
            auto game = Launch({"--event-log-url", service.Url()});
            WaitForLobbyPlay(*game);
            PlayFromLobby(*game);
            PlayTheFirstLevel(*game, levels_->Words(1));
            const auto batch = service.WaitFor(HoldsLevelStarted);
            ASSERT_TRUE(batch) << "no batch with the level's start arrived";
            id = LevelStartedId(*batch);
            ASSERT_FALSE(id.empty());
            if (end == End::Quit) {
                LeaveWonLevel(*game);
                game->WaitForText("Level 1 complete!");
                EXPECT_EQ(game->Quit(), 0);
            } else {
                game->Kill();
            }
        }
        EXPECT_FALSE(FileOfRecord(id).empty()) << "a batch not answered 200 stays";

        service.HoldLevelStart(false);
        service.AnswerLevelStart(200);
        auto game = Launch({"--event-log-url", service.Url()});
        const auto accepted = service.WaitFor(
            [&](const ReceivedBatch& batch) { return batch.answered == 200 && LevelStartedId(batch) == id; });
        ASSERT_TRUE(accepted) << "the kept batch was not sent again";
        EXPECT_TRUE(WaitUntilNoFileHolds(id)) << "the accepted batch's file stays";
        WaitForLobbyPlaySkippingStories(*game);
        EXPECT_EQ(game->Quit(), 0);
        service.Stop();
        int acceptedTimes = 0;
        for (const auto& batch : service.Batches()) {
            acceptedTimes += batch.answered == 200 && LevelStartedId(batch) == id ? 1 : 0;
        }
        EXPECT_EQ(acceptedTimes, 1);
    }
}

} // namespace
} // namespace Corvella::App::Testing

#endif
