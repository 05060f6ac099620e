#include "puzzle/levelbank/CacheFileNameEncoding.h"
#include "puzzle/levelbank/LocalFileCache.h"

#include "LevelBankTestSupport.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

namespace Corvella::LevelBank::FileCache {
namespace {

using Testing::MessageOf;
using Testing::ReadBytes;
using Testing::WriteBytes;
namespace fs = std::filesystem;

class LocalFileCacheTest : public ::testing::Test {
protected:
    fs::path CacheDir() const { return root_.Path() / "Bank"; }

    std::shared_ptr<LocalFileCache> MakeCache() {
        return std::make_shared<LocalFileCache>(log_.logger, root_.Path(), "Bank");
    }

    // A finished download in the cache's temp folder.
    fs::path Download(LocalFileCache& cache, const std::string& content) {
        const fs::path path = cache.GetTempFilesDirectory() / ("download_" + std::to_string(downloads_++));
        WriteBytes(path, content);
        return path;
    }

    std::set<std::string> FilesInCacheDir() const {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(CacheDir())) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    static std::string Read(const ILocalFileEntry& entry) { return LocalFileEntryExtensions::ReadText(entry); }

    Testing::TempDirectory root_;
    Testing::RecordingLog log_;
    int downloads_ = 0;
};

const LocalFileCacheKey Chunk3{"chunk_3.zip", "en", 1};

TEST_F(LocalFileCacheTest, StartupScan_KeepsTheHighestRevisionAndRemovesStrayPartialAndForeignFiles) {
    WriteBytes(CacheDir() / "ab12_en_1_1_chunk_3.zip", "old");
    WriteBytes(CacheDir() / "cd34_en_1_2_chunk_3.zip", "new");
    WriteBytes(CacheDir() / "ef56_en_1_1_params.json", "{}");
    WriteBytes(CacheDir() / "notes.txt", "stray");
    WriteBytes(CacheDir() / "_en_1_x_chunk_3.zip", "no revision");
    WriteBytes(CacheDir() / "ab12_en_1_1_..%2Fescape", "unsafe name");
    WriteBytes(CacheDir() / "temp" / "download_7", "partial download");
    WriteBytes(CacheDir() / "other" / "ab12_en_1_9_chunk_3.zip", "foreign folder");
    fs::create_symlink(root_.Path() / "outside.txt", CacheDir() / "ab12_en_1_5_chunk_4.zip");

    auto cache = MakeCache();

    EXPECT_EQ(FilesInCacheDir(), (std::set<std::string>{"cd34_en_1_2_chunk_3.zip", "ef56_en_1_1_params.json"}));
    std::shared_ptr<ILocalFileEntry> entry;
    ASSERT_TRUE(cache->TryGet(Chunk3, entry));
    EXPECT_EQ(entry->Revision(), 2);
    EXPECT_EQ(entry->Hash(), "cd34");
    EXPECT_EQ(Read(*entry), "new");
    EXPECT_FALSE(cache->TryGet(LocalFileCacheKey{"chunk_4.zip", "en", 1}, entry));
}

TEST_F(LocalFileCacheTest, StartupScan_AnOlderRevisionFoundAfterTheNewerIsDeletedToo) {
    WriteBytes(CacheDir() / "cd34_en_1_7_chunk_3.zip", "new");
    WriteBytes(CacheDir() / "ab12_en_1_3_chunk_3.zip", "old");
    auto cache = MakeCache();
    EXPECT_EQ(FilesInCacheDir(), (std::set<std::string>{"cd34_en_1_7_chunk_3.zip"}));
}

TEST_F(LocalFileCacheTest, Construction_FailsWithoutBaseDirectoryAndMakesAMissingCacheDirectory) {
    EXPECT_EQ(MessageOf<ArgumentException>([&] { LocalFileCache(log_.logger, root_.Path() / "missing", "Bank"); }),
              "Provided " + (root_.Path() / "missing").string() + " does not exist. (Parameter 'baseDirectory')");
    auto cache = MakeCache();
    EXPECT_TRUE(fs::is_directory(CacheDir()));
    EXPECT_EQ(cache->CacheDirectory(), fs::absolute(CacheDir()));
}

struct ParseCase {
    std::string fileName;
    bool parses;
    std::optional<std::string> hash;
    std::optional<std::string> lang;
    std::optional<std::int32_t> version;
    std::int32_t revision;
    std::string name;
};

TEST(LocalFileCacheNames, TryParseFile_ReadsEveryPartAndRefusesForeignNames) {
    const ParseCase cases[] = {
        {"ab12_en_1_2_chunk_3.zip", true, "ab12", "en", 1, 2, "chunk_3.zip"},
        {"null_null__1_params.json", true, std::nullopt, std::nullopt, std::nullopt, 1, "params.json"},
        {"ab12_en_1_1_my_file.zip", true, "ab12", "en", 1, 1, "my_file.zip"},
        {"ab12_en_x_1_a.zip", true, "ab12", "en", std::nullopt, 1, "a.zip"},
        {"ab12_en_-1_2_a.zip", true, "ab12", "en", -1, 2, "a.zip"},
        {"ab12_en_-2147483648_2_a.zip", true, "ab12", "en", INT32_MIN, 2, "a.zip"},
        {"ab12_en_-2147483649_2_a.zip", true, "ab12", "en", std::nullopt, 2, "a.zip"},
        {"ab12_en_-_2_a.zip", true, "ab12", "en", std::nullopt, 2, "a.zip"},
        {"ab12_en_1-_2_a.zip", true, "ab12", "en", std::nullopt, 2, "a.zip"},
        {"ab12_en_1_1", true, "ab12", "en", 1, 1, ""},
        {"notes.txt", false, {}, {}, {}, 0, ""},
        {"_en_1_x_chunk_3.zip", false, {}, {}, {}, 0, ""},
        {"a_b_c", false, {}, {}, {}, 0, ""},
        {"ab12_en_1_-1_a.zip", false, {}, {}, {}, 0, ""},
        {"ab12_en_1_2147483647_a.zip", false, {}, {}, {}, 0, ""},
        {"ab12_EN_1_1_a.zip", true, "ab12", "EN", 1, 1, "a.zip"},
        {"ab%2B%2F%3D_es-419_1_1_a.zip", true, "ab+/=", "es-419", 1, 1, "a.zip"},
        {"ab12_zh%5FTW_1_1_%2E.%2Fx", true, "ab12", "zh_TW", 1, 1, "../x"},
        {".ab12_en_1_1_a.zip", false, {}, {}, {}, 0, ""},
        {"ab12_en_1_1_.hidden", false, {}, {}, {}, 0, ""},
        {"a b_en_1_1_a.zip", false, {}, {}, {}, 0, ""},
        // Escapes the cache never writes: of a kept character, in lower case, cut short.
        {"%41b12_en_1_1_a.zip", false, {}, {}, {}, 0, ""},
        {"ab12_en_1_1_my%5Ffile.zip", false, {}, {}, {}, 0, ""},
        {"ab%2b_en_1_1_a.zip", false, {}, {}, {}, 0, ""},
        {"ab%2_en_1_1_a.zip", false, {}, {}, {}, 0, ""},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.fileName);
        LocalFileCacheKey key;
        std::optional<std::string> hash;
        std::int32_t revision = 0;
        ASSERT_EQ(LocalFileCache::TryParseFile(c.fileName, key, hash, revision), c.parses);
        if (c.parses) {
            EXPECT_EQ(hash, c.hash);
            EXPECT_EQ(key, (LocalFileCacheKey{c.name, c.lang, c.version}));
            EXPECT_EQ(revision, c.revision);
        }
    }
}

TEST(LocalFileCacheNames, KeyTextFormPrintsAbsentValuesAsEmpty) {
    EXPECT_EQ(Chunk3.ToString(), "LocalFileCacheKey { Name = chunk_3.zip, Lang = en, Version = 1 }");
    EXPECT_EQ((LocalFileCacheKey{"params.json", std::nullopt, std::nullopt}).ToString(),
              "LocalFileCacheKey { Name = params.json, Lang = , Version =  }");
    EXPECT_EQ(LocalFileCache::GetFileName(Chunk3, 2, "ab12"), "ab12_en_1_2_chunk_3.zip");
}

TEST(LocalFileCacheNames, GetFileName_ReadsBackAsTheSameKey) {
    const LocalFileCacheKey keys[] = {
        Chunk3,
        {"chunk_3.zip", "en", -1},
        {"params.json", std::nullopt, INT32_MIN},
        {"params.json", "de", INT32_MAX},
        {"my_file.zip", std::nullopt, std::nullopt},
    };
    for (const LocalFileCacheKey& original : keys) {
        const std::string fileName = LocalFileCache::GetFileName(original, 4, "ab12");
        SCOPED_TRACE(fileName);
        LocalFileCacheKey key;
        std::optional<std::string> hash;
        std::int32_t revision = 0;
        ASSERT_TRUE(LocalFileCache::TryParseFile(fileName, key, hash, revision));
        EXPECT_EQ(key, original);
        EXPECT_EQ(hash, "ab12");
        EXPECT_EQ(revision, 4);
    }
}

TEST_F(LocalFileCacheTest, StartupScan_FindsAnEntryWithANegativeVersionAgain) {
    const LocalFileCacheKey key{"chunk_3.zip", "en", -1};
    {
        auto cache = MakeCache();
        cache->Add(key, "ab12", Download(*cache, "negative"));
    }
    auto cache = MakeCache();
    std::shared_ptr<ILocalFileEntry> entry;
    ASSERT_TRUE(cache->TryGet(key, entry));
    EXPECT_EQ(Read(*entry), "negative");
}

TEST_F(LocalFileCacheTest, Add_ReplacingARevisionKeepsTheOldFileUntilTheNextStart) {
    auto cache = MakeCache();
    cache->Add(Chunk3, "ab12", Download(*cache, "first"));
    std::shared_ptr<ILocalFileEntry> first;
    ASSERT_TRUE(cache->TryGet(Chunk3, first));

    cache->Add(Chunk3, "cd34", Download(*cache, "second"));
    std::shared_ptr<ILocalFileEntry> second;
    ASSERT_TRUE(cache->TryGet(Chunk3, second));
    EXPECT_EQ(second->Revision(), 2);
    EXPECT_EQ(Read(*second), "second");
    EXPECT_TRUE(fs::exists(CacheDir() / "ab12_en_1_1_chunk_3.zip"));

    EXPECT_EQ(log_.recorder->Messages(),
              (std::vector<std::string>{
                  "The new " + Chunk3.ToString() + " is added with hash ab12.",
                  "The new revision (2) of " + Chunk3.ToString() + " is with hash cd34. Previous hash is ab12.",
              }));

    auto restarted = MakeCache();
    EXPECT_FALSE(fs::exists(CacheDir() / "ab12_en_1_1_chunk_3.zip"));
    std::shared_ptr<ILocalFileEntry> afterRestart;
    ASSERT_TRUE(restarted->TryGet(Chunk3, afterRestart));
    EXPECT_EQ(afterRestart->Revision(), 2);
    EXPECT_EQ(afterRestart->Hash(), "cd34");
}

TEST_F(LocalFileCacheTest, Add_LogsEachCaseOfOldAndNewHash) {
    auto cache = MakeCache();
    cache->Add(Chunk3, std::nullopt, Download(*cache, "1"));
    cache->Add(Chunk3, std::nullopt, Download(*cache, "2"));
    cache->Add(Chunk3, "ab12", Download(*cache, "3"));
    cache->Add(Chunk3, std::nullopt, Download(*cache, "4"));
    const std::string key = Chunk3.ToString();
    EXPECT_EQ(log_.recorder->Messages(),
              (std::vector<std::string>{
                  "The new revision (1) of " + key + " is added.",
                  "The new revision (2) of " + key + " is added.",
                  "The new revision (3) of " + key + " is with hash ab12. Previous hash is empty.",
                  "The new revision (4) of " + key + " is added without hash. Previous hash is ab12.",
              }));
}

TEST_F(LocalFileCacheTest, Add_StoresAnyTagAndLanguageUnderAPlainFileNameAndFindsItAgainAtStart) {
    struct Case {
        const char* what;
        LocalFileCacheKey key;
        std::optional<std::string> hash;
        std::string fileName;
    };
    const Case cases[] = {
        {"base64 tag", Chunk3, "q+/Z9w==", "q%2B%2FZ9w%3D%3D_en_1_1_chunk_3.zip"},
        {"tag with colon and quote", {"chunk_4.zip", "en", 1}, "W/\"v:1\"", "W%2F%22v%3A1%22_en_1_1_chunk_4.zip"},
        {"tag of dots", {"chunk_5.zip", "en", 1}, "..", "%2E._en_1_1_chunk_5.zip"},
        {"three-letter language", {"chunk_3.zip", "fil", 1}, "ab12", "ab12_fil_1_1_chunk_3.zip"},
        {"language with a region number", {"chunk_3.zip", "es-419", 1}, "ab12", "ab12_es-419_1_1_chunk_3.zip"},
        {"language with slash", {"chunk_3.zip", "../en", 1}, "ab12", "ab12_%2E.%2Fen_1_1_chunk_3.zip"},
        {"name with slash", {"../chunk_3.zip", "en", 1}, "ab12", "ab12_en_1_1_%2E.%2Fchunk_3.zip"},
        {"name with backslash", {"a\\b.zip", "en", 1}, "ab12", "ab12_en_1_1_a%5Cb.zip"},
        {"dot name", {"..", "en", 1}, std::nullopt, "_en_1_1_%2E."},
        {"text beyond ASCII", {"chunk_3.zip", "\xC3\xA9", 1}, "\xE2\x82\xAC", "%E2%82%AC_%C3%A9_1_1_chunk_3.zip"},
    };
    std::set<std::string> expected{"temp"};
    {
        auto cache = MakeCache();
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            cache->Add(c.key, c.hash, Download(*cache, c.what));
            expected.insert(c.fileName);
            EXPECT_EQ(FilesInCacheDir(), expected);
        }
    }
    // A restart rebuilds every entry from the file names alone.
    auto cache = MakeCache();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::shared_ptr<ILocalFileEntry> entry;
        ASSERT_TRUE(cache->TryGet(c.key, entry));
        EXPECT_EQ(entry->Hash(), c.hash);
        EXPECT_EQ(Read(*entry), c.what);
    }
    expected.erase("temp");
    EXPECT_EQ(FilesInCacheDir(), expected);
}

