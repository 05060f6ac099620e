// The real chain (client, proxy, connection status, libcurl transport) against a loopback server.

#include "LoopbackServer.h"
#include "ScoreDto.h"

#include "backend/http/EngineWebRequestConnectionStatusHandler.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <thread>

namespace Corvella::Http {

namespace {

using namespace std::chrono_literals;
using Testing::Gate;
using ::testing::HasSubstr;
using Testing::Json;
using Testing::LoopbackServer;

// Converts to a floating-point count of milliseconds, so fractions survive: a summed server time
// of 100.2 ms stays 100.2 instead of being cut to 100 before the EXPECT_NEAR checks.
double Milliseconds(HttpRequestMetrics::Duration duration) {
    return std::chrono::duration<double, std::milli>(duration).count();
}

// Each test gets its own server, port, factory and client. The route handlers run on server
// threads while the test body runs on its own, so what they share goes through mutex_
// (ifNoneMatch_) or through the gate, which locks itself.
class HttpTransportTest : public ::testing::Test {
protected:
    // The routes are registered before Start, since from then on the server thread matches
    // requests against them. Handlers that capture `this` rely on TearDown stopping the server,
    // which joins its thread, before the members are destroyed.
    void SetUp() override {
        auto& routes = server_.Routes();
        routes.Get("/text",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("hello", "text/plain"); });
        routes.Get("/json", [](const httplib::Request&, httplib::Response& res) {
            // The charset parameter is deliberate data: the typed GET expects `application/json`
            // and must accept this answer, so only the media type may be compared, not the whole
            // header value.
            res.set_content(R"({"name":"ann","count":3})", "application/json; charset=utf-8");
        });
        routes.Get("/html",
                   [](const httplib::Request&, httplib::Response& res) { res.set_content("<p>no</p>", "text/html"); });
        // cpp-httplib routes HEAD requests to the GET handlers, so this one route answers the HEAD
        // test with its headers while the body is held back.
        routes.Get("/head", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("X-Test", "yes");
            res.set_content("body that HEAD must not get", "text/plain");
        });
        routes.Get("/status/(\\d+)", [](const httplib::Request& req, httplib::Response& res) {
            // The first capture group holds the digits: `/status/404` gives "404", which becomes
            // status 404.
            res.status = std::stoi(req.matches[1]);
            res.set_content("error page", "text/plain");
        });
        routes.Get("/etag", [this](const httplib::Request& req, httplib::Response& res) {
            {
                // The test reads this field from its own thread, hence the lock. It covers only
                // the store and is released before the answer is built.
                std::lock_guard lock(mutex_);
                ifNoneMatch_ = req.get_header_value("If-None-Match");
            }
            // The match is on the quoted, strong form. A client that sent back the bare `rev` or
            // the weak `W/"rev"` would get the full body with status 200 instead of 304.
            if (req.get_header_value("If-None-Match") == "\"rev\"") {
                res.status = 304;
                return;
            }
            res.set_header("ETag", "W/\"rev\"");
            res.set_content("file body", "application/octet-stream");
        });
        routes.Get("/echo", [](const httplib::Request& req, httplib::Response& res) {
            // get_header_value returns only the first line of that name, so the count is added to
            // tell the cases apart: one joined line gives `a,b|1`, two separate lines would give
            // `a|2`.
            res.set_content(req.get_header_value("X-Multi") + "|" +
                                std::to_string(req.get_header_value_count("X-Multi")),
                            "text/plain");
        });
        routes.Get("/timing", [](const httplib::Request&, httplib::Response& res) {
            // set_header adds a line instead of replacing the earlier one, so both names go out
            // twice. One is looked up among the response headers and the other among the content
            // headers, which covers both collections.
            res.set_header("Server-Timing", "db;dur=53");
            res.set_header("Server-Timing", "app;dur=47.2");
            res.set_header("Content-Language", "en");
            res.set_header("Content-Language", "fr");
            res.set_content("timed", "text/plain");
        });
        routes.Get("/slow", [this](const httplib::Request&, httplib::Response& res) {
            // Enter tells the test that the request has reached the server; WaitOpen then holds
            // the answer back. The wait ends by itself after 5 seconds, and once opened the gate
            // stays open, so later requests to this route are answered at once.
            slow_.Enter();
            slow_.WaitOpen();
            res.set_content("late", "text/plain");
        });
        routes.Get("/truncated", [](const httplib::Request&, httplib::Response& res) {
            // The answer announces 1000 bytes. The first call, at offset 0, writes 10 of them; the
            // next comes with offset 10 and returns false, so the client sees the connection end
            // 990 bytes short.
            res.set_content_provider(1000, "application/octet-stream",
                                     [](size_t offset, size_t, httplib::DataSink& sink) {
                                         if (offset == 0) {
                                             sink.write("only ten b", 10);
                                             return true;
                                         }
                                         return false; // the connection closes mid-body
                                     });
        });
        server_.Start();
        // The transport goes into the factory and the client comes out of it, so a test that sends
        // through client_ passes through the whole chain, not the transport alone.
        auto transport = EngineWebRequestUtility::CreateHttpMessageHandler();
        factory_ = std::make_shared<HttpClientFactory>(Logging::NullLoggerFactory::Instance(), transport);
        client_ = factory_->CreateClient("Test");
    }
    void TearDown() override {
        // The gate opens first because tests that cancel or time out leave a handler waiting in
        // it; stopping the server would otherwise have to wait for that handler. The server goes
        // last, after the client and factory that talk to it.
        slow_.Open();
        client_->Dispose();
        factory_->Dispose();
        server_.Stop();
        // The error_code overload does not throw, so a cleanup that fails cannot turn a passed
        // test into a failed one.
        std::error_code ignored;
        std::filesystem::remove_all(downloads_, ignored);
    }

