// The support report's body: the last 512 KiB of a 2 MiB log, put into the multipart form and gzip-compressed
// while it is read in 64 KiB pieces (the way the transport reads it), beside the raw primitive: one zlib
// gzip pass over the same 512 KiB already in memory. The form's extra cost is the window and the part framing;
// it never holds the log whole.

#include "backend/support/SupportContents.h"
#include "framework/core/TaskUtilities.h"

#include <benchmark/benchmark.h>
#include <zlib.h>

#include <sstream>
#include <vector>

namespace Corvella::Support {
namespace {

constexpr std::size_t LogSize = 2 * 1024 * 1024;
constexpr std::int64_t Limit = 524288;

const std::string& LogText() {
    static const std::string text = [] {
        std::string log;
        log.reserve(LogSize);
        std::uint32_t state = 12345;
        while (log.size() < LogSize) {
            state = state * 1664525u + 1013904223u;
            log += "[12:34:56.7890][I][Level] Played word number " + std::to_string(state % 100000) + "\n";
        }
        log.resize(LogSize);
        return log;
    }();
    return text;
}

void BM_GzipFormOfTheLogTail(benchmark::State& state) {
    std::vector<std::uint8_t> buffer(64 * 1024);
    std::int64_t compressed = 0;
    for (auto _ : state) {
        auto form = std::make_shared<MultipartFormDataContent>("bench0boundary");
        form->AddText("ticketType", "Bug");
        form->AddStream("currentLog",
                        std::make_unique<LimitedLengthStream>(LimitedLengthStream::ReadOrigin::LastBytes, Limit,
                                                              std::make_unique<std::istringstream>(LogText())),
                        "currentLog");
        GzipCompressedContent gzip(form);
        auto stream = GetResult(gzip.ReadAsStreamAsync());
        compressed = 0;
        for (;;) {
            const std::int32_t n = GetResult(stream->ReadAsync(buffer, {}));
            if (n <= 0) {
                break;
            }
            compressed += n;
        }
        benchmark::DoNotOptimize(compressed);
    }
    state.SetBytesProcessed(state.iterations() * Limit);
    state.counters["gzip_bytes"] = static_cast<double>(compressed);
}
BENCHMARK(BM_GzipFormOfTheLogTail)->Unit(benchmark::kMillisecond);

void BM_RawGzipOfTheTail(benchmark::State& state) {
    const std::string tail = LogText().substr(LogSize - Limit);
    std::vector<std::uint8_t> out(compressBound(static_cast<uLong>(tail.size())) + 64);
    std::int64_t compressed = 0;
    for (auto _ : state) {
        z_stream zs{};
        deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 15 + 16, 8, Z_DEFAULT_STRATEGY);
        zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(tail.data()));
        zs.avail_in = static_cast<uInt>(tail.size());
        zs.next_out = out.data();
        zs.avail_out = static_cast<uInt>(out.size());
        deflate(&zs, Z_FINISH);
        compressed = static_cast<std::int64_t>(zs.total_out);
        deflateEnd(&zs);
        benchmark::DoNotOptimize(compressed);
    }
    state.SetBytesProcessed(state.iterations() * Limit);
    state.counters["gzip_bytes"] = static_cast<double>(compressed);
}
BENCHMARK(BM_RawGzipOfTheTail)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace Corvella::Support
