// The send loop against a loopback service over real batch files: the request, the answers that delete a batch
// and those that keep it, failures, old batches, and disposal while a request is on its way.

#include "analytics/eventlog/EventLogTestSupport.h"

#include "backend/http/LoopbackServer.h"
#include "framework/common/DateTimeUtility.h"
#include "framework/core/Exceptions.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

namespace Corvella::Analytics::EventLog::Testing {
namespace {

using namespace std::chrono_literals;

// A copy of what the handler was given, since the server's own request object cannot be relied on
// once the handler has returned.
struct ReceivedRequest {
    std::string Method;
    std::string Path;
    std::multimap<std::string, std::string> Params;
    std::multimap<std::string, std::string> Headers;
    std::string Body;
};

// The handler runs on the server's threads while the test's thread changes the answer and inspects
// the requests. The list is guarded by the mutex, and status and hold are atomic. The answer is a
// plain string, so change it only while no request is under way.
class UploadTest : public EventLogTest {
protected:
    UploadTest() {
        server.Routes().Post("/redoriz/log_jsonl/",
                             [this](const httplib::Request& request, httplib::Response& response) {
                                 {
                                     // The lock ends with this inner block, before the handler can
                                     // wait at the gate. Holding it any longer would block
                                     // RequestCount and Request for as long as a request is held.
                                     std::lock_guard lock(mutex);
                                     ReceivedRequest received;
                                     received.Method = request.method;
                                     received.Path = request.path;
                                     received.Params = {request.params.begin(), request.params.end()};
                                     for (const auto& [name, value] : request.headers) {
                                         received.Headers.emplace(name, value);
                                     }
                                     received.Body = request.body;
                                     requests.push_back(std::move(received));
                                 }
                                 if (hold) {
                                     // Enter tells the test that the request has arrived; the
                                     // handler then waits until the test opens the gate. The
                                     // request is already recorded by this point.
                                     gate.Enter();
                                     gate.WaitOpen();
                                 }
                                 response.status = status;
                                 response.set_content(answer, "text/plain");
                             });
        server.Start();
        player->SetLanguage("en");
    }
    ~UploadTest() override {
        // The gate opens first, so that a handler still waiting there can return. The client is
        // stopped next, before the server it talks to.
        gate.Open();
        Stop();
        server.Stop();
    }

    // The constructor has already started the server, so its address is known by now.
    void StartUploads() { Start(true, server.Url("/")); }
    std::size_t RequestCount() {
        std::lock_guard lock(mutex);
        return requests.size();
    }
    ReceivedRequest Request(std::size_t index) {
        std::lock_guard lock(mutex);
        // Returns a copy made under the lock, and at() throws if no such request has arrived.
        return requests.at(index);
    }
    std::filesystem::path Batch(const std::string& name) const { return folder.Path() / "AnalyticsV2" / name; }

