#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/ChunkParamsSerializationUtilities.h"
#include "puzzle/levelbank/DownloadFileException.h"
#include "puzzle/levelbank/LevelChunkParamsExtensions.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/levelbank/LocalFileCache.h"

#include "LevelBankTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace Corvella::LevelBank::Chunks {
namespace {

using Testing::MessageOf;
using Ext = LevelChunkParamsExtensions;

LevelsChunksParamsDto Params(std::int32_t lpc, std::int32_t count, std::int32_t lf) {
    return LevelsChunksParamsDto("default", lpc, count, lf);
}

TEST(LevelChunkArithmetic, InnerLevelAndChunkOfALevel) {
    struct Case {
        std::int32_t lpc, count, lf, level, inner, chunk;
    };
    const Case cases[] = {
        {10, 100, 21, 1, 1, 1},
        {10, 100, 21, 10, 10, 1},
        {10, 100, 21, 11, 11, 2},
        {10, 100, 21, 95, 95, 10},
        {10, 100, 21, 100, 100, 10},
        {10, 100, 21, 101, 21, 3},
        {10, 100, 21, 180, 100, 10},
        {10, 100, 21, 181, 21, 3},
        {10, 95, 0, 95, 95, 10},
        {10, 50, 0, 50, 50, 5},
        {50, 120, 60, 121, 60, 2},
        {10, 100, 99, 102, 100, 10},
        {7, 10, 1, 2000000000, 10, 2},
        // Counts near the int32 limit.
        {INT32_MAX, INT32_MAX, 1, 5, 5, 1},
        {10, INT32_MAX, 0, INT32_MAX, INT32_MAX, 214748365},
        {2, INT32_MAX, 0, INT32_MAX, INT32_MAX, 1073741824},
        {INT32_MAX, INT32_MAX, 0, INT32_MAX, INT32_MAX, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("lpc " + std::to_string(c.lpc) + " count " + std::to_string(c.count) + " lf " +
                     std::to_string(c.lf) + " level " + std::to_string(c.level));
        const auto params = Params(c.lpc, c.count, c.lf);
        EXPECT_EQ(Ext::GetInnerLevelNumber(params, c.level), c.inner);
        EXPECT_EQ(Ext::GetChunkNumFromLevel(params, c.level), c.chunk);
    }
}

TEST(LevelChunkArithmetic, BadLevelsAndParametersFailInTheirOrder) {
    struct Case {
        std::int32_t lpc, count, lf, level;
        std::string paramName;
    };
    const Case cases[] = {
        {10, 100, 21, 0, "levelNumber"},
        {10, 0, 21, 0, "levelNumber"},
        {10, 0, 0, 1, "chunkParams.LevelCount"},
        {10, 50, 50, 1, "chunkParams.LoopStartLevel"},
        {10, 50, 60, 1, "chunkParams.LoopStartLevel"},
        {0, 50, 0, 1, "chunkParams.LevelsPerChunk"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paramName);
        try {
            Ext::GetChunkNumFromLevel(Params(c.lpc, c.count, c.lf), c.level);
            ADD_FAILURE() << "no error";
        } catch (const ArgumentOutOfRangeException& error) {
            EXPECT_EQ(error.ParamName(), c.paramName);
        }
    }
    EXPECT_EQ(MessageOf<InvalidOperationException>([] { Ext::GetInnerLevelNumber(Params(10, 50, 0), 51); }),
              "Unable to calculate inner level for a non-looping list: 51");
}

TEST(LevelChunkArithmetic, NextChunkAndNecessaryChunks) {
    struct Case {
        std::int32_t lpc, count, lf, level, preload;
        std::vector<std::int32_t> chunks;
    };
    const Case cases[] = {
        // Past the last whole chunk the walk goes on at the loop start's chunk.
        {10, 100, 21, 95, 3, {10, 3, 4, 5}},
        {10, 100, 21, 1, 2, {1, 2, 3}},
        {10, 100, 21, 101, 0, {3}},
        // count 95: chunk 10 holds levels 91-95 but is never preloaded ahead; after chunk 9 comes chunk 3.
        {10, 95, 21, 85, 2, {9, 3, 4}},
        {10, 95, 21, 95, 1, {10, 3}},
        // A chunk is listed once even when the loop comes back to it.
        {10, 30, 21, 25, 3, {3}},
        // Non-looping packs stop preloading at their end.
        {10, 50, 0, 45, 3, {5}},
        {10, 50, 0, 35, 3, {4, 5}},
        {10, 95, 0, 95, 2, {10}},
        {10, 95, 0, 85, 2, {9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("count " + std::to_string(c.count) + " lf " + std::to_string(c.lf) + " level " +
                     std::to_string(c.level));
        const auto params = Params(c.lpc, c.count, c.lf);
        std::vector<std::int32_t> chunks{99, 98};
        Ext::FillNecessaryChunks(params, c.level, c.preload, chunks);
        EXPECT_EQ(chunks, c.chunks);
        const std::unordered_set<std::int32_t> set(c.chunks.begin(), c.chunks.end());
        EXPECT_TRUE(Ext::IsSameChunks(params, c.level, c.preload, set));
        if (c.chunks.size() > 1) {
            std::unordered_set<std::int32_t> missingLast = set;
            missingLast.erase(c.chunks.back());
            EXPECT_FALSE(Ext::IsSameChunks(params, c.level, c.preload, missingLast));
        }
    }
    EXPECT_EQ(Ext::GetNextChunkNum(Params(10, 100, 21), 10), 3);
    EXPECT_EQ(Ext::GetNextChunkNum(Params(10, 95, 21), 9), 3);
    // The plain next-chunk step keeps failing past the end of a non-looping pack (level 0).
    try {
        Ext::GetNextChunkNum(Params(10, 50, 0), 5);
        ADD_FAILURE() << "no error";
    } catch (const ArgumentOutOfRangeException& error) {
        EXPECT_EQ(error.ParamName(), "levelNumber");
    }
}

TEST(ChunkParamsSerialization, SingleEntryServesEveryLanguage) {
    const auto params = ChunkParamsSerializationUtilities::DeserializeChunkParams(
        JsonObjectSerializer::Instance(), "fr", R"({"lang":"en","lpc":50,"count":300,"lf":150,"extra":1})");
    EXPECT_EQ(params->ToString(), "lang: default, lpc: 50, count: 300, lf: 150");
}

TEST(ChunkParamsSerialization, ArrayGivesTheFirstEntryForTheLanguageOrDefault) {
    const auto& serializer = JsonObjectSerializer::Instance();
    const char* defaultFirst =
        R"([{"lang":"default","lpc":1,"count":2,"lf":0},{"lang":"fr","lpc":3,"count":4,"lf":0}])";
    const char* frenchFirst = R"([{"lang":"fr","lpc":3,"count":4,"lf":0},{"lang":"default","lpc":1,"count":2,"lf":0}])";
    EXPECT_EQ(ChunkParamsSerializationUtilities::DeserializeChunkParams(serializer, "fr", defaultFirst)->lpc, 1);
    EXPECT_EQ(ChunkParamsSerializationUtilities::DeserializeChunkParams(serializer, "fr", frenchFirst)->lpc, 3);
    EXPECT_EQ(ChunkParamsSerializationUtilities::DeserializeChunkParams(serializer, "de", frenchFirst)->lang,
              "default");
}

TEST(ChunkParamsSerialization, EveryFailureIsAContentErrorForTheLanguage) {
    struct Case {
        std::string json;
        std::string message;
    };
    const Case cases[] = {
        {"", "Validation. Content. For en: Chunk result is null or empty."},
        {"[", "Validation. Content. For en: Unable to deserialize params.json with array. "},
        {"[]", "Validation. Content. For en: Chunk params array is null or empty after serialization."},
        {R"([{"lang":"fr","lpc":1,"count":2,"lf":0}])",
         "Validation. Content. For en: Chunk params array misses specified language."},
        {"null", "Validation. Content. For en: Chunk params is null after serialization."},
        {R"({"lpc":"ten"})", "Validation. Content. For en: Unable to deserialize params.json with single entry. "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        try {
            ChunkParamsSerializationUtilities::DeserializeChunkParams(JsonObjectSerializer::Instance(), "en", c.json);
            ADD_FAILURE() << "no error";
        } catch (const FileCache::DownloadFileException& error) {
            EXPECT_EQ(error.Kind(), FileCache::DownloadFileExceptionKind::Validation);
            EXPECT_EQ(error.Source(), FileCache::DownloadFileExceptionSource::Content);
            EXPECT_EQ(error.Message().substr(0, c.message.size()), c.message);
            EXPECT_EQ(static_cast<bool>(error.InnerException()), c.message.back() == ' ');
        }
    }
}

class ChunkParamsProviderTest : public ::testing::Test {
protected:
    ChunkParamsProviderTest() {
        cache_ = std::make_shared<FileCache::LocalFileCache>(log_.logger, root_.Path(), "Bank");
        ChunkParamsProviderOptions options;
        options.Version = 3;
        options.EmbeddedParamsObjects["en"] = std::make_shared<LevelsChunksParamsDto>("en", 50, 300, 150);
        provider_ = std::make_shared<ChunkParamsProvider>(log_.logger, Testing::UnusedHttpClient(), options, cache_,
                                                          Testing::SharedSerializer());
    }

    void CacheParams(const std::string& language, const std::string& json) {
        const auto file = cache_->GetTempFilesDirectory() / "params";
        Testing::WriteBytes(file, json);
        cache_->Add(provider_->GetParamsKey(language), "ab12", file);
    }

    Testing::TempDirectory root_;
    Testing::RecordingLog log_;
    std::shared_ptr<FileCache::LocalFileCache> cache_;
    std::shared_ptr<ChunkParamsProvider> provider_;
};

TEST_F(ChunkParamsProviderTest, CachedFileWinsOverShippedParametersAndIsRemembered) {
    EXPECT_EQ(provider_->GetCachedChunkParams("en")->LevelsPerChunk(), 50);
    CacheParams("en", R"({"lang":"en","lpc":10,"count":100,"lf":21})");
    // Remembered from the first call until the memo is cleared.
    EXPECT_EQ(provider_->GetCachedChunkParams("en")->LevelsPerChunk(), 50);
    provider_->ClearMemo();
    EXPECT_EQ(provider_->GetCachedChunkParams("en")->LevelsPerChunk(), 10);
    EXPECT_EQ(provider_->GetParamsKey("en"), (FileCache::LocalFileCacheKey{"params.json", "en", 3}));
}

TEST_F(ChunkParamsProviderTest, ACachedFileThatNoLongerParsesIsDeletedAndTheShippedOnesServe) {
    CacheParams("en", "[]");
    EXPECT_EQ(provider_->GetCachedChunkParams("en")->LevelsPerChunk(), 50);
    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    EXPECT_FALSE(cache_->TryGet(provider_->GetParamsKey("en"), entry));
    EXPECT_TRUE(
        log_.Contains(Logging::LogLevel::Error, "Exception occurred during serialization of chunk params for en."));
}

TEST_F(ChunkParamsProviderTest, ALanguageWithoutCachedOrShippedParametersFails) {
    EXPECT_THROW(provider_->GetCachedChunkParams("fr"), KeyNotFoundException);
    CacheParams("fr", R"({"lpc":5,"count":20,"lf":0})");
    EXPECT_EQ(provider_->GetCachedChunkParams("fr")->LevelCount(), 20);
}

} // namespace
} // namespace Corvella::LevelBank::Chunks

#include "puzzle/levelbank/LevelBankPathUtilities.h"

namespace Corvella::LevelBank {
namespace {

TEST(LevelBankPathUtilitiesTest, UrlsAndChunkNames) {
    EXPECT_EQ(LevelBankPathUtilities::FormatServerUrl(""), "");
    EXPECT_EQ(LevelBankPathUtilities::GetBanksBaseUrl("https://cdn.example/", "levels"), "https://cdn.example/levels");
    const std::string versioned = LevelBankPathUtilities::GetVersionedBanksUrl("https://cdn.example/levels", 3);
    EXPECT_EQ(versioned, "https://cdn.example/levels/v3/");
    EXPECT_EQ(LevelBankPathUtilities::GetChunkFileUrl(versioned, "en", 12),
              "https://cdn.example/levels/v3/en/chunk_12.zip");
    EXPECT_EQ(LevelBankPathUtilities::GetChunkFileName(3), "chunk_3.zip");
}

} // namespace
} // namespace Corvella::LevelBank
