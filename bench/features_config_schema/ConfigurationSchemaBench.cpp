// Binding the whole built-in configuration archive at start (goal: well under 20 ms): the archive opened the
// way a first run opens it and every data tag read with its record type, beside the raw primitive (the same
// data sets parsed into plain JSON values), and the binding alone on texts already in memory.

#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/game/GameDataTags.h"

#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/JsonText.h"
#include "framework/logging/NullLogger.h"
#include "support/BuildPaths.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace Corvella::Tillora {
namespace {

namespace fs = std::filesystem;

// The first two benchmarks open a new provider in each pass, so opening, reading and disposing are
// all timed. The last two load the texts once before their loop and time only the work on strings
// in memory. Both pairs walk the same table of tags in the same order, which makes their figures
// comparable.
DataTagTable FullTable() {
    DataTagTable table;
    AddGameDataTags(table);
    return table;
}

// Owns the cache folder for as long as it lives. The process id keeps two concurrent runs apart,
// but two instances in one process would get the same path, and the first one destroyed would
// delete the folder under the other. Keep their lifetimes from overlapping.
struct Archive {
    Archive() : cache(fs::temp_directory_path() / ("tillora_schema_bench_" + std::to_string(::getpid()))) {
        fs::create_directories(cache);
    }
    ~Archive() {
        // The overload with an error code reports a failed removal instead of throwing, since an
        // exception leaving a destructor would end the process.
        std::error_code ignored;
        fs::remove_all(cache, ignored);
    }

    // Builds and initializes another provider on each call, over the same cache folder. The caller
    // disposes it.
    std::shared_ptr<Data::RemoteZipArchiveDataProvider> Open() const {
        Data::RemoteZipArchiveDataProviderBuilder builder(Logging::NullLogger::Instance(), factory, "Configuration");
        builder.WithFileCache(cache.string());
        // The archive's name and its folder are passed separately, so only the parent of the
        // configured path is used here.
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(
            builder, "Configuration.zip", fs::path(TILLORA_SHIPPED_CONFIGURATION).parent_path().string());
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        auto provider = builder.Build();
        GetResult(provider->InitializeAsync({}));
        return provider;
    }

    fs::path cache;
    std::shared_ptr<Http::HttpClientFactory> factory = std::make_shared<Http::HttpClientFactory>(
        Logging::NullLoggerFactory::Instance(), std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
};

void BM_StartAndBindEveryDataTag(benchmark::State& state) {
    Archive archive;
    const DataTagTable table = FullTable();
    for (auto _ : state) {
        auto provider = archive.Open();
        for (const auto& entry : table.Entries()) {
            // The record type comes from the table at run time, which lets one loop read tags of
            // different types.
            benchmark::DoNotOptimize(GetResult(provider->GetDataAsync(entry.Tag, *entry.Type, {})));
        }
        provider->Dispose();
    }
    // Reported so that the time can be divided by it: 10 ms over 100 tags would be 0.1 ms per tag.
    state.counters["tags"] = static_cast<double>(table.Entries().size());
}
BENCHMARK(BM_StartAndBindEveryDataTag)->Unit(benchmark::kMillisecond);

void BM_StartAndParseEveryDataSetRaw(benchmark::State& state) {
    Archive archive;
    const DataTagTable table = FullTable();
    for (auto _ : state) {
        auto provider = archive.Open();
        for (const auto& entry : table.Entries()) {
            // Asking for a plain JSON value leaves out the record type, so the gap to the
            // benchmark above is what the records cost.
            benchmark::DoNotOptimize(GetResult(provider->GetDataAsync<Json::JsonValue>(entry.Tag)));
        }
        provider->Dispose();
    }
}
BENCHMARK(BM_StartAndParseEveryDataSetRaw)->Unit(benchmark::kMillisecond);

// The strings are owned copies, so they outlive the archive and provider, which exist only inside
// the constructor.
struct Texts {
    Texts() {
        Archive archive;
        auto provider = archive.Open();
        for (const auto& entry : table.Entries()) {
            const auto text = GetResult(provider->GetDataAsync<std::string>(entry.Tag));
            // A tag without text becomes the JSON literal null, which keeps one entry per tag and
            // still parses.
            values.emplace_back(entry.Tag, text ? *text : std::string("null"));
        }
        provider->Dispose();
    }
    // This initializer runs before the constructor body, which already loops over the table.
    DataTagTable table = FullTable();
    std::vector<std::pair<std::string, std::string>> values;
};

void BM_BindEveryDataSetText(benchmark::State& state) {
    const Texts texts;
    for (auto _ : state) {
        for (const auto& [tag, text] : texts.values) {
            benchmark::DoNotOptimize(texts.table.Bind(tag, text));
        }
    }
}
// Microseconds here against milliseconds above: 1500 in this row compares with 1.5 there.
BENCHMARK(BM_BindEveryDataSetText)->Unit(benchmark::kMicrosecond);

void BM_ParseEveryDataSetTextRaw(benchmark::State& state) {
    const Texts texts;
    for (auto _ : state) {
        for (const auto& [tag, text] : texts.values) {
            benchmark::DoNotOptimize(Json::JsonText::Parse(text));
        }
    }
}
BENCHMARK(BM_ParseEveryDataSetTextRaw)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace Corvella::Tillora