    Corvella::Testing::LoopbackServer server;
    Corvella::Testing::Gate gate;
    std::mutex mutex;
    std::vector<ReceivedRequest> requests;
    std::atomic<int> status{200};
    std::string answer = "ok";
    std::atomic<bool> hold{false};
};

const std::string BatchText = std::string(R"({"e":"a","p":{}})") + "\n" + R"({"e":"b","p":{"x":"\u00e9"}})";

TEST_F(UploadTest, TheBatchIsPostedGzippedWithoutALengthToItsAddressAndDeletedOnlyAfter200) {
    WriteAged(Batch("b1__ou-1.jsonl"), BatchText, 1h);
    {
        // The body compresses the file while it is read and declares no length.
        const auto content =
            REdorizAnalytics::CreateContent(REdorizAnalytics::ContentType::JsonLines, Batch("b1__ou-1.jsonl"), nullptr);
        std::int64_t length = 0;
        EXPECT_FALSE(content->TryComputeLength(length));
        EXPECT_EQ(content->Headers().ContentType()->MediaType, "application/jsonl");
        const Task<std::string> read = content->ReadAsStringAsync();
        EXPECT_EQ(GunzipBytes(GetResult(read)), BatchText);
        // The content is disposed before the client starts and reads, then deletes, the same file.
        content->Dispose();
    }
    StartUploads();
    // The cooldown also applies before the first upload: nothing leaves at the start, and the
    // first request goes out at 10 s.
    EXPECT_EQ(RequestCount(), 0u);
    Advance(10s);
    ASSERT_EQ(RequestCount(), 1u);
    const ReceivedRequest request = Request(0);
    EXPECT_EQ(request.Method, "POST");
    EXPECT_EQ(request.Path, "/redoriz/log_jsonl/");
    // The clock has stood still since the advance, so this is the very time the client put into
    // the address.
    const auto ts = std::to_string(DateTimeUtility::ToUnixTimestampMs(clock->UtcNow()));
    EXPECT_EQ(request.Params, (std::multimap<std::string, std::string>{
                                  {"uid", "u-1"}, {"ts", ts}, {"v", "1.2.3"}, {"p", "Android"}, {"l", "en"}}));
    auto header = [&](const char* name) {
        auto found = request.Headers.find(name);
        return found == request.Headers.end() ? std::string("<none>") : found->second;
    };
    EXPECT_EQ(header("Content-Type"), "application/jsonl");
    EXPECT_EQ(header("Content-Encoding"), "gzip");
    // The service inflates a gzip body before the handler sees it (and refuses one that does not inflate).
    EXPECT_EQ(request.Body, BatchText);
    EXPECT_FALSE(std::filesystem::exists(Batch("b1__ou-1.jsonl")));
    EXPECT_TRUE(client->QueuedBatches().empty());
    EXPECT_TRUE(Logged("Logs request for JsonLines file b1__ou-1.jsonl is successfully sent."));
}

TEST_F(UploadTest, AnyAnswerButTwoHundredKeepsTheBatchAtTheHead) {
    struct Case {
        int status;
        bool deleted;
    };
    // The 200 comes last because it is the answer that removes b1. Until then each cooldown sends
    // b1 again, so three refusals and one success make four requests, and b2 never overtakes it.
    const Case cases[] = {{201, false}, {204, false}, {500, false}, {200, true}};
    WriteAged(Batch("b1__ou-1.jsonl"), BatchText, 2h);
    WriteAged(Batch("b2__ou-1.jsonl"), BatchText, 1h);
    StartUploads();
    std::size_t sent = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        status = c.status;
        answer = "answer " + std::to_string(c.status);
        Advance(10s);
        ASSERT_EQ(RequestCount(), ++sent);
        EXPECT_EQ(std::filesystem::exists(Batch("b1__ou-1.jsonl")), !c.deleted);
        EXPECT_TRUE(std::filesystem::exists(Batch("b2__ou-1.jsonl")));
        if (!c.deleted) {
            EXPECT_TRUE(Logged(
                "Logs request for file b1__ou-1.jsonl is sent. Response code: " + std::to_string(c.status) + ", "));
            EXPECT_EQ(client->QueuedBatches().front(), Batch("b1__ou-1.jsonl"));
        }
    }
    EXPECT_EQ(client->QueuedBatches().front(), Batch("b2__ou-1.jsonl"));
}

// The first batch leaves at 10 s, after nothing at 9 s, and each of the others needs ten more
// seconds. A further cooldown with an empty queue sends nothing, so the count stays at five.
TEST_F(UploadTest, FiveWaitingBatchesLeaveOnePerCooldown) {
    for (int i = 0; i < 5; ++i) {
        WriteAged(Batch("b" + std::to_string(i) + "__x.jsonl"), BatchText, std::chrono::hours{10 - i});
    }
    StartUploads();
    Advance(9s);
    EXPECT_EQ(RequestCount(), 0u);
    for (std::size_t sent = 1; sent <= 5; ++sent) {
        Advance(sent == 1 ? 1s : 10s);
        EXPECT_EQ(RequestCount(), sent);
        EXPECT_EQ(client->QueuedBatches().size(), 5 - sent);
    }
    Advance(10s);
    EXPECT_EQ(RequestCount(), 5u);
}

TEST_F(UploadTest, ARequestPastTheClientsTimeOutIsRetriedLater) {
    config->SetValue("cl_http_client_timeout", "2");
    WriteAged(Batch("b1__x.jsonl"), BatchText, 1h);
    hold = true;
    StartUploads();
    timers.Advance(10s);
    // The test waits until the request is inside the handler, so that the two seconds of the
    // time-out pass while it is on its way.
    ASSERT_TRUE(gate.WaitEntered());
    timers.Advance(2s);
    // The time-out ends the request on the transport's thread: the server answers only once the client has
    // given up on it (an answer let go at once could still reach a slow machine's transport first).
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!Logged("Unexpected oce during sending request. Waiting for next attempt. Message: ") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(5ms);
    }
    gate.Open();
    Idle();
    EXPECT_TRUE(Logged("Unexpected oce during sending request. Waiting for next attempt. Message: "));
    EXPECT_TRUE(std::filesystem::exists(Batch("b1__x.jsonl")));
    // Releasing the hold lets the retry after the next cooldown be answered with 200, which
    // deletes the batch.
    hold = false;
    Advance(10s);
    EXPECT_FALSE(std::filesystem::exists(Batch("b1__x.jsonl")));
}

TEST_F(UploadTest, ARefusedConnectionIsLoggedAsAConnectionErrorAndTheBatchStays) {
    WriteAged(Batch("b1__x.jsonl"), BatchText, 1h);
    StartUploads();
    // The server stops only after the client has been given its address, so the upload goes to a
    // port where nothing listens any more.
    server.Stop();
    Advance(10s);
    EXPECT_TRUE(Logged("Connection errors during sending logs. Waiting for next attempt. Message: "));
    EXPECT_TRUE(std::filesystem::exists(Batch("b1__x.jsonl")));
    EXPECT_EQ(client->QueuedBatches().size(), 1u);
}

