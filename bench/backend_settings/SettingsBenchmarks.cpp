// The settings store over "prefs.bin" with 1,000 pairs (load; a change and its flush), each beside the plain
// file operation underneath it, and a typed getter through the layered configuration beside a plain map
// lookup and number parse.

#include "backend/settings/DictionaryKeyValueStorage.h"
#include "backend/settings/FileKeyValueStorage.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "backend/settings/SettingsFile.h"
#include "framework/app/ConfigurationRoot.h"
#include "framework/core/TaskUtilities.h"

#include <benchmark/benchmark.h>

#include <charconv>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <unordered_map>

#include <unistd.h>

namespace {

using namespace Corvella;
namespace fs = std::filesystem;

constexpr int PairCount = 1000;

// The same pairs on every call, so the prefs file, the store and the raw bytes hold equal content.
// Pair 2 is "setting_key_2" with "value number 15838"; the largest product, 999 * 7919 =
// 7,911,081, fits an int.
std::vector<std::pair<std::string, std::string>> Pairs() {
    std::vector<std::pair<std::string, std::string>> pairs;
    for (int i = 0; i < PairCount; ++i) {
        pairs.emplace_back("setting_key_" + std::to_string(i), "value number " + std::to_string(i * 7919));
    }
    return pairs;
}

// Can be called repeatedly: create_directories accepts a folder that already exists, and the
// process id gives each run its own.
fs::path BenchFolder() {
    const fs::path folder = fs::temp_directory_path() / ("tillora_bench_settings_" + std::to_string(::getpid()));
    fs::create_directories(folder);
    return folder;
}

fs::path PrefsFile() {
    // Runs once, on the first call. The temporary stream is closed before the path is returned, so
    // both load benchmarks find a complete file and neither times the writing.
    static const fs::path file = [] {
        const fs::path path = BenchFolder() / "prefs.bin";
        std::ofstream(path, std::ios::binary) << SettingsFile::Write(Pairs());
        return path;
    }();
    return file;
}

void BM_SettingsLoad1000Pairs(benchmark::State& state) {
    const fs::path file = PrefsFile();
    for (auto _ : state) {
        // A new store for each iteration, so that no pairs loaded by the previous one are still in
        // memory; building and destroying it count towards the time.
        auto store = std::make_shared<FileKeyValueStorage>(file, KeyComparer::OrdinalIgnoreCase);
        GetResult(store->InitializeAsync({}));
        benchmark::DoNotOptimize(store->Count());
        store->SetAutoFlushCooldownMs(-1);
    }
}
BENCHMARK(BM_SettingsLoad1000Pairs);

// Underneath: reading the file whole into memory.
void BM_SettingsLoadRawFileRead(benchmark::State& state) {
    const fs::path file = PrefsFile();
    for (auto _ : state) {
        std::ifstream stream(file, std::ios::binary);
        // The extra parentheses around the first iterator are needed: without them this line would
        // declare a function named bytes.
        std::string bytes((std::istreambuf_iterator<char>(stream)), std::istreambuf_iterator<char>());
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(BM_SettingsLoadRawFileRead);

void BM_SettingsChangeAndFlush1000Pairs(benchmark::State& state) {
    const fs::path file = BenchFolder() / "flush.bin";
    auto store = std::make_shared<FileKeyValueStorage>(file, KeyComparer::OrdinalIgnoreCase);
    store->SetAutoFlushCooldownMs(-1);
    for (const auto& [key, value] : Pairs()) {
        store->SetValue(key, value);
    }
    std::int64_t round = 0;
    for (auto _ : state) {
        // The key is already among the 1,000 pairs, so the store does not grow, and the number
        // rises each round, so each flush follows a real change of value.
        store->SetValue("setting_key_1", std::to_string(++round));
        GetResult(store->FlushAsync());
    }
    store->Dispose();
}
BENCHMARK(BM_SettingsChangeAndFlush1000Pairs)->Unit(benchmark::kMicrosecond);

// Underneath: writing the same bytes in place, without a temporary file or a sync.
void BM_SettingsFlushRawFileWrite(benchmark::State& state) {
    const fs::path file = BenchFolder() / "raw.bin";
    // Serialized once before the loop, so the loop times the file work alone and not the encoding
    // of the pairs.
    const std::string bytes = SettingsFile::Write(Pairs());
    for (auto _ : state) {
        std::ofstream stream(file, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        // Closed by hand because buffered bytes may reach the file only now; a failure here sets
        // the stream's state in time for good() to show it, which closing in the destructor could
        // not.
        stream.close();
        benchmark::DoNotOptimize(stream.good());
    }
}
BENCHMARK(BM_SettingsFlushRawFileWrite)->Unit(benchmark::kMicrosecond);

// One layer of the layered configuration over an in-memory store.
class StoreProvider final : public IConfigurationProvider {
public:
    bool TryGetValue(std::string_view key, std::string& value) const override { return store.TryGetValue(key, value); }
    // Public so that the benchmark can fill the layer directly; the provider interface is used
    // only for reading.
    DictionaryKeyValueStorage store{KeyComparer::OrdinalIgnoreCase};
};

void BM_TypedGetterFromLayeredConfiguration(benchmark::State& state) {
    auto remote = std::make_shared<StoreProvider>();
    // Stays empty, so the value can come only from remote, and the configuration has two layers to
    // deal with instead of one.
    auto overrides = std::make_shared<StoreProvider>();
    for (int i = 0; i < 200; ++i) {
        remote->store.SetValue("remote_key_" + std::to_string(i), std::to_string(i));
    }
    remote->store.SetValue("teams_unlock_after_level", "10");
    ConfigurationRoot configuration({remote, overrides});
    for (auto _ : state) {
        benchmark::DoNotOptimize(KeyValueStorageExtensions::GetInt(configuration, "teams_unlock_after_level", 0));
    }
}
BENCHMARK(BM_TypedGetterFromLayeredConfiguration);

// Underneath: one map lookup and one number parse.
void BM_TypedGetterRawMapAndParse(benchmark::State& state) {
    // Holds the same 201 entries as the remote layer, but compares keys exactly, while the layers
    // ignore case.
    std::unordered_map<std::string, std::string> values;
    for (int i = 0; i < 200; ++i) {
        values.emplace("remote_key_" + std::to_string(i), std::to_string(i));
    }
    values.emplace("teams_unlock_after_level", "10");
    // Built before the loop, so the lookup does not pay for making a std::string from the literal.
    const std::string key = "teams_unlock_after_level";
    for (auto _ : state) {
        int parsed = 0;
        const auto found = values.find(key);
        if (found != values.end()) {
            // from_chars works on the character range, without a terminator or a locale: "10"
            // gives 10. If no number can be read, parsed keeps its 0.
            std::from_chars(found->second.data(), found->second.data() + found->second.size(), parsed);
        }
        benchmark::DoNotOptimize(parsed);
    }
}
BENCHMARK(BM_TypedGetterRawMapAndParse);

} // namespace