    // Blocks until the send has ended and rethrows its failure, so callers can wrap it directly in
    // EXPECT_THROW.
    HttpResponsePtr Send(const std::string& method, const std::string& path, CancellationToken token = {}) {
        return GetResult(client_->SendAsync(std::make_shared<HttpRequestMessage>(method, server_.Url(path)), token));
    }
    std::size_t FilesInDownloads() const {
        // A directory_iterator on a missing path throws, and tests that download nothing never
        // need the folder, so a missing folder counts as 0 files.
        if (!std::filesystem::exists(downloads_)) {
            return 0;
        }
        return static_cast<std::size_t>(
            std::distance(std::filesystem::directory_iterator(downloads_), std::filesystem::directory_iterator{}));
    }

    LoopbackServer server_;
    Gate slow_;
    std::mutex mutex_;
    std::string ifNoneMatch_;
    std::shared_ptr<HttpClientFactory> factory_;
    std::shared_ptr<HttpClient> client_;
    // The process id keeps test processes running side by side out of each other's folder. Tests
    // within one process share the path, so the exact file counts depend on TearDown emptying it.
    std::filesystem::path downloads_ =
        std::filesystem::temp_directory_path() / ("tillora_http_" + std::to_string(::getpid()));
};

TEST_F(HttpTransportTest, GetsTextAndTypedJson) {
    EXPECT_EQ(GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url("/text"))), "hello");

    const auto score = GetResult(
        HttpClientExtensions::GetAsync<ScoreDto>(*client_, server_.Url("/json"), Json(), HttpRequestPriority::Normal));
    EXPECT_EQ(score.name, "ann");
    EXPECT_EQ(score.count, 3);
}

TEST_F(HttpTransportTest, ATypedRequestRefusesAnotherMediaType) {
    try {
        GetResult(HttpClientExtensions::GetAsync<ScoreDto>(*client_, server_.Url("/html"), Json(),
                                                           HttpRequestPriority::Normal));
        // FAIL() returns from the test instead of throwing, so the catch below cannot swallow it.
        // An exception of another type escapes the catch and fails the test as well.
        FAIL();
    } catch (const HttpRequestException& e) {
        // The outer message is the general one for a body that could not be read as the type; the
        // actual reason, the two media types, is found only in the inner exception.
        EXPECT_EQ(e.Message(), "An error occurred while deserializing response content.");
        EXPECT_EQ(ExceptionMessage(e.InnerException()), "Content type of the response 'text/html' does not match the "
                                                        "expected media type 'application/json'.");
    }
}