TEST_F(LocalFileCacheTest, StartupScan_ReadsTheNamesWrittenBeforeTheirPartsWereEncoded) {
    // Files of the naming in use before: plain tags and languages, names with "_".
    WriteBytes(CacheDir() / "5d41402abc4b2a76.b9719d911017c592-gz_pt-BR_7_1_chunk_3.zip", "old chunk");
    WriteBytes(CacheDir() / "___1_params.json", "old params");
    auto cache = MakeCache();
    std::shared_ptr<ILocalFileEntry> entry;
    ASSERT_TRUE(cache->TryGet({"chunk_3.zip", "pt-BR", 7}, entry));
    EXPECT_EQ(entry->Hash(), "5d41402abc4b2a76.b9719d911017c592-gz");
    EXPECT_EQ(Read(*entry), "old chunk");
    ASSERT_TRUE(cache->TryGet({"params.json", std::nullopt, std::nullopt}, entry));
    EXPECT_EQ(entry->Hash(), std::nullopt);

    // A new revision of the same key follows on under the same naming.
    cache->Add({"chunk_3.zip", "pt-BR", 7}, "5d41402abc4b2a76.b9719d911017c592-gz", Download(*cache, "new"));
    EXPECT_TRUE(FilesInCacheDir().contains("5d41402abc4b2a76.b9719d911017c592-gz_pt-BR_7_2_chunk_3.zip"));
}

