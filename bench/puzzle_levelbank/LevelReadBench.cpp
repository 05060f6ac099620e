// Reading one level record out of a chunk of 100 levels through the bank's chunk reader, beside the raw
// primitive: bare libzip reading the same entry, its bytes unscrambled in place and parsed by nlohmann-json.
//
// Cold: the first read of a chunk (the reader has forgotten it): the cached file is read, the chunk and its
// nested archive are opened, the difficulty file is parsed. Its primitive opens the chunk file with libzip,
// inflates "custom.bytes", opens it and reads the entry. Warm: the reader keeps the opened chunk; its
// primitive reads the entry from libzip archives that are already open. The cold project path includes the job
// on a worker thread and the wait for it; the warm one reads on the calling thread. Goal: the warm read within
// 1.5x of its primitive. Every side runs with TZ=UTC, so that none pays for looking up the
// time zone (libzip reads file times).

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

#include <zip.h>

#include <nlohmann/json.hpp>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>

namespace {

using namespace Corvella;
using namespace Corvella::LevelBank;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;
namespace fs = std::filesystem;

constexpr int LevelsPerChunk = 100;

// Every benchmark of this executable runs in UTC.
const bool utc = [] {
    setenv("TZ", "UTC", 1);
    tzset();
    return true;
}();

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

std::string LevelName(int level) {
    return "en_" + std::to_string(level) + ".bytes";
}

// One entry of an open libzip archive.
std::vector<std::uint8_t> ReadWithLibzip(zip_t* archive, const std::string& name) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    zip_stat(archive, name.c_str(), ZIP_STAT_SIZE, &stat);
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(stat.size));
    zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
    zip_fread(file, bytes.data(), bytes.size());
    zip_fclose(file);
    return bytes;
}

zip_t* OpenWithLibzip(const std::vector<std::uint8_t>& bytes) {
    zip_error_t error;
    zip_error_init(&error);
    zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
    return zip_open_from_source(source, ZIP_RDONLY, &error);
}

// The bare read of a level entry: the bytes unscrambled in place (the level texts are ASCII: one unit per
// byte), a first character that is not "{" dropped, and the text parsed by nlohmann-json.
nlohmann::json ParseRecord(std::vector<std::uint8_t> bytes) {
    const auto& key = StringUtil::DefaultKey;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        bytes[i] = static_cast<std::uint8_t>(bytes[i] ^ key[i % key.size()]);
    }
    const std::size_t start = !bytes.empty() && bytes[0] != '{' ? 1 : 0;
    return nlohmann::json::parse(bytes.begin() + static_cast<std::ptrdiff_t>(start), bytes.end());
}

void BM_ReadLevelCold(benchmark::State& state) {
    Fixture fixture;
    int level = 1;
    for (auto _ : state) {
        fixture.reader->ForgetChunk("en", 1);
        auto task = CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
            fixture.reader, "en", level, fixture.diffConfig, JsonObjectSerializer::Instance(), {});
        benchmark::DoNotOptimize(GetResult(task));
        level = level % LevelsPerChunk + 1;
    }
}
BENCHMARK(BM_ReadLevelCold)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelCold_Libzip(benchmark::State& state) {
    Fixture fixture;
    // The same bytes in a file of their own, as the cache keeps them.
    const std::string path = (fixture.root / "raw_chunk.zip").string();
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(fixture.chunk.data()), static_cast<std::streamsize>(fixture.chunk.size()));
    int level = 1;
    for (auto _ : state) {
        int error = 0;
        zip_t* chunk = zip_open(path.c_str(), ZIP_RDONLY, &error);
        const std::vector<std::uint8_t> nestedBytes = ReadWithLibzip(chunk, "custom.bytes");
        zip_t* nested = OpenWithLibzip(nestedBytes);
        benchmark::DoNotOptimize(ParseRecord(ReadWithLibzip(nested, LevelName(level))));
        zip_discard(nested);
        zip_discard(chunk);
        level = level % LevelsPerChunk + 1;
    }
}
BENCHMARK(BM_ReadLevelCold_Libzip)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelWarm(benchmark::State& state) {
    Fixture fixture;
    int level = 1;
    for (auto _ : state) {
        auto task = CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
            fixture.reader, "en", level, fixture.diffConfig, JsonObjectSerializer::Instance(), {});
        benchmark::DoNotOptimize(GetResult(task));
        level = level % LevelsPerChunk + 1;
    }
}
BENCHMARK(BM_ReadLevelWarm)->Unit(benchmark::kMicrosecond);

void BM_ReadLevelWarm_Libzip(benchmark::State& state) {
    Fixture fixture;
    zip_t* chunk = OpenWithLibzip(fixture.chunk);
    const std::vector<std::uint8_t> nestedBytes = ReadWithLibzip(chunk, "custom.bytes");
    zip_t* nested = OpenWithLibzip(nestedBytes);
    int level = 1;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ParseRecord(ReadWithLibzip(nested, LevelName(level))));
        level = level % LevelsPerChunk + 1;
    }
    zip_discard(nested);
    zip_discard(chunk);
}
BENCHMARK(BM_ReadLevelWarm_Libzip)->Unit(benchmark::kMicrosecond);

// The floor of the cold project path above: one job on a worker thread and the wait for its result.
void BM_WorkerThreadHop(benchmark::State& state) {
    for (auto _ : state) {
        auto task = Task<int>::Run([] { return 1; });
        benchmark::DoNotOptimize(GetResult(task));
    }
}
BENCHMARK(BM_WorkerThreadHop)->Unit(benchmark::kMicrosecond);

} // namespace