TEST_F(HttpTransportTest, HeadGetsHeadersWithoutBody) {
    auto response = Send("HEAD", "/head");
    EXPECT_EQ(response->StatusCode(), 200);
    ASSERT_NE(response->Content(), nullptr);
    // Starts at -1 so that a call which reports success without writing the length is noticed. The
    // expected 0 is the size of what arrived, not of the 27-character text the route sets.
    std::int64_t length = -1;
    ASSERT_TRUE(response->Content()->TryComputeLength(length));
    EXPECT_EQ(length, 0);
    EXPECT_EQ(response->Headers().GetJoined("X-Test"), "yes");
    ASSERT_TRUE(response->Content()->Headers().ContentType());
    EXPECT_EQ(response->Content()->Headers().ContentType()->MediaType, "text/plain");
    // Content-Type belongs to the content's headers alone; a copy among the response headers would
    // give callers two places to look.
    EXPECT_FALSE(response->Headers().Contains("Content-Type"));
}

TEST_F(HttpTransportTest, ErrorStatusesAreResponsesWithoutBody) {
    for (const int status : {404, 503}) {
        auto response = Send("GET", "/status/" + std::to_string(status));
        EXPECT_EQ(response->StatusCode(), status);
        EXPECT_FALSE(response->IsSuccessStatusCode());
        // The server does send "error page", but the caller must not see it. Missing content and
        // empty content are both accepted as "no body".
        const auto body = response->Content() ? GetResult(response->Content()->ReadAsStringAsync()) : std::string{};
        EXPECT_EQ(body, "") << status;
    }
    try {
        // SendAsync hands an error status back as a response, while the string helper turns it
        // into an exception that carries the code.
        GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url("/status/404")));
        FAIL();
    } catch (const HttpRequestException& e) {
        EXPECT_EQ(e.StatusCode(), 404);
        EXPECT_THAT(e.Message(), HasSubstr("404"));
    }
}

TEST_F(HttpTransportTest, RevalidatesADownloadWithItsEntityTag) {
    auto first =
        GetResult(HttpClientExtensions::GetFileAsync(*client_, Uri(server_.Url("/etag")), downloads_, std::nullopt));
    EXPECT_EQ(first.StatusCode(), 200);
    EXPECT_EQ(first.ETag(), "rev"); // weak mark and quotes dropped
    const auto file = first.EnsureFileAndSuccessStatusCode();
    std::ifstream in(file, std::ios::binary);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "file body");

    // The tag goes in bare, as `rev`, and must reach the server in quotes; the value recorded by
    // the handler shows the quoting that the request added.
    auto second =
        GetResult(HttpClientExtensions::GetFileAsync(*client_, Uri(server_.Url("/etag")), downloads_, first.ETag()));
    {
        std::lock_guard lock(mutex_);
        EXPECT_EQ(ifNoneMatch_, "\"rev\"");
    }
    EXPECT_EQ(second.StatusCode(), 304);
    // 304 is an outcome of its own: not a success, yet no exception either, and no file. Callers
    // have to test the status to know that their earlier copy is still good.
    EXPECT_FALSE(second.IsSuccessStatusCode());
    EXPECT_FALSE(second.File());
    EXPECT_EQ(second.Exception(), nullptr);
    // The one file is that of the first download: the 304 neither removed it nor left an empty
    // second one.
    EXPECT_EQ(FilesInDownloads(), 1u);
}

TEST_F(HttpTransportTest, JoinsTheValuesOfOneHeaderWithoutSpaces) {
    auto request = std::make_shared<HttpRequestMessage>("GET", server_.Url("/echo"));
    request->Headers().Add("X-Multi", "a");
    request->Headers().Add("X-Multi", "b");
    auto response = GetResult(client_->SendAsync(request, {}));
    EXPECT_EQ(GetResult(response->Content()->ReadAsStringAsync()), "a,b|1");
}

