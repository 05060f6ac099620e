// The shipped chunks: the provider that opens them and the options asset that describes them.

#include "LevelBankServiceTestSupport.h"

#include "framework/core/TaskUtilities.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::LevelBank {
namespace {

namespace fs = std::filesystem;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Reads from the current position to the end and keeps every byte, since stream buffer iterators
// skip no whitespace.
std::string ReadAll(std::istream& stream) {
    return std::string(std::istreambuf_iterator<char>(stream), std::istreambuf_iterator<char>());
}

class ShippedChunkTest : public ::testing::Test {
protected:
    // Two kinds of present chunk: chunk_1 holds bytes, chunk_2 exists but is empty. Chunk 3 is
    // left out, so asking for it gives a missing archive.
    void SetUp() override {
        Testing::WriteBytes(root_.Path() / "banks" / "en" / "chunk_1.zip", "archive bytes");
        Testing::WriteBytes(root_.Path() / "banks" / "en" / "chunk_2.zip", "");
    }
    // The folder "banks" has to match the one SetUp writes to, and the tag comes back in brackets
    // at the start of the provider's error messages. Tests vary only where the shipped files lie.
    StreamingAssetsFallbackChunkProvider Provider(const std::string& shippedFilesPath) const {
        return StreamingAssetsFallbackChunkProvider("MainLevelBank", "banks", shippedFilesPath);
    }

