// Requests per second through the full client chain (proxy and shared queues, connection status, libcurl
// transport) against a loopback server, with 1 and 8 requests in flight, beside the raw primitive: a bare
// libcurl request (one reused easy handle, so one kept-alive connection) to the same server, accepting the
// same encodings. GETs and POSTs of a small body: a POST, which the transport never sends twice, still rides
// the kept connections; the bare POST on a new connection each time shows what taking one for every POST
// would cost instead. "switches" counts the context switches of the whole process (client, transport, queues and
// the server) per request (getrusage); "handoffs" only the voluntary ones (a thread waiting for another), which a
// loaded machine's preemptions do not inflate; "cpu_us" the processor time of the whole process per request.
//
// Both sides use the same server, which keeps its connections for the whole run: the server's default of five
// requests per connection made the client connect again every five requests, and with eight requests in flight
// the burst of new connections overflowed the server's short listen backlog, so that a dropped connection
// attempt stalled the run for the second a retry takes.
//
// On a shared or virtual machine a loopback round trip drifts by more between two runs a minute apart (a bare
// request at 88 µs in one and 127 µs in the next) than the chain adds to it, so compare the chain with the bare
// request from repetitions interleaved in one run, and take the ratio of their medians (the flags, on one line:
// --benchmark_repetitions=15 --benchmark_min_time=0.3 --benchmark_enable_random_interleaving=true
// --benchmark_report_aggregates_only=true).

#include "../../tests/backend/http/LoopbackServer.h"

#include "backend/http/EngineWebRequestConnectionStatusHandler.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpClientFactory.h"
#include "backend/http/HttpContent.h"
#include "framework/app/ActionQueues.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <benchmark/benchmark.h>
#include <curl/curl.h>
#include <sys/resource.h>

#include <limits>
#include <string_view>
#include <vector>

namespace Corvella::Http {
namespace {

// A type the server does not compress, so that the figures show the client's own cost rather than the
// server's compression.
constexpr const char* kContentType = "application/octet-stream";
// What a POST sends.
constexpr std::string_view kPostBody = R"({"name":"ann","count":4})";

struct Switches {
    double All = 0;
    double Voluntary = 0;
    // Processor time of the whole process (user and system), in microseconds.
    double Cpu = 0;
};

double Microseconds(const timeval& time) {
    return static_cast<double>(time.tv_sec) * 1e6 + static_cast<double>(time.tv_usec);
}

// Context switches and processor time of every thread of the process so far.
Switches ContextSwitches() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return {static_cast<double>(usage.ru_nvcsw + usage.ru_nivcsw), static_cast<double>(usage.ru_nvcsw),
            Microseconds(usage.ru_utime) + Microseconds(usage.ru_stime)};
}

void CountSwitches(benchmark::State& state, Switches before, std::int64_t requests) {
    const auto now = ContextSwitches();
    const auto count = static_cast<double>(std::max<std::int64_t>(requests, 1));
    state.counters["switches"] = (now.All - before.All) / count;
    state.counters["handoffs"] = (now.Voluntary - before.Voluntary) / count;
    state.counters["cpu_us"] = (now.Cpu - before.Cpu) / count;
}

// Answers a GET or a POST of "/score" on kept-alive connections that are never closed for their number of
// requests.
void ServeScore(Testing::LoopbackServer& server) {
    const auto answer = [](const httplib::Request&, httplib::Response& res) {
        res.set_content(R"({"name":"ann","count":3})", kContentType);
    };
    server.Routes().Get("/score", answer);
    server.Routes().Post("/score", answer);
    server.Routes().set_keep_alive_max_count(std::numeric_limits<std::size_t>::max());
    server.Start(true);
}

struct Chain {
    Chain() {
        ServeScore(server);
        queues = ActionQueues::Create(*Logging::NullLoggerFactory::Instance());
        queues.Publish();
        queues.Start();
        HttpConnectionStatusOptions options;
        options.SetPingInterval(std::chrono::seconds{600});
        status = EngineWebRequestUtility::CreateHttpConnectionStatusHandler(
            EngineWebRequestUtility::CreateHttpMessageHandler(), options);
        status->Start();
        factory = std::make_shared<HttpClientFactory>(Logging::NullLoggerFactory::Instance(), status);
        factory->SetUseRequestQueue(true);
        client = factory->CreateClient("Bench");
    }
    ~Chain() {
        client->Dispose();
        factory->Dispose();
        queues.Dispose();
        server.Stop();
    }