TEST_F(HttpTransportTest, RepeatedResponseHeadersKeepEachLineAsItsOwnValue) {
    auto response = Send("GET", "/timing");
    const auto* timing = response->Headers().TryGetValues("Server-Timing");
    ASSERT_NE(timing, nullptr);
    EXPECT_EQ(*timing, (std::vector<std::string>{"db;dur=53", "app;dur=47.2"}));
    ASSERT_NE(response->Content(), nullptr);
    const auto* languages = response->Content()->Headers().TryGetValues("Content-Language");
    ASSERT_NE(languages, nullptr);
    EXPECT_EQ(*languages, (std::vector<std::string>{"en", "fr"}));

    // The server time sums both lines: 53 + 47.2 ms.
    HttpRequestMetrics::Duration serverTime{};
    ASSERT_TRUE(HttpClientExtensions::TryGetServerProcessingTime(*response, serverTime));
    EXPECT_NEAR(Milliseconds(serverTime), 100.2, 1e-3);

    // The same figure lands in the metrics of a request sent by a factory that collects them.
    HttpClientFactory measuring(Logging::NullLoggerFactory::Instance(),
                                EngineWebRequestUtility::CreateHttpMessageHandler());
    // Switched on before the client is created and the request sent. This factory has its own
    // transport, so the fixture's client is unaffected.
    measuring.SetCollectRequestMetrics(true);
    auto client = measuring.CreateClient("Timing");
    auto request = std::make_shared<HttpRequestMessage>("GET", server_.Url("/timing"));
    EXPECT_EQ(GetResult(client->SendAsync(request, {}))->StatusCode(), 200);
    std::shared_ptr<HttpRequestMetrics> metrics;
    // The metrics are looked up on the request, not the response, which is why the request is kept
    // in a variable here.
    ASSERT_TRUE(HttpClientExtensions::TryGetMetrics(*request, metrics));
    EXPECT_NEAR(Milliseconds(metrics->ServerProcessingTime), 100.2, 1e-3);
    client->Dispose();
    measuring.Dispose();
}

// Waits for `fast` (without a context), lets the slow handler answer, then waits on that thread (bounded)
// until `slow` is complete: true when it completed.
Task<bool> OpenThenWaitFor(Task<HttpResponsePtr> fast, Gate* gate, Task<HttpResponsePtr> slow) {
    co_await fast.ConfigureAwait(false);
    gate->Open();
    // At most 2000 rounds of 5 ms, about 10 seconds. If this thread were needed to drive `slow`,
    // blocking it here would keep `slow` from completing and the result would be false.
    for (int i = 0; i < 2000 && !slow.IsCompleted(); ++i) {
        std::this_thread::sleep_for(5ms);
    }
    co_return slow.IsCompleted();
}

// A finished transfer hands its result straight to code waiting without a context, but never while the
// engine has other transfers to drive: code that then blocks must not hold them up.
TEST_F(HttpTransportTest, CodeWaitingOnOneTransferNeverHoldsUpAnotherStillRunning) {
    auto slow = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/slow")), {});
    // Makes sure the slow transfer is really in flight before the fast one starts. Its gate is
    // opened only after `fast` has finished, so the two must overlap.
    ASSERT_TRUE(slow_.WaitEntered());
    auto fast = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/text")), {});
    auto waited = OpenThenWaitFor(fast, &slow_, slow);
    // The 20 seconds exceed the helper's own 10, so a held-up transfer shows as false with the
    // message below rather than as a timeout here.
    EXPECT_TRUE(GetResult(waited, 20s)) << "the slow transfer was held up";
    EXPECT_EQ(GetResult(slow)->StatusCode(), HttpStatusCodes::OK);
    // Alone, a transfer's waiting code goes on at once, and the engine serves the next request after it.
    EXPECT_EQ(GetResult(HttpClientExtensions::GetStringAsync(*client_, server_.Url("/text"))), "hello");
}

// Waits for `first` (without a context), then sends `second` with `client` and blocks this thread on it (bounded):
// its text, or "" when it did not arrive.
Task<std::string> WaitThenBlockOnAnotherRequest(Task<HttpResponsePtr> first, HttpClient* client, std::string second) {
    co_await first.ConfigureAwait(false);
    try {
        // The inner limit of 10 seconds lies below the 20 the tests allow, so a request that is
        // never served comes back as "" and fails the text comparison.
        co_return GetResult(HttpClientExtensions::GetStringAsync(*client, second), 10s);
    } catch (...) {
        co_return std::string();
    }
}

// Code that goes on from a finished transfer without a context and then waits, blocked, for a new request still
// sees that request served, with no other transfer running and with one.
TEST_F(HttpTransportTest, CodeWaitingOnOneTransferMayBlockOnAnotherRequest) {
    auto alone = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/text")), {});
    // The second request asks for another route than the first, so the text returned can only come
    // from the request sent while blocked.
    EXPECT_EQ(GetResult(WaitThenBlockOnAnotherRequest(alone, client_.get(), server_.Url("/json")), 20s),
              R"({"name":"ann","count":3})");

    auto slow = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/slow")), {});
    ASSERT_TRUE(slow_.WaitEntered());
    auto fast = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/text")), {});
    EXPECT_EQ(GetResult(WaitThenBlockOnAnotherRequest(fast, client_.get(), server_.Url("/html")), 20s), "<p>no</p>");
    slow_.Open();
    EXPECT_EQ(GetResult(slow)->StatusCode(), HttpStatusCodes::OK);
}

