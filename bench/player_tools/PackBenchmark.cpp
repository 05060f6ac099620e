// Packing and unpacking a save-sized JSON text (about 100 kB) through the packed-JSON tools, beside raw zlib
// gzip of the same bytes in the same run. The goal is the tools within 1.5 times raw zlib.

#include "common/PlayerTrees.h"
#include "player/tools/RawZlib.h"

#include "player/tools/AppTools.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace {

using namespace Corvella::Tillora;
using Testing::RawGunzip;
using Testing::RawGzip;

// A save-like tree: a profile with task statuses and farm-object states, about 100 kB of JSON.
JsonTreeMap SaveTree() {
    JsonTreeMap tree;
    tree["player"] = Corvella::Bench::PlayerTree(900, 800);
    // The value is above 2^53, so a double could not hold it exactly; the explicit std::int64_t
    // keeps it whole.
    tree["ts"] = std::int64_t{638'412'345'678'901'234};
    return tree;
}

// The text is built on the first call and kept for the whole process, so the benchmarks that use
// it work on the same bytes, however often the framework reruns them to settle the iteration
// count.
const std::string& SaveJson() {
    static const std::string json = AppTools::ToJsonText(SaveTree());
    return json;
}

void BM_Write_ToJsonText_Tree(benchmark::State& state) {
    // Building the tree and wrapping it in std::any happen once, before the loop, so only the
    // writing is timed.
    const std::any data = SaveTree();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTools::ToJsonText(data));
    }
    // Throughput is counted in bytes of plain JSON, here and in the packing and unpacking runs
    // below, never in packed bytes. That makes their rates comparable: 1000 iterations over a
    // 100,000-byte text count as 100 MB whatever the packed size is.
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
    state.counters["json_bytes"] = static_cast<double>(SaveJson().size());
}
BENCHMARK(BM_Write_ToJsonText_Tree);

void BM_Pack_ZipToStr_Text(benchmark::State& state) {
    const std::string& json = SaveJson();
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTools::ZipToStr(json));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_Pack_ZipToStr_Text);

// Starts from the tree instead of finished text, so set beside the text run it shows what starting
// one step earlier costs.
void BM_Pack_ZipToStr_Tree(benchmark::State& state) {
    const JsonTreeMap tree = SaveTree();
    const std::any data = tree;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTools::ZipToStr(data));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
}
BENCHMARK(BM_Pack_ZipToStr_Tree);

void BM_Raw_ZlibGzip(benchmark::State& state) {
    const std::string& json = SaveJson();
    for (auto _ : state) {
        benchmark::DoNotOptimize(RawGzip(json));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(json.size()));
}
BENCHMARK(BM_Raw_ZlibGzip);

// The input is what ZipToStr returns, made once before the loop, so this run covers the way back
// from the packed string form.
void BM_Unpack_UnzipSmart_Base64Gzip(benchmark::State& state) {
    const std::string packed = AppTools::ZipToStr(SaveJson());
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTools::UnzipSmart(packed));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
}
BENCHMARK(BM_Unpack_UnzipSmart_Base64Gzip);

void BM_Unpack_UnzipSmart_Gzip(benchmark::State& state) {
    const std::string gzip = RawGzip(SaveJson());
    // The span only views the memory of the gzip string, which therefore has to stay alive and
    // unchanged through the loop. Passing bytes rather than a string lets this run skip the text
    // form used above.
    const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(gzip.data()), gzip.size());
    for (auto _ : state) {
        benchmark::DoNotOptimize(AppTools::UnzipSmart(bytes));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
}
BENCHMARK(BM_Unpack_UnzipSmart_Gzip);

void BM_Raw_ZlibGunzip(benchmark::State& state) {
    const std::string gzip = RawGzip(SaveJson());
    for (auto _ : state) {
        // The unpacked size is handed over by the caller. Asking for it on each pass is cheap,
        // because the text was already built for the line that made the gzip.
        benchmark::DoNotOptimize(RawGunzip(gzip, SaveJson().size()));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(SaveJson().size()));
}
BENCHMARK(BM_Raw_ZlibGunzip);

} // namespace