    Testing::LoopbackServer server;
    ActionQueues queues;
    std::shared_ptr<HttpConnectionStatusHandler> status;
    std::shared_ptr<HttpClientFactory> factory;
    std::shared_ptr<HttpClient> client;
};

void RunRequests(benchmark::State& state, const char* method, HttpRequestPriority priority) {
    Chain chain;
    const auto inFlight = static_cast<int>(state.range(0));
    const auto url = chain.server.Url("/score");
    const bool post = std::string_view(method) == HttpMethods::Post;
    const auto sendRound = [&] {
        std::vector<Task<std::string>> tasks;
        tasks.reserve(static_cast<std::size_t>(inFlight));
        for (int i = 0; i < inFlight; ++i) {
            auto request = std::make_shared<HttpRequestMessageWithMetadata>(method, url);
            request->SetPriority(priority);
            request->SetIsText(true);
            if (post) {
                request->SetContent(std::make_shared<StringContent>(std::string(kPostBody), "application/json"));
            }
            tasks.push_back(HttpClientExtensions::GetStringCore(*chain.client, request, {}));
        }
        for (auto& task : tasks) {
            benchmark::DoNotOptimize(GetResult(task).size());
        }
    };
    sendRound(); // opens the connections before the timing starts
    const auto switches = ContextSwitches();
    for (auto _ : state) {
        sendRound();
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
    CountSwitches(state, switches, state.iterations() * inFlight);
}

// Normal requests share the background queue (2 at once).
void BM_QueuedRequests(benchmark::State& state) {
    RunRequests(state, HttpMethods::Get, HttpRequestPriority::Normal);
}
// Realtime requests bypass the queues.
void BM_RealtimeRequests(benchmark::State& state) {
    RunRequests(state, HttpMethods::Get, HttpRequestPriority::Realtime);
}
void BM_QueuedPosts(benchmark::State& state) {
    RunRequests(state, HttpMethods::Post, HttpRequestPriority::Normal);
}
void BM_RealtimePosts(benchmark::State& state) {
    RunRequests(state, HttpMethods::Post, HttpRequestPriority::Realtime);
}

std::size_t KeepBody(char* data, std::size_t size, std::size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

// Bare libcurl requests from one easy handle, set up by `configure` beside what every one sets.
template <typename Configure> void RunBareRequests(benchmark::State& state, Configure configure) {
    Testing::LoopbackServer server;
    ServeScore(server);
    const std::string url = server.Url("/score");
    CURL* easy = curl_easy_init();
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &KeepBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    // The same request as the transport's: every encoding libcurl decodes is accepted (the server compresses).
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    configure(easy);
    curl_easy_perform(easy); // opens the connection before the timing starts
    const auto switches = ContextSwitches();
    for (auto _ : state) {
        body.clear();
        curl_easy_perform(easy);
        benchmark::DoNotOptimize(body.size());
    }
    CountSwitches(state, switches, state.iterations());
    curl_easy_cleanup(easy);
    server.Stop();
    state.SetItemsProcessed(state.iterations());
}

void BM_BareLibcurlRequest(benchmark::State& state) {
    RunBareRequests(state, [](CURL*) {});
}

// 0: on the kept connection; 1: on a new connection each time, closed after the answer.
void BM_BareLibcurlPost(benchmark::State& state) {
    const bool newConnection = state.range(0) != 0;
    RunBareRequests(state, [newConnection](CURL* easy) {
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kPostBody.size()));
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kPostBody.data());
        if (newConnection) {
            curl_easy_setopt(easy, CURLOPT_FRESH_CONNECT, 1L);
            curl_easy_setopt(easy, CURLOPT_FORBID_REUSE, 1L);
        }
    });
}
BENCHMARK(BM_BareLibcurlRequest)->UseRealTime();
BENCHMARK(BM_BareLibcurlPost)->ArgName("new_connection")->Arg(0)->Arg(1)->UseRealTime();

BENCHMARK(BM_QueuedRequests)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_RealtimeRequests)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_QueuedPosts)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_RealtimePosts)->Arg(1)->Arg(8)->UseRealTime();

} // namespace
} // namespace Corvella::Http
