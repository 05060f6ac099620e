// A 32 MiB answer through the libcurl transport from a loopback server: streamed into a file by a download
// beside the same answer held in memory by a plain send (the raw path), with the peak resident memory of
// each run (the server makes its body chunk by chunk, so the figure is the client's).

#include "../../tests/backend/http/LoopbackServer.h"

#include "backend/http/EngineWebRequestUtility.h"
#include "backend/http/HttpClientExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>

namespace Corvella::Http {
namespace {

constexpr std::size_t BodySize = 32 * 1024 * 1024;
constexpr std::size_t Chunk = 64 * 1024;

// Peak resident memory since the last reset, in MiB (Linux).
void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}
double PeakMemoryMiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::stod(line.substr(6)) / 1024.0;
        }
    }
    return 0;
}

struct Server {
    Server() {
        server.Routes().Get("/big", [](const httplib::Request&, httplib::Response& res) {
            res.set_content_provider(BodySize, "application/octet-stream",
                                     [](size_t offset, size_t length, httplib::DataSink& sink) {
                                         static const std::string chunk(Chunk, 'z');
                                         sink.write(chunk.data(), std::min({length, Chunk, BodySize - offset}));
                                         return true;
                                     });
        });
        server.Start(true);
        factory = EngineWebRequestUtility::CreateHttpClientFactory(Logging::NullLoggerFactory::Instance());
        client = factory->CreateClient("Bench");
        client->SetMaxResponseContentBufferSize(2 * BodySize);
    }
    ~Server() {
        client->Dispose();
        factory->Dispose();
        server.Stop();
        std::error_code ignored;
        std::filesystem::remove_all(downloads, ignored);
    }

    Testing::LoopbackServer server;
    std::shared_ptr<HttpClientFactory> factory;
    std::shared_ptr<HttpClient> client;
    std::filesystem::path downloads =
        std::filesystem::temp_directory_path() / ("tillora_bench_dl_" + std::to_string(::getpid()));
};

void BM_DownloadToFile(benchmark::State& state) {
    Server s;
    const Uri uri(s.server.Url("/big"));
    ResetPeakMemory();
    for (auto _ : state) {
        auto result = GetResult(HttpClientExtensions::GetFileAsync(*s.client, uri, s.downloads, std::nullopt));
        std::filesystem::remove(result.EnsureFileAndSuccessStatusCode());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodySize));
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}

void BM_SendHeldInMemory(benchmark::State& state) {
    Server s;
    const auto url = s.server.Url("/big");
    ResetPeakMemory();
    for (auto _ : state) {
        auto response = GetResult(s.client->SendAsync(std::make_shared<HttpRequestMessage>("GET", url), {}));
        std::int64_t length = 0;
        response->Content()->TryComputeLength(length);
        benchmark::DoNotOptimize(length);
        response->Dispose();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * BodySize));
    state.counters["peak_rss_MiB"] = PeakMemoryMiB();
}

BENCHMARK(BM_DownloadToFile)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SendHeldInMemory)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
} // namespace Corvella::Http
