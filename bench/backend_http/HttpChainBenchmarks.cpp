// Requests per second through the full client chain (proxy and shared queues, connection status, libcurl
// transport) against a loopback server, with 1 and 8 requests in flight.

#include "../../tests/backend/http/LoopbackServer.h"

#include "backend/http/EngineWebRequestConnectionStatusHandler.h"
#include "backend/http/HttpClientExtensions.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/app/ActionQueues.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace Corvella::Http {
namespace {

struct Chain {
    Chain() {
        server.Routes().Get("/score", [](const httplib::Request&, httplib::Response& res) {
            res.set_content(R"({"name":"ann","count":3})", "application/json");
        });
        server.Start(true);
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

void RunRequests(benchmark::State& state, HttpRequestPriority priority) {
    Chain chain;
    const auto inFlight = static_cast<int>(state.range(0));
    const auto url = chain.server.Url("/score");
    for (auto _ : state) {
        std::vector<Task<std::string>> tasks;
        tasks.reserve(static_cast<std::size_t>(inFlight));
        for (int i = 0; i < inFlight; ++i) {
            auto request = std::make_shared<HttpRequestMessageWithMetadata>(HttpMethods::Get, url);
            request->SetPriority(priority);
            request->SetIsText(true);
            tasks.push_back(HttpClientExtensions::GetStringCore(*chain.client, request, {}));
        }
        for (auto& task : tasks) {
            benchmark::DoNotOptimize(GetResult(task).size());
        }
    }
    state.SetItemsProcessed(state.iterations() * inFlight);
}

// Normal requests share the background queue (2 at once).
void BM_QueuedRequests(benchmark::State& state) {
    RunRequests(state, HttpRequestPriority::Normal);
}
// Realtime requests bypass the queues.
void BM_RealtimeRequests(benchmark::State& state) {
    RunRequests(state, HttpRequestPriority::Realtime);
}

BENCHMARK(BM_QueuedRequests)->Arg(1)->Arg(8)->UseRealTime();
BENCHMARK(BM_RealtimeRequests)->Arg(1)->Arg(8)->UseRealTime();

} // namespace
} // namespace Corvella::Http
