// Reading one level out of a chunk of 100 levels: cold, through the bank's chunk reader (the cached file is
// opened, the chunk archive and its nested archive are opened, the difficulty file is parsed, the record is
// unscrambled and parsed), and warm, on a chunk archive that is already open in memory.

#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelBankChunkReader.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/levelbank/LocalFileCache.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "tools/chunkpack/ChunkArchiveWriter.h"

#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpClient.h"
#include "framework/core/TaskUtilities.h"
#include "framework/logging/NullLogger.h"
#include "framework/platform/JsonObjectSerializer.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>

namespace {

using namespace Corvella;
using namespace Corvella::LevelBank;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;
namespace fs = std::filesystem;

constexpr int LevelsPerChunk = 100;

std::vector<std::uint8_t> BuildChunk() {
    Tools::ChunkPack::ChunkContents contents;
    contents.Meta = R"({"lang":"en","chunk":1})";
    std::string difficulties = R"({"levelConfigs":[)";
    contents.LevelRecords.emplace();
    for (int id = 1; id <= LevelsPerChunk; ++id) {
        const std::string name = "en_" + std::to_string(id) + ".bytes";
        difficulties += (id == 1 ? "" : ",");
        difficulties +=
            R"({"id":)" + std::to_string(id) + R"(,"custom":")" + name + R"(","d":1,"c":10,"s":2,"cmlpmt":0})";
        contents.LevelRecords->push_back(
            {name,
             R"({"id":")" + std::to_string(id) +
                 R"(","letters":"stone","pletters":"","rows":5,"cols":5,"mov":30,"dws":["note","tone","nose","ones"],)"
                 R"("ws":[{"w":"stone","v":false,"row":0,"col":0},{"w":"tones","v":true,"row":0,"col":1},)"
                 R"({"w":"notes","v":false,"row":4,"col":0},{"w":"onset","v":true,"row":0,"col":4}]})"});
    }
    difficulties += "]}";
    for (const char* file : {"difficulties_a.json", "difficulties_b.json", "difficulties_c.json"}) {
        contents.Entries.push_back({file, difficulties});
    }
    return Tools::ChunkPack::ChunkArchiveWriter::BuildChunkArchive(contents);
}

struct Fixture {
    Fixture() {
        root = fs::temp_directory_path() / ("tillora_levelbank_bench_" + std::to_string(::getpid()));
        fs::create_directories(root);
        auto logger = Logging::NullLogger::Instance();
        cache = std::make_shared<FileCache::LocalFileCache>(logger, root, "Bench");
        chunk = BuildChunk();
        const fs::path file = cache->GetTempFilesDirectory() / "chunk";
        std::ofstream(file, std::ios::binary)
            .write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size()));
        cache->Add(FileCache::LocalFileCacheKey("chunk_1.zip", "en", 1), "bench", file);
        Chunks::ChunkParamsProviderOptions paramsOptions;
        paramsOptions.Version = 1;
        paramsOptions.EmbeddedParamsObjects["en"] =
            std::make_shared<Chunks::LevelsChunksParamsDto>("en", LevelsPerChunk, LevelsPerChunk, 0);
        params = std::make_shared<Chunks::ChunkParamsProvider>(
            logger, std::make_shared<Http::HttpClient>(std::make_shared<Http::EngineWebRequestHttpMessageHandler>()),
            paramsOptions, cache,
            std::shared_ptr<const IObjectSerializer>(&JsonObjectSerializer::Instance(),
                                                     [](const IObjectSerializer*) {}));
        LevelBankChunkReaderOptions options;
        options.Tag = "Bench";
        options.Version = 1;
        reader = std::make_shared<LevelBankChunkReader>(options, params, cache, nullptr, logger);
        diffConfig = std::make_shared<DiffConfig::LevelDiffConfig>([] { return std::optional<std::string>("B"); },
                                                                   DiffConfig::LevelDiffConfig::ConfigurationValue{},
                                                                   DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    }
    ~Fixture() {
        std::error_code error;
        fs::remove_all(root, error);
    }

    fs::path root;
    std::shared_ptr<FileCache::LocalFileCache> cache;
    std::vector<std::uint8_t> chunk;
    std::shared_ptr<Chunks::ChunkParamsProvider> params;
    std::shared_ptr<LevelBankChunkReader> reader;
    std::shared_ptr<DiffConfig::LevelDiffConfig> diffConfig;
};

void BM_ReadLevelCold(benchmark::State& state) {
    Fixture fixture;
    int level = 1;
    for (auto _ : state) {
        auto task = CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
            fixture.reader, "en", level, fixture.diffConfig, JsonObjectSerializer::Instance(), {});
        benchmark::DoNotOptimize(GetResult(task));
        level = level % LevelsPerChunk + 1;
    }
}
BENCHMARK(BM_ReadLevelCold)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelWarm(benchmark::State& state) {
    Fixture fixture;
    auto archive = ZipArchiveReader::FromBytes(fixture.chunk);
    auto chunkParams = fixture.params->GetCachedChunkParams("en");
    int level = 1;
    for (auto _ : state) {
        auto nameTask = Chunks::LevelChunkArchiveExtensions::GetLevelFileNameAsync(
            *archive, *fixture.diffConfig, *chunkParams, JsonObjectSerializer::Instance(), level, {});
        const std::string name = GetResult(nameTask);
        auto nested = ZipArchiveReader::FromBytes(
            *archive->TryReadEntry("custom.bytes", ChunkArchiveLimits::MaxNestedArchiveBytes));
        const auto bytes = nested->TryReadEntry(name, ChunkArchiveLimits::MaxLevelEntryBytes);
        const std::string text =
            CustomBytesLevelBankExtensions::UnscrambleLevelText(std::string(bytes->begin(), bytes->end()));
        benchmark::DoNotOptimize(JsonObjectSerializer::Instance().Deserialize<WordPuzzleChunkLevelDto>(text));
        level = level % LevelsPerChunk + 1;
    }
}
BENCHMARK(BM_ReadLevelWarm)->Unit(benchmark::kMicrosecond);

} // namespace