TEST_F(LocalFileCacheTest, Add_RefusesATagWithTheSeparatorAndAnEmptyLanguage) {
    auto cache = MakeCache();
    const fs::path file = Download(*cache, "x");
    EXPECT_EQ(MessageOf<ArgumentException>([&] { cache->Add(Chunk3, "ab_12", file); }),
              "LocalFileCache. Hash should not contains _ character. ab_12 (Parameter 'hash')");
    EXPECT_EQ(MessageOf<ArgumentException>([&] {
                  cache->Add({"chunk_3.zip", "", 1}, "ab12", file);
              }),
              "LocalFileCache. Language is not a language code. (Parameter 'key')");
    EXPECT_TRUE(fs::exists(file));
    EXPECT_EQ(FilesInCacheDir(), (std::set<std::string>{"temp"}));
}

TEST(CacheFileNameEncoding, LanguageTagsAndDirectoryNames) {
    for (const char* tag : {"en", "fil", "es-419", "zh-Hant-TW", "pt-BR", "EN"}) {
        EXPECT_TRUE(CacheFileNameEncoding::IsLanguageTag(tag)) << tag;
    }
    for (const char* tag : {"", "e", "en-", "-en", "en_US", "../en", "en/x", "4x", "abcdefghi", "en-abcdefghi"}) {
        EXPECT_FALSE(CacheFileNameEncoding::IsLanguageTag(tag)) << tag;
    }
    EXPECT_FALSE(CacheFileNameEncoding::IsPlainDirectoryName(""));
    EXPECT_FALSE(CacheFileNameEncoding::IsPlainDirectoryName(".."));
    EXPECT_FALSE(CacheFileNameEncoding::IsPlainDirectoryName("a/b"));
    EXPECT_TRUE(CacheFileNameEncoding::IsPlainDirectoryName("MainLevelBank"));
}