    // GoogleTest builds a new fixture for each test, so every test starts with its own directory
    // and the two files from SetUp.
    Testing::TempDirectory root_;
};

TEST_F(ShippedChunkTest, ReadsTheShippedArchiveFromTheFileSystem) {
    auto provider = Provider(root_.Path().string());
    // Compared as text, so the joining matters: shipped path, folder, language and "chunk_1.zip",
    // each parted by a forward slash.
    EXPECT_EQ(provider.GetChunkPath("en", 1), root_.Path().string() + "/banks/en/chunk_1.zip");
    const auto stream = GetResult(provider.GetFallbackArchiveStream("en", 1, {}));
    EXPECT_EQ(ReadAll(*stream), "archive bytes");

    // The same folder named as a file address.
    auto addressed = Provider("file://" + root_.Path().string());
    // The temporaries behind the stream live until the end of the full expression, so ReadAll may
    // read through the dereferenced result here.
    EXPECT_EQ(ReadAll(*GetResult(addressed.GetFallbackArchiveStream("en", 1, {}))), "archive bytes");
}

TEST_F(ShippedChunkTest, FailuresNameTheBankAndTheLanguage) {
    struct Case {
        const char* language;
        std::int32_t chunk;
        const char* messageStart;
    };
    auto provider = Provider(root_.Path().string());
    for (const Case& failing : {
             Case{"en", 3, "[MainLevelBank] Unable to get fallback archive for lang=en. "},
             Case{"en", 2, "[MainLevelBank] Retrieved zip data for a language=en is null."},
             // A language is part of the path: nothing but a language code may reach the file system.
             Case{"../en", 1, "[MainLevelBank] Unable to get fallback archive for lang=../en. "},
         }) {
        // Labels a failure with language and chunk run together: "en3" is the missing archive,
        // "en2" the empty one.
        SCOPED_TRACE(failing.language + std::to_string(failing.chunk));
        const std::string message = Testing::MessageOf<InvalidOperationException>(
            [&] { GetResult(provider.GetFallbackArchiveStream(failing.language, failing.chunk, {})); });
        // Only the start is compared. The text after it may carry details of the cause, which this
        // test leaves open.
        EXPECT_THAT(message, StartsWith(failing.messageStart));
    }
    // Chunk 1 exists and can be read, so the cancelled token is the only reason to fail. The
    // cancellation must come out as itself, not turned into the InvalidOperationException of the
    // cases above.
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(GetResult(provider.GetFallbackArchiveStream("en", 1, cancelled.Token())), OperationCanceledException);
}

TEST_F(ShippedChunkTest, AFailedWebRequestIsAFailureNotAnArchive) {
    Testing::PackServer server;
    // The server hands out the files SetUp wrote. Chunk 3 gets a prepared answer with status 500
    // and no body, while chunk 4 has neither a file nor an answer.
    server.AddLanguage("en", root_.Path() / "banks" / "en");
    server.SetAnswer("en/chunk_3.zip", {500, std::nullopt});
    server.Start();
    // Shipped files inside a package: "<base>Banks/v1" stands for the package path here.
    auto provider = StreamingAssetsFallbackChunkProvider("MainLevelBank", "v1", server.BaseUrl() + "Banks");

    const auto stream = GetResult(provider.GetFallbackArchiveStream("en", 1, {}));
    EXPECT_EQ(ReadAll(*stream), "archive bytes");
    // A server error (3) and an unknown file (4) must both give the message that a missing file on
    // disk gives, so a caller need not know which kind of source was used.
    for (const std::int32_t chunk : {3, 4}) {
        const std::string message = Testing::MessageOf<InvalidOperationException>(
            [&] { GetResult(provider.GetFallbackArchiveStream("en", chunk, {})); });
        EXPECT_THAT(message, StartsWith("[MainLevelBank] Unable to get fallback archive for lang=en. "));
    }
}

TEST(LevelBankOptionsAssetTest, ANewAssetGivesTheDefaultBank) {
    const LevelBankOptionsScriptableObject asset;
    const LevelBankOptions options = asset.ToOptions("https://cdn.example.com/content", "/data");
    EXPECT_EQ(options.Tag, "MainLevelBank");
    EXPECT_EQ(options.BanksUrl, "https://cdn.example.com/content/Banks");
    EXPECT_EQ(options.Version, 1);
    EXPECT_EQ(options.RootCacheDirectory, fs::path("/data"));
    EXPECT_EQ(options.CacheDirectoryName, "Banks");
    EXPECT_EQ(options.ChunksPreloadInAdvanceCount, 3);
    EXPECT_TRUE(options.AutoCleanUnusedChunks);
    EXPECT_TRUE(options.EmbeddedChunksHashes.empty());
    // The shipped folder is "banks" while the cache directory and the address use "Banks". They
    // differ only in case, which still makes them different names on a case-sensitive file system.
    EXPECT_EQ(asset.StreamingAssetsFolderName(), "banks");
    // A trailing slash on the address changes nothing: "content" and "content/" both lead to
    // "content/Banks", without a doubled slash.
    EXPECT_EQ(asset.ToOptions("https://cdn.example.com/content/", "/data"), options);
    EXPECT_THAT(options.ToString(), HasSubstr("Tag = MainLevelBank, BanksUrl = https://cdn.example.com/content/Banks, "
                                              "Version = 1"));
    // An empty address is refused when the options are made; the asset itself could be built
    // without one.
    EXPECT_EQ(Testing::MessageOf<ArgumentException>([&] { asset.ToOptions("", "/data"); }),
              "Value cannot be null or empty. (Parameter 'assetUrl')");
}

TEST(LevelBankOptionsAssetTest, ShippedLanguagesBecomeTheEmbeddedMaps) {
    LevelBankOptionsScriptableObject asset;
    LevelBankOptionsScriptableObject::ChunkParams params;
    params.levelsPerChunk = 50;
    params.levelCount = 300;
    params.loopStartLevel = 151;
    params.Hash = "p1";
    // "fr" has parameters but no chunks, to show that such a language still gets its entries in
    // the maps.
    asset.SetCache({{"en", {{1, "a1"}, {2, "a2"}}, params}, {"fr", {}, params}});
    const auto options = asset.ToOptions("https://cdn", "/data");
    // The inner map is keyed by chunk number, not by position: 2 finds "a2".
    EXPECT_EQ(options.EmbeddedChunksHashes.at("en").at(2), "a2");
    // at() throws for a missing key, so this proves that "fr" has an entry as well as that the
    // entry is empty.
    EXPECT_TRUE(options.EmbeddedChunksHashes.at("fr").empty());
    EXPECT_EQ(options.EmbeddedParamsHashes.at("fr"), "p1");
    EXPECT_EQ(options.EmbeddedParamsObjects.at("en")->LoopStartLevel(), 151);

    // Two kinds of duplicate: the same language twice, and the same chunk number twice within one
    // language with different hashes.
    for (const auto& duplicated : std::vector<std::vector<LevelBankOptionsScriptableObject::LanguageCache>>{
             {{"en", {}, params}, {"en", {}, params}}, {{"en", {{1, "a"}, {1, "b"}}, params}}}) {
        // SetCache stands outside the EXPECT_THROW: it has to accept the duplicates, and the
        // refusal comes only when ToOptions builds the maps.
        asset.SetCache(duplicated);
        EXPECT_THROW(asset.ToOptions("https://cdn", "/data"), ArgumentException);
    }
    // The asset still holds the last duplicated cache at this point. ToOptions succeeds again only
    // because Reset drops it.
    asset.Reset();
    EXPECT_TRUE(asset.ToOptions("https://cdn", "/data").EmbeddedParamsObjects.empty());
}

TEST(LevelBankOptionsAssetTest, DescribesTheShippedPackWithContentTags) {
    Testing::TempDirectory root;
    const fs::path en = root.Path() / "banks" / "en";
    // The short keys are read back below: "lpc" 10 becomes LevelsPerChunk and "lf" 11 becomes
    // LoopStartLevel.
    Testing::WriteBytes(en / "params.json", R"({"lang":"en","lpc":10,"count":30,"lf":11})");
    // Written before chunk 1, yet the description must list the chunks by number. The text file
    // below must not be counted among them.
    Testing::WriteBytes(en / "chunk_2.zip", "two");
    Testing::WriteBytes(en / "chunk_1.zip", "one");
    Testing::WriteBytes(en / "notes.txt", "ignored");
    const auto described = LevelBankOptionsScriptableObject().DescribeShippedLanguage(root.Path(), "en");
    EXPECT_EQ(described.Language, "en");
    EXPECT_EQ(described.Params.LevelsPerChunk(), 10);
    EXPECT_EQ(described.Params.LoopStartLevel(), 11);
    // The tag is taken from the bytes of the file, not from the parsed values, so a mere change of
    // spacing in params.json would give another hash.
    EXPECT_EQ(described.Params.Hash,
              LevelBankOptionsScriptableObject::ContentTag(Testing::ReadBytes(en / "params.json")));
    ASSERT_EQ(described.Chunks.size(), 2u);
    EXPECT_EQ(described.Chunks[0].Number, 1);
    EXPECT_EQ(described.Chunks[0].Hash, LevelBankOptionsScriptableObject::ContentTag("one"));
    EXPECT_EQ(described.Chunks[1].Number, 2);

    EXPECT_THROW(LevelBankOptionsScriptableObject().DescribeShippedLanguage(root.Path(), "fr"), IOException);
    // The chunks stay in place, so only the unreadable parameters can cause the failure. The kind
    // of exception is left open.
    Testing::WriteBytes(en / "params.json", "not json");
    EXPECT_ANY_THROW(LevelBankOptionsScriptableObject().DescribeShippedLanguage(root.Path(), "en"));
}

} // namespace
} // namespace Corvella::LevelBank
