// Cold start of the bank on the shipped packs: describing the shipped language (reading "params.json" and
// tagging every shipped chunk), making the bank over an empty cache, reading level 1 out of the shipped
// chunk and building it. And the build-time generation of the shipped pack (300 levels, generated and packed).

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClientFactory.h"
#include "framework/core/TaskUtilities.h"
#include "framework/globalization/Culture.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelBankImpl.h"
#include "puzzle/levelbank/LevelBankOptionsScriptableObject.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "puzzle/serialization/CrossWordLevelDataExtensions.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "support/BuildPaths.h"
#include "tools/chunkpack/ChunkPacker.h"
#include "tools/levelgen/LevelGenCommand.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <sstream>

#include <unistd.h>

namespace {

using namespace Corvella;
using namespace Corvella::LevelBank;
namespace fs = std::filesystem;

// Returns an empty directory of the caller's own. The process id keeps two runs at the same time
// apart: "cold" in process 4242 ends in "tillora_bank_bench_cold_4242". The removal first clears
// what an earlier process with the same id may have left. Removing the directory afterwards is up
// to the caller.
fs::path BenchDirectory(const char* name) {
    const fs::path path =
        fs::temp_directory_path() / ("tillora_bank_bench_" + std::string(name) + "_" + std::to_string(::getpid()));
    fs::remove_all(path);
    fs::create_directories(path);
    return path;
}

void BM_ColdStartFromShippedPack(benchmark::State& state) {
    const fs::path shipped = TILLORA_SHIPPED_DIR;
    const fs::path root = BenchDirectory("cold");
    // The serializer is a shared instance this pointer does not own, so the deleter does nothing;
    // the default one would call delete on it when the last copy goes.
    const auto serializer =
        std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(), [](const IObjectSerializer*) {});
    // The client factory, the difficulty group and the culture are made once and reused. Only what
    // is created inside the loop counts towards the cold start.
    auto factory = std::make_shared<Http::HttpClientFactory>(
        Logging::NullLoggerFactory::Instance(), std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    auto group = std::make_shared<DiffConfig::LevelDiffConfig>([] { return std::optional<std::string>("A"); },
                                                               DiffConfig::LevelDiffConfig::ConfigurationValue{},
                                                               DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    const auto culture = Globalization::Culture::Get("en");
    for (auto _ : state) {
        // Emptying the bank's folder is left out of the time. Without it, a later iteration could
        // find files stored by an earlier one and would no longer be a cold start. The previous
        // iteration's bank variable has already gone out of scope here.
        state.PauseTiming();
        fs::remove_all(root / "Banks");
        state.ResumeTiming();

        LevelBankOptionsScriptableObject asset;
        // The description is made anew on each pass because it is part of the measured start, and
        // it is stored in the asset before ToOptions is called on it below.
        asset.SetCache({asset.DescribeShippedLanguage(shipped, "en")});
        LevelBankServices services;
        services.Logger = Logging::NullLogger::Instance();
        services.HttpClient = factory->CreateClient(asset.Tag());
        services.Serializer = serializer;
        services.FallbackChunkProvider = std::make_shared<StreamingAssetsFallbackChunkProvider>(
            asset.Tag(), asset.StreamingAssetsFolderName(), shipped.string());
        // The server address given here is this machine itself, so the run relies on no outside
        // network; the level is meant to come from the shipped folder handed to the fallback
        // provider.
        auto bank = std::make_shared<LevelBankImpl>(asset.ToOptions("http://127.0.0.1:9/", root), services);
        // GetResult waits for the read to finish, so the wall time covers work done on other
        // threads too, while the CPU time reported by default is that of the benchmark's own
        // thread.
        const auto record = GetResult(
            CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzle::Serialization::WordPuzzleChunkLevelDto>(
                bank, "en", 1, group, JsonObjectSerializer::Instance(), {}));
        benchmark::DoNotOptimize(WordPuzzle::Serialization::CrossWordLevelDataExtensions::BuildLevel(record, culture));
    }
    fs::remove_all(root);
}
BENCHMARK(BM_ColdStartFromShippedPack)->Unit(benchmark::kMillisecond);

void BM_GenerateShippedPack(benchmark::State& state) {
    const fs::path root = BenchDirectory("generate");
    for (auto _ : state) {
        // Both folders are dropped on each pass, so the generator and the packer never meet the
        // output of the pass before.
        fs::remove_all(root / "generated");
        fs::remove_all(root / "packed");
        // The generator's messages go into these strings instead of the benchmark's report, and
        // the error text is at hand if it fails.
        std::ostringstream out;
        std::ostringstream err;
        const int code = Tools::LevelGen::RunLevelGen({"--words", "/usr/share/dict/american-english", "--out",
                                                       (root / "generated").string(), "--lang", "en", "--count", "300",
                                                       "--seed", "1"},
                                                      fs::path(TILLORA_RESOURCES_DIR) / "levelgen", out, err);
        // SkipWithError only marks the run as failed and does not leave the loop. The break keeps
        // the packer from running on a folder that was not fully generated, and still lets the
        // cleanup after the loop happen.
        if (code != 0) {
            state.SkipWithError(err.str().c_str());
            break;
        }
        benchmark::DoNotOptimize(Tools::ChunkPack::ChunkPacker::PackFolder(root / "generated", root / "packed"));
    }
    fs::remove_all(root);
}
BENCHMARK(BM_GenerateShippedPack)->Unit(benchmark::kMillisecond);

} // namespace