TEST_F(LocalFileCacheTest, Construction_RefusesACacheDirectoryNameThatIsAPath) {
    EXPECT_THROW(LocalFileCache(log_.logger, root_.Path(), "../elsewhere"), ArgumentException);
    EXPECT_FALSE(fs::exists(root_.Path().parent_path() / "elsewhere"));
}

TEST_F(LocalFileCacheTest, Add_RefusesAMissingFile) {
    auto cache = MakeCache();
    EXPECT_EQ(MessageOf<ArgumentException>([&] { cache->Add(Chunk3, "ab12", ""); }),
              "Value cannot be null or empty. (Parameter 'filePath')");
    const fs::path missing = root_.Path() / "missing.zip";
    EXPECT_EQ(MessageOf<ArgumentException>([&] { cache->Add(Chunk3, "ab12", missing); }),
              "LocalFileCache. File " + missing.string() + " does not exist. (Parameter 'filePath')");
}

TEST_F(LocalFileCacheTest, DeleteAndDeleteWhen_EvictEntriesWithTheirFiles) {
    auto cache = MakeCache();
    const LocalFileCacheKey params{"params.json", "en", 1};
    const LocalFileCacheKey french{"chunk_1.zip", "fr", 1};
    cache->Add(Chunk3, "ab12", Download(*cache, "3"));
    cache->Add(params, "ef56", Download(*cache, "p"));
    cache->Add(french, "aa11", Download(*cache, "f"));

    cache->Delete(Chunk3);
    std::shared_ptr<ILocalFileEntry> entry;
    EXPECT_FALSE(cache->TryGet(Chunk3, entry));
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { cache->Delete(Chunk3); }),
              "Bank. There is no entry " + Chunk3.ToString());

    cache->DeleteWhen([](const ILocalFileEntry& candidate) { return candidate.Key().Lang != "en"; });
    EXPECT_TRUE(cache->TryGet(params, entry));
    EXPECT_FALSE(cache->TryGet(french, entry));
    EXPECT_EQ(FilesInCacheDir(), (std::set<std::string>{"temp", "ef56_en_1_1_params.json"}));
}