// The thread that code waiting without a context goes on on after `task`; none when the task had already
// finished when the wait began (the code then goes on on its own thread, which tells nothing).
Task<std::optional<std::thread::id>> TransportThreadAfter(Task<HttpResponsePtr> task) {
    if (task.IsCompleted()) {
        co_return std::nullopt;
    }
    co_await task.ConfigureAwait(false);
    co_return std::this_thread::get_id();
}

// A finished transfer's waiting code goes on on the engine's thread, with no hop through the pool, also while
// another transfer is still running.
TEST_F(HttpTransportTest, WaitingCodeGoesOnOnTheEngineThreadWhileOtherTransfersRun) {
    // A request answered before its wait began is sent again (a loaded machine may pause this thread).
    const auto threadOfText = [this] {
        // Fifty tries at most. If none gives an answer, the caller's own thread id is returned,
        // which the EXPECT_NE below then rejects.
        for (int attempt = 0; attempt < 50; ++attempt) {
            auto request = std::make_shared<HttpRequestMessage>("GET", server_.Url("/text"));
            if (const auto thread = GetResult(TransportThreadAfter(client_->SendAsync(request, {})))) {
                return *thread;
            }
        }
        return std::this_thread::get_id();
    };
    const std::thread::id alone = threadOfText();
    EXPECT_NE(alone, std::this_thread::get_id());
    auto slow = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/slow")), {});
    ASSERT_TRUE(slow_.WaitEntered());
    EXPECT_EQ(threadOfText(), alone);
    // The wait is set up before the gate opens, so the task is still pending. An empty result
    // would not equal the expected id and would fail the check too.
    auto last = TransportThreadAfter(slow);
    slow_.Open();
    EXPECT_EQ(GetResult(last), std::optional<std::thread::id>(alone));
}

TEST_F(HttpTransportTest, CancellingMidTransferEndsTheSendAsCancelled) {
    CancellationTokenSource source;
    auto task = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/slow")), source.Token());
    // Without this the cancel could come before the request was sent, and the test would not cover
    // a transfer already under way.
    ASSERT_TRUE(slow_.WaitEntered());
    source.Cancel();
    EXPECT_THROW(GetResult(task), OperationCanceledException);
    EXPECT_TRUE(task.IsCanceled());
}

TEST_F(HttpTransportTest, TheClientTimeoutEndsARequestAsACancellationWithATimeoutInside) {
    // The client's timeout runs on this manual queue, so the test decides when it elapses while
    // the transfer itself uses real sockets. The scope is declared after the queue and therefore
    // ends before it.
    ManualTimerQueue timers;
    TimerQueueScope scope(timers);
    client_->SetTimeout(2s);
    auto task = client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/slow")), {});
    ASSERT_TRUE(slow_.WaitEntered());
    // Pins the exact limit: at 1999 ms the request must still be pending, and one more millisecond
    // reaches the 2 seconds.
    timers.Advance(1999ms);
    EXPECT_FALSE(task.IsCompleted());
    timers.Advance(1ms);
    try {
        GetResult(task);
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.Message(),
                  "The request was canceled due to the configured HttpClient.Timeout of 2 seconds elapsing.");
        EXPECT_EQ(ExceptionTypeName(e.InnerException()), "TimeoutException");
    }
}

TEST_F(HttpTransportTest, TheTransportsOwnTimeoutIsACancellationNotARequestError) {
    // The client sits directly on a transport with its own timeout, with no factory between. The
    // message checked below differs from that of the client's timeout, which shows which of the
    // two ended the request.
    auto transport = std::make_shared<EngineWebRequestHttpMessageHandler>(1);
    HttpClient client(transport);
    auto task = client.SendAsync(std::make_shared<HttpRequestMessage>("GET", server_.Url("/slow")), {});
    try {
        GetResult(task, 10s);
        FAIL();
    } catch (const OperationCanceledException& e) {
        EXPECT_EQ(e.Message(), "Request timeout");
        EXPECT_EQ(ExceptionMessage(e.InnerException()), "EngineWebRequest has timed out.");
    }
}

