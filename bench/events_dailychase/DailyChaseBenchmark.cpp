// The daily chase's level lookup, which the level screen and the lobby button ask on every check of the campaign:
// the hashed name of the level file and the answer from memory (goal: under 2 µs), beside one MD5 of the same
// bytes, which the lookup cannot go below.

#include "events/dailychase/DailyChaseLevelLoader.h"

#include "framework/common/HashUtility.h"
#include "framework/logging/NullLogger.h"

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>

namespace Corvella::Tillora {
namespace {

constexpr const char* BenchSalt = "bench-salt-0015";
constexpr const char* BenchLevel =
    R"({"id":"c1","letters":"TEA","rows":1,"cols":3,"ws":[{"w":"TEA","row":0,"col":0}]})";

class BenchChasePreferences final : public IDailyChasePreferences {
public:
    std::optional<std::string> GetString(const std::string& key) const override {
        const auto found = values.find(key);
        return found == values.end() ? std::nullopt : std::optional(found->second);
    }
    void SetString(const std::string& key, const std::string& value) override { values[key] = value; }
    void DeleteKey(const std::string& key) override { values.erase(key); }
    std::map<std::string, std::string> values;
};

void BM_Md5OfTheSameBytes(benchmark::State& state) {
    const std::string text = std::string("chase_1_") + BenchSalt;
    for (auto _ : state) {
        benchmark::DoNotOptimize(HashUtility::GetMd5Hash(std::string_view(text)));
    }
}
BENCHMARK(BM_Md5OfTheSameBytes);

void BM_HashedName(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DailyChaseLevelLoader::GetLevelNameHash("chase_1", BenchSalt));
    }
}
BENCHMARK(BM_HashedName);

// The stored file of the same name: the stored pair is checked once, then answers as memory would.
void BM_LookupOfTheStoredLevel(benchmark::State& state) {
    auto preferences = std::make_shared<BenchChasePreferences>();
    preferences->SetString(DailyChaseLevelLoader::LevelNameKey,
                           DailyChaseLevelLoader::GetLevelNameHash("chase_1", BenchSalt));
    preferences->SetString(DailyChaseLevelLoader::LevelKey, BenchLevel);
    DailyChaseLevelLoaderOptions options;
    options.Salt = BenchSalt;
    options.Preferences = preferences;
    const auto loader =
        DailyChaseLevelLoader::Create(nullptr, nullptr, nullptr, Logging::NullLogger::Instance(), options);
    std::string text;
    for (auto _ : state) {
        benchmark::DoNotOptimize(loader->TryGetDailyChaseLevelJson("chase_1", text));
    }
    if (text != BenchLevel) {
        state.SkipWithError("the stored level did not answer");
    }
}
BENCHMARK(BM_LookupOfTheStoredLevel);

} // namespace
} // namespace Corvella::Tillora