TEST_F(LocalFileCacheTest, EntryReads_CheckThatTheEntryIsStillCurrent) {
    auto cache = MakeCache();
    cache->Add(Chunk3, "ab12", Download(*cache, "first"));
    std::shared_ptr<ILocalFileEntry> held;
    ASSERT_TRUE(cache->TryGet(Chunk3, held));

    // Same content tag: the held entry reads the newer revision's file.
    cache->Add(Chunk3, "ab12", Download(*cache, "same tag"));
    EXPECT_EQ(Read(*held), "same tag");

    // Other content tag: the held entry is outdated, a fresh one reads.
    cache->Add(Chunk3, "cd34", Download(*cache, "other tag"));
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { Read(*held); }),
              "The entry " + Chunk3.ToString() + " is outdated.");
    std::shared_ptr<ILocalFileEntry> fresh;
    ASSERT_TRUE(cache->TryGet(Chunk3, fresh));
    EXPECT_EQ(Read(*fresh), "other tag");

    cache->Delete(Chunk3);
    EXPECT_EQ(MessageOf<InvalidOperationException>([&] { Read(*fresh); }),
              "There is no entry with key " + Chunk3.ToString());
    EXPECT_EQ(MessageOf<InvalidOperationException>(
                  [&] { cache->ExecuteOperationOnReadStream(Chunk3, [](std::istream&) { return 0; }); }),
              "Bank. There is no entry with name " + Chunk3.ToString());
}