// Two entries with two objects and one object arrive as three lines in one body. In the second
// part the damaged batch comes from the old folder and so stands ahead of later__x.jsonl, and it
// is still at the head after two cooldowns.
TEST_F(UploadTest, AnOldBatchIsSentAsJsonLinesAndADamagedOneStaysWithoutStoppingTheLoop) {
    std::string damaged = OldBatchBytes({R"([{"e":"z"}])"});
    // One byte near the end is changed and the length stays the same, so the damage lies in the
    // content of the payload.
    damaged[damaged.size() - 10] ^= 0x33;
    WriteAged(folder.Path() / "Analytics" / "good.bin", OldBatchBytes({R"([{"e":"a"},{"e":"b"}])", R"([{"e":"c"}])"}),
              2h);
    StartUploads();
    Advance(10s);
    ASSERT_EQ(RequestCount(), 1u);
    EXPECT_EQ(Request(0).Body, "{\"e\":\"a\"}\n{\"e\":\"b\"}\n{\"e\":\"c\"}");
    EXPECT_EQ(Request(0).Headers.find("Content-Type")->second, "application/jsonl");
    EXPECT_TRUE(Logged("Logs request for JsonArray file good.bin is successfully sent."));
    EXPECT_FALSE(std::filesystem::exists(folder.Path() / "Analytics" / "good.bin"));
    Stop();

    WriteAged(folder.Path() / "Analytics" / "bad.bin", damaged, 2h);
    WriteAged(Batch("later__x.jsonl"), BatchText, 1h);
    StartUploads();
    Advance(10s);
    EXPECT_TRUE(std::filesystem::exists(folder.Path() / "Analytics" / "bad.bin"));
    EXPECT_TRUE(Logged("Unexpected"));
    Advance(10s);
    EXPECT_EQ(client->QueuedBatches().front(), folder.Path() / "Analytics" / "bad.bin");
}

TEST_F(UploadTest, DisposalDuringARequestEndsTheLoopAndTheBatchStaysForTheNextStart) {
    WriteAged(Batch("b1__x.jsonl"), BatchText, 1h);
    hold = true;
    StartUploads();
    timers.Advance(10s);
    ASSERT_TRUE(gate.WaitEntered());
    // The client is stopped while the handler still holds the request. Opening the gate earlier
    // could let the 200 through, and the batch would then be deleted.
    Stop();
    gate.Open();
    EXPECT_TRUE(std::filesystem::exists(Batch("b1__x.jsonl")));
    // A request ended by disposal must not be reported as a failure, unlike one ended by the
    // time-out.
    EXPECT_FALSE(Logged("Unexpected"));
    hold = false;
    StartUploads();
    Advance(10s);
    EXPECT_FALSE(std::filesystem::exists(Batch("b1__x.jsonl")));
}

TEST_F(UploadTest, TheAddressEncodesItsValuesSoThatAnyUserIdOrLanguageStillMakesOne) {
    StartUploads();
    // The address is relative, without a leading slash, and is completed by the service address
    // given at the start.
    EXPECT_EQ(client->GetUrl(REdorizAnalytics::ContentType::JsonLines),
              "redoriz/log_jsonl/?uid=u-1&ts=" + std::to_string(DateTimeUtility::ToUnixTimestampMs(clock->UtcNow())) +
                  "&v=1.2.3&p=Android&l=en");
    // Unencoded, the "&" would begin a second l parameter and the "#" would cut off the rest as a
    // fragment. GetUrl must also pick up the player's new values without a restart.
    player->SetUserId("a b&l=x#", "ou-1");
    player->SetLanguage("pt BR");
    const std::string url = client->GetUrl(REdorizAnalytics::ContentType::JsonArray);
    EXPECT_NE(url.find("?uid=a%20b%26l%3Dx%23&ts="), std::string::npos) << url;
    EXPECT_NE(url.find("&v=1.2.3&p=Android&l=pt%20BR"), std::string::npos) << url;
    // A value that is neither kind of content must throw instead of producing an address.
    EXPECT_THROW(client->GetUrl(static_cast<REdorizAnalytics::ContentType>(7)), ArgumentOutOfRangeException);
    WriteAged(Batch("b1__x.jsonl"), BatchText, 1h);
    // The file was written while the client was running, so a restart is needed for the recovery
    // to find and queue it.
    Stop();
    StartUploads();
    Advance(10s);
    ASSERT_EQ(RequestCount(), 1u);
    // The server decodes the query, so the original text has to come back after the round trip.
    EXPECT_EQ(Request(0).Params.find("uid")->second, "a b&l=x#");
    EXPECT_EQ(Request(0).Params.find("l")->second, "pt BR");
}

} // namespace
} // namespace Corvella::Analytics::EventLog::Testing