TEST_F(HttpTransportTest, AConnectionClosedMidBodyIsAnErrorAndLeavesNoFile) {
    // Ten of 1000 announced bytes must not pass as a short but complete body, neither in memory
    // nor as a download.
    EXPECT_THROW(Send("GET", "/truncated"), HttpRequestException);
    EXPECT_THROW(GetResult(HttpClientExtensions::GetFileAsync(*client_, Uri(server_.Url("/truncated")), downloads_,
                                                              std::nullopt)),
                 HttpRequestException);
    EXPECT_EQ(FilesInDownloads(), 0u);
}

TEST_F(HttpTransportTest, ARefusedConnectionIsAConnectionError) {
    const auto url = server_.Url("/text");
    // The stopped server keeps its port bound without listening, so the connection is refused and
    // cannot reach some other server. The second Stop in TearDown finds no running thread and does
    // nothing.
    server_.Stop();
    try {
        GetResult(client_->SendAsync(std::make_shared<HttpRequestMessage>("GET", url), {}));
        FAIL();
    } catch (const HttpRequestException& e) {
        EXPECT_TRUE(HttpClientExtensions::IsConnectionError(e));
    }
}

TEST_F(HttpTransportTest, AHeaderValueWithALineBreakIsNeverSent) {
    auto request = std::make_shared<HttpRequestMessage>("GET", server_.Url("/echo"));
    // This path accepts the value unchecked, so the send itself has to refuse it; otherwise
    // `X-Injected` would go out as a header line of its own. Add checks at once, and a lone line
    // feed is enough for it to throw.
    ASSERT_TRUE(request->Headers().TryAddWithoutValidation("X-Multi", "a\r\nX-Injected: 1"));
    EXPECT_THROW(GetResult(client_->SendAsync(request, {})), InvalidOperationException);
    EXPECT_THROW(request->Headers().Add("X-Other", "b\nc"), FormatException);
}

TEST_F(HttpTransportTest, BodiesArriveWhole_NativeBytesAndTextAlike) {
    std::mutex mutex;
    std::vector<std::pair<std::string, std::string>> received; // body, content type
    server_.Stop();
    // Declared after the mutex and the list its handler captures by reference, so it is destroyed
    // first and its thread has ended before they go.
    LoopbackServer echo;
    echo.Routes().Post("/post", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        received.emplace_back(req.body, req.get_header_value("Content-Type"));
        res.set_content("ok", "text/plain");
    });
    echo.Start();

    auto text = std::make_shared<HttpRequestMessage>("POST", echo.Url("/post"));
    text->SetContent(std::make_shared<StringContent>(R"({"a":1})", "application/json"));
    EXPECT_EQ(GetResult(client_->SendAsync(text, {}))->StatusCode(), 200);

    auto bytes = std::make_shared<NativeArray<std::uint8_t>>(3, Allocator::Persistent);
    bytes->AsSpan()[0] = 'x';
    // The zero in the middle shows that the length is carried along: code treating the bytes as a
    // C string would send only "x". The expected string below names its length of 3 for the same
    // reason.
    bytes->AsSpan()[1] = 0;
    bytes->AsSpan()[2] = 'y';
    auto native = std::make_shared<HttpRequestMessage>("POST", echo.Url("/post"));
    native->SetContent(std::make_shared<NativeArrayContent>(bytes));
    EXPECT_EQ(GetResult(client_->SendAsync(native, {}))->StatusCode(), 200);

    // An empty body must still arrive as a POST, which the count of three received requests
    // confirms.
    auto empty = std::make_shared<HttpRequestMessage>("POST", echo.Url("/post"));
    empty->SetContent(std::make_shared<ByteArrayContent>(""));
    EXPECT_EQ(GetResult(client_->SendAsync(empty, {}))->StatusCode(), 200);

    // The handler stores each body before it answers, so after three answers all three entries are
    // there; the lock makes reading them from this thread well-defined.
    std::lock_guard lock(mutex);
    ASSERT_EQ(received.size(), 3u);
    // The content was given only `application/json`; the charset is added on the way out.
    EXPECT_EQ(received[0], std::make_pair(std::string(R"({"a":1})"), std::string("application/json; charset=utf-8")));
    EXPECT_EQ(received[1].first, std::string("x\0y", 3));
    EXPECT_EQ(received[2].first, "");
}

} // namespace
} // namespace Corvella::Http