TEST_F(LocalFileCacheTest, AsyncRead_AFailingOperationPassesOnAndTheNextReadSucceeds) {
    auto cache = MakeCache();
    cache->Add(Chunk3, "ab12", Download(*cache, "content"));
    std::shared_ptr<ILocalFileEntry> entry;
    ASSERT_TRUE(cache->TryGet(Chunk3, entry));

    auto failing = entry->ExecuteReadOperationAsync<int>(
        [](std::istream&, CancellationToken) -> Task<int> { throw InvalidOperationException("read failed"); }, {});
    EXPECT_THROW(GetResult(failing), InvalidOperationException);

    auto succeeding = cache->ExecuteOperationOnReadStreamAsync<std::string>(
        Chunk3,
        [](std::istream& stream, CancellationToken) {
            return Task<std::string>::FromResult(std::string(std::istreambuf_iterator<char>(stream), {}));
        },
        {});
    EXPECT_EQ(GetResult(succeeding), "content");
}

TEST_F(LocalFileCacheTest, GetTempFilesDirectory_IsRemadeAfterStart) {
    auto cache = MakeCache();
    const fs::path temp = cache->GetTempFilesDirectory();
    EXPECT_EQ(temp, fs::absolute(CacheDir()) / "temp");
    EXPECT_TRUE(fs::is_directory(temp));
    WriteBytes(temp / "unfinished", "x");
    auto restarted = MakeCache();
    EXPECT_FALSE(fs::exists(temp));
    EXPECT_TRUE(fs::is_directory(restarted->GetTempFilesDirectory()));
}

} // namespace
} // namespace Corvella::LevelBank::FileCache
