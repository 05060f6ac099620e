/*
 * Builds small chunk archives in memory and checks what comes back when levels and difficulty
 * rules are read from them through LevelBankChunkReader and CustomBytesLevelBankExtensions. Helper
 * functions write the JSON and pack it. The fixture then puts the bytes either in a file cache, as
 * a download, or in a fake provider, as the shipped copy. A test chooses which copies exist, makes
 * a reader over them and reads levels by number. It then compares the result, the exception, the
 * cache entry, the log or the thread used. Downloads may be replaced between reads of one reader,
 * which is how the tests on kept and damaged chunks work.
 */
#include "puzzle/levelbank/CustomBytesLevelBankExtensions.h"
#include "puzzle/levelbank/LevelBankChunkReader.h"
#include "puzzle/levelbank/LevelDiffConfig.h"
#include "puzzle/levelbank/LevelNumberToFileNameDto.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/levelbank/LocalFileCache.h"
#include "puzzle/serialization/WordPuzzleChunkLevelDto.h"
#include "tools/chunkpack/ChunkArchiveWriter.h"
#include "tools/chunkpack/ChunkPacker.h"

#include "LevelBankTestSupport.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>
#include <vector>

namespace Corvella::LevelBank {
namespace {

using Chunks::LevelNumberToFileNameDto;
using FileCache::LocalFileCacheKey;
using Tools::ChunkPack::ChunkArchiveWriter;
using Tools::ChunkPack::ChunkContents;
using Tools::ChunkPack::ZipEntry;
using WordPuzzle::Serialization::WordPuzzleChunkLevelDto;
namespace fs = std::filesystem;

// A rules record of the product's kind: the bank's entry plus the level's rules.
struct TestRules : LevelNumberToFileNameDto {
    // With the data built below, d tells which difficulty file an entry came from (0 for a, 2 for
    // b in chunk 1) and c tells which level it belongs to, being ten times the number in the file.
    // A wrong file or a wrong entry therefore shows up as a wrong number.
    std::int32_t d = 0;
    std::int32_t c = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(TestRules, LevelNumberToFileNameDto, d, c)

std::string Record(const std::string& id, const std::string& word) {
    // Makes a one-row level whose only word fills the row, so "cols" is the word's length:
    // Record("2", "cat") has cols 3 and the word at row 0, column 0. Both arguments go into the
    // JSON unescaped and must hold no quotes or backslashes.
    return R"({"id":")" + id + R"(","letters":")" + word + R"(","rows":1,"cols":)" + std::to_string(word.size()) +
           R"(,"mov":10,"dws":["ab"],"ws":[{"w":")" + word + R"(","v":false,"row":0,"col":0,"rls":[1]}]})";
}

// A difficulty file for levels first..first+count-1, with the custom name given per level (none: no custom).
std::string Difficulties(std::int32_t first, std::int32_t count, std::int32_t d,
                         const std::map<std::int32_t, std::optional<std::string>>& customOverrides = {}) {
    std::string json = R"({"levelConfigs":[)";
    for (std::int32_t id = first; id < first + count; ++id) {
        std::optional<std::string> custom = "en_" + std::to_string(id) + ".bytes";
        // Two kinds of absence differ here. A level missing from the map keeps its default name,
        // such as en_4.bytes, while a level mapped to nullopt gets no "custom" field at all.
        if (const auto found = customOverrides.find(id); found != customOverrides.end()) {
            custom = found->second;
        }
        json += (id == first ? "" : ",");
        json += R"({"id":)" + std::to_string(id) + (custom ? R"(,"custom":")" + *custom + "\"" : std::string()) +
                R"(,"d":)" + std::to_string(d) + R"(,"c":)" + std::to_string(id * 10) + "}";
    }
    return json + "]}";
}

// Level 5 names an entry the archive lacks, level 6 has a record cut off in mid-object, level 7
// has no name and level 8 has an empty record. Level 9 is sound but its name has no ending. These
// overrides apply to the a file; in the b file each level has its default name, so there levels 5,
// 7 and 9 point to records that do not exist.
std::vector<std::uint8_t> ChunkOne() {
    // Levels 1-9 are listed (level 10 is not); levels 5-8 are broken in one way each.
    ChunkContents contents;
    contents.Meta = R"({"lang":"en","chunk":1})";
    contents.Entries.push_back(
        {"difficulties_a.json", Difficulties(1, 9, 0, {{5, "en_missing.bytes"}, {7, std::nullopt}, {9, "plain"}})});
    contents.Entries.push_back({"difficulties_b.json", Difficulties(1, 9, 2)});
    // LevelRecords is optional and must hold a vector before the pushes below. Leaving it unset is
    // a case of its own, used for chunk 2.
    contents.LevelRecords.emplace();
    for (std::int32_t id = 1; id <= 4; ++id) {
        contents.LevelRecords->push_back({"en_" + std::to_string(id) + ".bytes", Record(std::to_string(id), "cat")});
    }
    // Level 3 starts with a byte-order mark before the record.
    contents.LevelRecords->at(2).Content = "\xEF\xBB\xBF" + Record("3", "dog");
    contents.LevelRecords->push_back({"en_6.bytes", "{\"id\":"});
    contents.LevelRecords->push_back({"en_8.bytes", ""});
    contents.LevelRecords->push_back({"plain", Record("9", "owl")});
    return ChunkArchiveWriter::BuildChunkArchive(contents);
}

// Lists rules for levels 11 to 20 but carries no level records, so a rules read of this chunk
// works while a level read fails.
std::vector<std::uint8_t> ChunkTwoWithoutLevels() {
    ChunkContents contents;
    contents.Entries.push_back({"difficulties_a.json", Difficulties(11, 10, 1)});
    return ChunkArchiveWriter::BuildChunkArchive(contents);
}

// Stands in for the copies shipped with the product. It counts how often an archive is asked for
// and watches whether the last stream it gave out is still held by someone.
class FakeFallbackProvider final : public IFallbackChunkProvider {
public:
    // Takes no lock, so it has to be called before a reader can ask for chunks; the fixture does
    // this in its constructor.
    void Ship(std::int32_t chunk, std::vector<std::uint8_t> bytes) { chunks_[chunk] = std::move(bytes); }

    Task<std::shared_ptr<std::istream>> GetFallbackArchiveStream(std::string language, std::int32_t chunkNumber,
                                                                 CancellationToken) override {
        // Reads may call this from a worker while the test thread asks for the counters, so the
        // lock covers both the count and the stream pointer.
        std::lock_guard lock(mutex_);
        ++calls_;
        // A chunk that was not shipped throws std::out_of_range here, after the call has been
        // counted. That is not the exception a test expects for a missing level, so an unwanted
        // request does not pass unnoticed.
        const auto& bytes = chunks_.at(chunkNumber);
        auto stream = std::make_shared<std::istringstream>(language == "en" ? std::string(bytes.begin(), bytes.end())
                                                                            : std::string());
        // Only a weak pointer is stored. The provider must not keep the stream alive itself, or
        // LastStreamReleased could not tell that the reader has let go of it.
        lastStream_ = stream;
        return Task<std::shared_ptr<std::istream>>::FromResult(stream);
    }

    int Calls() {
        std::lock_guard lock(mutex_);
        return calls_;
    }
    bool LastStreamReleased() {
        std::lock_guard lock(mutex_);
        // This is also true when no stream was ever given out, so it means something only after a
        // read that needed the shipped copy.
        return lastStream_.expired();
    }

private:
    std::map<std::int32_t, std::vector<std::uint8_t>> chunks_;
    std::mutex mutex_;
    int calls_ = 0;
    std::weak_ptr<std::istream> lastStream_;
};

class ChunkReadTest : public ::testing::Test {
protected:
    // The cache comes first because the parameter provider is built on it. With the parameters
    // below, chunk 1 holds levels 1 to 10, chunk 2 levels 11 to 20 and chunk 3 levels 21 to 30.
    // Chunk 3 gets no data, which makes it the chunk that cannot be found.
    ChunkReadTest() {
        cache_ = std::make_shared<FileCache::LocalFileCache>(log_.logger, root_.Path(), "MainLevelBank");
        Chunks::ChunkParamsProviderOptions paramsOptions;
        paramsOptions.Version = 1;
        // 10 levels per chunk, 30 levels, looping from level 11.
        paramsOptions.EmbeddedParamsObjects["en"] = std::make_shared<Chunks::LevelsChunksParamsDto>("en", 10, 30, 11);
        params_ = std::make_shared<Chunks::ChunkParamsProvider>(log_.logger, Testing::UnusedHttpClient(), paramsOptions,
                                                                cache_, Testing::SharedSerializer());
        fallback_ = std::make_shared<FakeFallbackProvider>();
        fallback_->Ship(1, ChunkOne());
        fallback_->Ship(2, ChunkTwoWithoutLevels());
    }

    // The map tells the reader which chunks have a shipped copy. By default that is chunk 2 alone,
    // although the provider holds chunk 1 as well, so a test that relies on a shipped chunk 1 has
    // to name it here.
    std::shared_ptr<LevelBankChunkReader> MakeReader(std::map<std::int32_t, std::string> embedded = {{2, "ship2"}}) {
        LevelBankChunkReaderOptions options;
        options.Tag = "MainLevelBank";
        options.Version = 1;
        for (const auto& [chunk, hash] : embedded) {
            options.EmbeddedChunksHashes["en"][chunk] = hash;
        }
        return std::make_shared<LevelBankChunkReader>(options, params_, cache_, fallback_, log_.logger);
    }

    // Puts the bytes in the cache the way a finished download would: first a file in the cache's
    // own temporary directory, then Add with the key and hash. The hash marks the revision, so a
    // test that needs a second, distinguishable revision of a chunk must pass a different one.
    void Download(std::int32_t chunk, const std::vector<std::uint8_t>& bytes, const std::string& hash = "ab12") {
        const fs::path file = cache_->GetTempFilesDirectory() / ("chunk" + std::to_string(chunk));
        Testing::WriteBytes(file, std::string(bytes.begin(), bytes.end()));
        cache_->Add(ChunkKey(chunk), hash, file);
    }

    // Name, language and version must equal what the reader looks up, and the version must match
    // the one set in the options. Otherwise a download would be stored but not found.
    static LocalFileCacheKey ChunkKey(std::int32_t chunk) {
        return LocalFileCacheKey("chunk_" + std::to_string(chunk) + ".zip", "en", 1);
    }

    bool IsCached(std::int32_t chunk) const {
        std::shared_ptr<FileCache::ILocalFileEntry> entry;
        return cache_->TryGet(ChunkKey(chunk), entry);
    }

    // The lambda keeps the bare pointer and reads it later, so the text must outlive the
    // configuration. The callers pass string literals, which do. The letter picks the file: "A"
    // leads to difficulties_a.
    static CustomBytesLevelBankExtensions::DiffConfigPtr Group(const char* group) {
        return std::make_shared<DiffConfig::LevelDiffConfig>([group] { return std::optional<std::string>(group); },
                                                             DiffConfig::LevelDiffConfig::ConfigurationValue{},
                                                             DiffConfig::LevelDiffConfig::MainLevelsPrefix);
    }

    // GetResult waits for the task and rethrows its failure, so callers can wrap this in an
    // exception check whether the read ran on a worker or on the calling thread.
    WordPuzzleChunkLevelDto ReadLevel(const std::shared_ptr<ILevelChunkReader>& reader, std::int32_t level,
                                      const char* group = "A", CancellationToken token = {}) {
        return GetResult(CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
            reader, "en", level, Group(group), JsonObjectSerializer::Instance(), token));
    }

    TestRules ReadRules(const std::shared_ptr<ILevelChunkReader>& reader, std::int32_t level, const char* group = "A") {
        return GetResult(CustomBytesLevelBankExtensions::ReadDiffConfig<TestRules>(
            reader, "en", level, Group(group), JsonObjectSerializer::Instance(), {}));
    }

    // Members are built in this order and destroyed in reverse. The directory and the log
    // therefore exist before the cache that uses them, and they outlive the fixture's hold on
    // everything declared below.
    Testing::TempDirectory root_;
    Testing::RecordingLog log_;
    std::shared_ptr<FileCache::LocalFileCache> cache_;
    std::shared_ptr<Chunks::ChunkParamsProvider> params_;
    std::shared_ptr<FakeFallbackProvider> fallback_;
};

TEST_F(ChunkReadTest, ReadsALevelRecordOutOfTheScrambledNestedArchiveOfADownloadedChunk) {
    Download(1, ChunkOne());
    auto reader = MakeReader({{1, "ship1"}});

    const WordPuzzleChunkLevelDto level = ReadLevel(reader, 2);
    EXPECT_EQ(level.Id(), "2");
    EXPECT_EQ(level.Letters(), "cat");
    EXPECT_EQ(level.Columns(), 3);
    EXPECT_EQ(level.Moves(), 10);
    ASSERT_TRUE(level.Words().has_value());
    ASSERT_EQ(level.Words()->size(), 1u);
    EXPECT_EQ(level.Words()->at(0).Word(), "cat");
    EXPECT_EQ(level.Words()->at(0).RevealedLetters(), std::vector<std::int32_t>{1});
    EXPECT_EQ(level.DictionaryWords(), std::vector<std::string>{"ab"});
    // A character before "{" is dropped.
    EXPECT_EQ(ReadLevel(reader, 3).Letters(), "dog");
    // A downloaded chunk wins over the shipped copy.
    EXPECT_EQ(fallback_->Calls(), 0);
}

// The reader keeps opened chunks: the reads of one chunk open it once, a replaced download is read afresh
// (the kept copy belongs to the revision it was opened from), and at most two chunks are kept.
TEST_F(ChunkReadTest, KeepsOpenedChunksForTheirReadsButNeverServesAReplacedCopy) {
    // The four reads mix level records and rules and use both difficulty files, but they all fall
    // in chunk 1, so a single opening has to serve them.
    auto reader = MakeReader({{1, "ship1"}, {2, "ship2"}});
    EXPECT_EQ(ReadLevel(reader, 2).Letters(), "cat");
    EXPECT_EQ(ReadRules(reader, 4).c, 40);
    EXPECT_EQ(ReadLevel(reader, 3).Letters(), "dog");
    EXPECT_EQ(ReadRules(reader, 2, "B").d, 2);
    EXPECT_EQ(fallback_->Calls(), 1) << "the shipped chunk is opened once for all four reads";
    // The chunk is still kept at this point, yet its source stream is already gone: what the
    // reader keeps must not depend on the stream it was opened from.
    EXPECT_TRUE(fallback_->LastStreamReleased());

    // A download replaces the shipped copy, and a second download replaces the first.
    ChunkContents owls;
    // Each copy of level 2 has its own word, so the letters alone tell which copy answered: "cat"
    // is the shipped one, "owl" the first download and "emu" the second.
    owls.Entries.push_back({"difficulties_a.json", Difficulties(1, 9, 0)});
    owls.LevelRecords = std::vector<ZipEntry>{{"en_2.bytes", Record("2", "owl")}};
    Download(1, ChunkArchiveWriter::BuildChunkArchive(owls), "first");
    EXPECT_EQ(ReadLevel(reader, 2).Letters(), "owl");
    owls.LevelRecords = std::vector<ZipEntry>{{"en_2.bytes", Record("2", "emu")}};
    Download(1, ChunkArchiveWriter::BuildChunkArchive(owls), "second");
    EXPECT_EQ(ReadLevel(reader, 2).Letters(), "emu");

    EXPECT_EQ(ReadRules(reader, 11).id, 11); // chunk 2, shipped
    EXPECT_EQ(reader->OpenedChunkCount(), 2u);
    // By now three revisions of chunk 1 and one of chunk 2 have been opened, but two copies
    // remain, and forgetting chunk 1 leaves one. The cached file is not touched by this, which is
    // why the next read still finds "emu".
    reader->ForgetChunk("en", 1);
    EXPECT_EQ(reader->OpenedChunkCount(), 1u);
    EXPECT_EQ(ReadLevel(reader, 2).Letters(), "emu");
}

// A chunk still to be opened is read on a worker thread; a read of the chunk the reader holds opened runs on
// the calling thread and its task is complete when it is handed out, for the caller's own entry operation, the
// level record and the rules alike.
TEST_F(ChunkReadTest, AKeptChunkIsReadOnTheCallingThreadAndAChunkToOpenOnAWorker) {
    Download(1, ChunkOne());
    auto reader = MakeReader();
    // Written by the operation, possibly on a worker, without a lock. The test looks at it only
    // after the read has ended: GetResult has waited for it, or the task is known to be complete.
    std::thread::id readOn;
    CustomBytesLevelBankExtensions::LevelEntryOperation<std::string> operation =
        [&readOn](std::istream& stream, std::string name, CancellationToken) {
            readOn = std::this_thread::get_id();
            // Returns the name together with the number of bytes in the stream, which shows that
            // the operation is given exactly one level's unpacked record and not the rest of the
            // archive.
            return Task<std::string>::FromResult(
                name + ":" + std::to_string(std::string(std::istreambuf_iterator<char>(stream), {}).size()));
        };
    const auto read = [&](std::int32_t level) {
        return CustomBytesLevelBankExtensions::ReadCustomBytesLevel<std::string>(
            reader, "en", level, Group("A"), JsonObjectSerializer::Instance(), operation, {});
    };
    // Level 1 is the first read of chunk 1, so the chunk has to be opened and the work goes to a
    // worker. Level 2 lies in the same chunk, which is kept by then, and follows the other path.
    const std::string first = GetResult(read(1));
    EXPECT_NE(readOn, std::this_thread::get_id());

    Task<std::string> kept = read(2);
    // Completion has to be checked before GetResult, because GetResult waits and would hide a read
    // that was still running.
    ASSERT_TRUE(kept.IsCompleted());
    EXPECT_EQ(readOn, std::this_thread::get_id());
    EXPECT_EQ(first, "en_1:" + std::to_string(Record("1", "cat").size()));
    EXPECT_EQ(GetResult(kept), "en_2:" + std::to_string(Record("2", "cat").size()));

    auto level = CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
        reader, "en", 3, Group("A"), JsonObjectSerializer::Instance(), {});
    ASSERT_TRUE(level.IsCompleted());
    EXPECT_EQ(GetResult(level).Letters(), "dog");
    auto rules = CustomBytesLevelBankExtensions::ReadDiffConfig<TestRules>(reader, "en", 4, Group("B"),
                                                                           JsonObjectSerializer::Instance(), {});
    ASSERT_TRUE(rules.IsCompleted());
    EXPECT_EQ(GetResult(rules).d, 2);
    // Failures of a read on the calling thread are the task's, with their texts.
    auto broken = CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
        reader, "en", 5, Group("A"), JsonObjectSerializer::Instance(), {});
    // Level 5 names a missing entry. The call itself must return normally and carry the failure in
    // its task, even though the read has already run on this thread.
    ASSERT_TRUE(broken.IsFaulted());
    EXPECT_THROW(GetResult(broken), InvalidOperationException);
    EXPECT_EQ(fallback_->Calls(), 0);
}

// The difficulty configuration reads the player's state, which belongs to the caller's thread: a read of a
// chunk still to be opened asks it for the group at the call, never from the worker.
TEST_F(ChunkReadTest, TheDifficultyGroupOfAReadOnAWorkerIsChosenOnTheCallingThread) {
    // Records the thread of each request for the group. It locks because a request from a worker
    // is exactly what the test must be able to notice, and its members are mutable because the
    // interface method is const.
    class ThreadRecordingGroup final : public DiffConfig::ILevelDiffConfig {
    public:
        DiffConfig::LevelDiffGroup GetDiffGroup() const override {
            std::lock_guard lock(mutex_);
            threads_.push_back(std::this_thread::get_id());
            return DiffConfig::LevelDiffGroup::B;
        }
        std::vector<std::thread::id> Threads() const {
            std::lock_guard lock(mutex_);
            return threads_;
        }

    private:
        mutable std::mutex mutex_;
        mutable std::vector<std::thread::id> threads_;
    };
    const auto group = std::make_shared<ThreadRecordingGroup>();
    // Each read opens its chunk anew: a new reader keeps nothing opened yet.
    const TestRules rules = GetResult(CustomBytesLevelBankExtensions::ReadDiffConfig<TestRules>(
        MakeReader({{1, "ship1"}}), "en", 4, group, JsonObjectSerializer::Instance(), {}));
    // The value 2 comes from difficulties_b, so the group given by this object was really used and
    // not a default.
    EXPECT_EQ(rules.d, 2);
    const WordPuzzleChunkLevelDto level =
        GetResult(CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
            MakeReader({{1, "ship1"}}), "en", 3, group, JsonObjectSerializer::Instance(), {}));
    EXPECT_EQ(level.Letters(), "dog");

    const std::vector<std::thread::id> threads = group->Threads();
    // Without this check the loop below would pass even if the group had never been asked for.
    ASSERT_FALSE(threads.empty());
    for (const std::thread::id thread : threads) {
        EXPECT_EQ(thread, std::this_thread::get_id());
    }
}

// Damage that shows only when a kept chunk's level entry is read still evicts the download, and the shipped
// copy serves next; a cancelled token cancels a read of a kept chunk too.
TEST_F(ChunkReadTest, AKeptChunkReadOnTheCallingThreadKeepsTheDamageAndCancellationRules) {
    // The archive itself is well formed. Its one level entry has 2 * 1024 * 1024 = 2,097,152
    // spaces in front of a normal record, so the trouble lies in the entry's size and appears only
    // when that entry is read.
    ChunkContents oversized;
    oversized.Entries.push_back({"difficulties_a.json", Difficulties(1, 9, 0)});
    oversized.LevelRecords =
        std::vector<ZipEntry>{{"en_1.bytes", std::string(2 * 1024 * 1024, ' ') + Record("1", "cat")}};
    Download(1, ChunkArchiveWriter::BuildChunkArchive(oversized));
    auto reader = MakeReader({{1, "ship1"}});
    // Reading the rules opens the chunk and leaves it kept without touching the oversized entry.
    // This puts the failing read below on the path of a kept chunk.
    EXPECT_EQ(ReadRules(reader, 1).c, 10);
    ASSERT_EQ(reader->OpenedChunkCount(), 1u);

    // Drops earlier messages, so the count of one below belongs to the failing read alone.
    log_.recorder->Clear();
    EXPECT_THROW(ReadLevel(reader, 1), InvalidDataException);
    EXPECT_FALSE(IsCached(1));
    // The opened copy has to go along with the cache entry. If it stayed, the next read could be
    // served from the damaged copy again instead of the shipped one.
    EXPECT_EQ(reader->OpenedChunkCount(), 0u);
    ASSERT_EQ(log_.recorder->Entries().size(), 1u);
    EXPECT_EQ(log_.recorder->Entries()[0].Message, "MainLevelBank. The downloaded chunk " + ChunkKey(1).ToString() +
                                                       " is damaged and is removed from the cache.");
    EXPECT_EQ(ReadLevel(reader, 1).Letters(), "cat");
    EXPECT_EQ(reader->OpenedChunkCount(), 1u);

    CancellationTokenSource source;
    source.Cancel();
    // Level 2 is in chunk 1, which the read before has just opened again, so the cancelled token
    // meets a kept chunk here.
    EXPECT_THROW(ReadLevel(reader, 2, "A", source.Token()), OperationCanceledException);
    EXPECT_THROW(GetResult(CustomBytesLevelBankExtensions::ReadDiffConfig<TestRules>(
                     reader, "en", 2, Group("A"), JsonObjectSerializer::Instance(), source.Token())),
                 OperationCanceledException);
}

TEST_F(ChunkReadTest, RulesComeFromThePlayersDifficultyFileWithTheLevelNumberAskedFor) {
    Download(1, ChunkOne());
    auto reader = MakeReader();
    const TestRules a = ReadRules(reader, 4, "A");
    EXPECT_EQ(a.id, 4);
    EXPECT_EQ(a.custom, "en_4.bytes");
    EXPECT_EQ(a.d, 0);
    EXPECT_EQ(a.c, 40);
    EXPECT_EQ(ReadRules(reader, 4, "B").d, 2);

    // Level 35 loops to inner level 15 in the shipped chunk 2, which has no "custom.bytes".
    const TestRules looped = ReadRules(reader, 35);
    // Level 35 is the fifth past the end at 30, and the loop starts at 11, so it maps to 11 + 4 =
    // 15. The entry in the file has id 15; the read puts the requested number in its place but
    // leaves the custom name of level 15.
    EXPECT_EQ(looped.id, 35);
    EXPECT_EQ(looped.custom, "en_15.bytes");
    EXPECT_TRUE(fallback_->LastStreamReleased());
}

TEST_F(ChunkReadTest, FailuresOfTheLevelReadsCarryTheirTexts) {
    Download(1, ChunkOne());
    auto reader = MakeReader();
    struct Case {
        std::int32_t level;
        const char* group;
        std::string message;
    };
    // Level 10 belongs to chunk 1 by number but is not listed in its files. Group C has no file in
    // the archive. Level 14 is in chunk 2, which has rules but no records, and level 25 is in
    // chunk 3, which exists nowhere. Level 31 loops to level 11 and fails like level 14, but its
    // text names the number asked for, 31, and not the inner one.
    const Case cases[] = {
        {5, "A", "GetEntryData: Entry for path is null : ZipArchive (read-only, in memory) / en_missing.bytes"},
        {7, "A", "The level file name is null."},
        {10, "A", "GetEntryData: rules config from bank cache is invalid for level 10"},
        {1, "C", "Unable to read difficulty config. Group entry is difficulties_c null."},
        {14, "A", "GetEntryData: custom.bytes is absent for level 14"},
        {25, "A", "MainLevelBank. There is neither downloaded level nor fallback for a level 25"},
        {31, "A", "GetEntryData: custom.bytes is absent for level 31"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        EXPECT_EQ(Testing::MessageOf<InvalidOperationException>([&] { ReadLevel(reader, c.level, c.group); }),
                  c.message);
    }
    // A record that is no JSON after unscrambling, and an empty one.
    EXPECT_EQ(Testing::MessageOf<FormatException>([&] { ReadLevel(reader, 6); }).substr(0, 13), "Invalid JSON:");
    EXPECT_THROW(ReadLevel(reader, 8), ArgumentOutOfRangeException);
    // None of these is damage: the downloaded chunk stays.
    EXPECT_TRUE(IsCached(1));
    EXPECT_TRUE(fallback_->LastStreamReleased());
}

TEST_F(ChunkReadTest, ALevelNameLosesItsBytesEnding) {
    Download(1, ChunkOne());
    auto reader = MakeReader();
    // The operation ignores the stream and returns the name it is given, so the result is the name
    // as the extension passes it on.
    const auto nameOf = [&](std::int32_t level) {
        return GetResult(CustomBytesLevelBankExtensions::ReadCustomBytesLevel<std::string>(
            reader, "en", level, Group("A"), JsonObjectSerializer::Instance(),
            [](std::istream&, std::string name, CancellationToken) { return Task<std::string>::FromResult(name); },
            {}));
    };
    EXPECT_EQ(nameOf(1), "en_1");
    EXPECT_EQ(nameOf(9), "plain");
    // Repeated endings are all removed, while ".bytes" in the middle of a name stays. An empty
    // name stays empty.
    EXPECT_EQ(CustomBytesLevelBankExtensions::GetLevelName("a.bytes.bytes"), "a");
    EXPECT_EQ(CustomBytesLevelBankExtensions::GetLevelName("a.bytes.json"), "a.bytes.json");
    EXPECT_EQ(CustomBytesLevelBankExtensions::GetLevelName(""), "");
}

TEST_F(ChunkReadTest, AnOutdatedEntryFailsAndIsNotDeleted) {
    // The cache answers the look-up with the entry it held before a newer download with other content.
    class StaleLookupCache final : public FileCache::ILocalFileCache {
    public:
        StaleLookupCache(std::shared_ptr<FileCache::LocalFileCache> inner,
                         std::shared_ptr<FileCache::ILocalFileEntry> stale)
            : inner_(std::move(inner)), stale_(std::move(stale)) {}
        void Add(const LocalFileCacheKey& k, const std::optional<std::string>& h, const fs::path& p) override {
            inner_->Add(k, h, p);
        }
        void Delete(const LocalFileCacheKey& k) override { inner_->Delete(k); }
        bool TryDelete(const FileCache::ILocalFileEntry& e) override { return inner_->TryDelete(e); }
        fs::path GetTempFilesDirectory() override { return inner_->GetTempFilesDirectory(); }
        // Ignores the key and hands out the old entry every time. The other methods go to the real
        // cache, so the reader holds an entry the cache has since replaced.
        bool TryGet(const LocalFileCacheKey&, std::shared_ptr<FileCache::ILocalFileEntry>& entry) const override {
            entry = stale_;
            return true;
        }
        void DeleteWhen(const std::function<bool(const FileCache::ILocalFileEntry&)>& p) override {
            inner_->DeleteWhen(p);
        }
        std::unique_ptr<std::istream> OpenReadStream(const LocalFileCacheKey& k) const override {
            return inner_->OpenReadStream(k);
        }

    private:
        std::shared_ptr<FileCache::LocalFileCache> inner_;
        std::shared_ptr<FileCache::ILocalFileEntry> stale_;
    };

    Download(1, ChunkOne(), "ab12");
    std::shared_ptr<FileCache::ILocalFileEntry> stale;
    ASSERT_TRUE(cache_->TryGet(ChunkKey(1), stale));
    // The bytes are the same as before and only the hash differs. It is the revision, not
    // unreadable content, that makes the first entry outdated.
    Download(1, ChunkOne(), "cd34");

    LevelBankChunkReaderOptions options;
    options.Tag = "MainLevelBank";
    options.Version = 1;
    auto reader = std::make_shared<LevelBankChunkReader>(
        options, params_, std::make_shared<StaleLookupCache>(cache_, stale), fallback_, log_.logger);
    EXPECT_EQ(Testing::MessageOf<InvalidOperationException>([&] { ReadLevel(reader, 1); }),
              "The entry " + ChunkKey(1).ToString() + " is outdated.");
    // This asks the real cache, not the wrapper, which would say yes in any case. The newer
    // download must survive a failed read of the older entry.
    EXPECT_TRUE(IsCached(1));
}

TEST_F(ChunkReadTest, ADamagedDownloadedChunkIsEvictedWithALoggedErrorAndTheShippedCopyServesNext) {
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<std::uint8_t> truncated = ChunkOne();
    truncated.resize(truncated.size() / 2);
    std::vector<std::uint8_t> flipped = ChunkOne();
    // XOR with a nonzero value changes each of the 30 bytes from 60 to 89 and leaves the length as
    // it was, so this case differs from the truncated one.
    for (std::size_t i = 60; i < 90; ++i) {
        flipped[i] ^= 0x5A;
    }
    ChunkContents oversized;
    oversized.Entries.push_back({"difficulties_a.json", Difficulties(1, 9, 0)});
    oversized.LevelRecords =
        std::vector<ZipEntry>{{"en_1.bytes", std::string(2 * 1024 * 1024, ' ') + Record("1", "cat")}};
    const Case cases[] = {
        {"truncated archive", truncated},
        {"damaged compressed data", flipped},
        {"not an archive", std::vector<std::uint8_t>(100, 'x')},
        {"level entry larger than allowed", ChunkArchiveWriter::BuildChunkArchive(oversized)},
    };
    // One reader serves all cases. After each case it has read the shipped copy, so the next
    // damaged download must also take precedence over a chunk the reader has already opened.
    auto reader = MakeReader({{1, "ship1"}});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Download(1, c.bytes);
        log_.recorder->Clear();
        EXPECT_THROW(ReadLevel(reader, 1), InvalidDataException);
        EXPECT_FALSE(IsCached(1));
        ASSERT_EQ(log_.recorder->Entries().size(), 1u);
        EXPECT_EQ(log_.recorder->Entries()[0].Level, Logging::LogLevel::Error);
        EXPECT_EQ(log_.recorder->Entries()[0].Message, "MainLevelBank. The downloaded chunk " + ChunkKey(1).ToString() +
                                                           " is damaged and is removed from the cache.");
        EXPECT_EQ(ReadLevel(reader, 1).Letters(), "cat");
    }
}

TEST_F(ChunkReadTest, ADamagedReadEvictsOnlyTheRevisionItReadAndFailsWithTheDamage) {
    struct Case {
        const char* what;
        // Runs while the damaged copy is being read.
        std::function<void()> meanwhile;
        bool cachedAfterwards;
    };
    const Case cases[] = {
        {"nothing else happens", [] {}, false},
        {"a newer revision is stored", [&] { Download(1, ChunkOne(), "cd34"); }, true},
        {"the entry is deleted", [&] { cache_->Delete(ChunkKey(1)); }, false},
    };
    auto reader = MakeReader();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Download(1, ChunkOne(), "ab12");
        // The return type is written out because the body only throws; without it the lambda would
        // return void and would not fit the operation type.
        ILevelChunkReader::ChunkReadOperation<int> read = [&c](std::istream&, ILevelChunkReader::ChunkParamsPtr,
                                                               CancellationToken) -> Task<int> {
            // The cache changes first and the damage is reported afterwards, so when the reader
            // comes to evict, the entry it read may already have been replaced or deleted.
            c.meanwhile();
            throw InvalidDataException("The archive is damaged.");
        };
        EXPECT_EQ(Testing::MessageOf<InvalidDataException>(
                      [&] { GetResult(reader->ReadChunkOperation<int>("en", 1, read, {})); }),
                  "The archive is damaged.");
        // The first case removes the copy that was read. In the second the stored hash is now cd34
        // and not ab12, so that entry stays. In the third nothing is left to remove, and the
        // caller still gets the original damage message.
        EXPECT_EQ(IsCached(1), c.cachedAfterwards);
        if (c.cachedAfterwards) {
            // The copy stored meanwhile is the one that stays, and it reads.
            std::shared_ptr<FileCache::ILocalFileEntry> entry;
            ASSERT_TRUE(cache_->TryGet(ChunkKey(1), entry));
            EXPECT_EQ(entry->Hash(), std::optional<std::string>("cd34"));
            EXPECT_EQ(ReadLevel(reader, 1).Letters(), "cat");
            // Removes the surviving copy so that the next case starts without a cached chunk, as
            // the others do.
            cache_->Delete(ChunkKey(1));
        }
    }
}

TEST(ChunkReadOperation, AReaderThatNeverRunsTheOperationFailsTheRead) {
    class IdleReader final : public ILevelChunkReader {
    public:
        // Reports success without calling the operation. ReadChunkOperation then has no value to
        // return and must fail instead of making one up.
        Task<> ReadChunk(std::string, std::int32_t, ChunkReadOperation<void>, CancellationToken) override {
            return Task<>::CompletedTask();
        }
    };
    IdleReader reader;
    ILevelChunkReader::ChunkReadOperation<std::string> read = [](std::istream&, ILevelChunkReader::ChunkParamsPtr,
                                                                 CancellationToken) {
        return Task<std::string>::FromResult("read");
    };
    EXPECT_EQ(Testing::MessageOf<InvalidOperationException>(
                  [&] { GetResult(reader.ReadChunkOperation<std::string>("en", 1, read, {})); }),
              "The chunk reader completed without running the read operation.");
}

TEST_F(ChunkReadTest, ACancelledTokenNeverOpensTheChunk) {
    auto reader = MakeReader({{1, "ship1"}});
    CancellationTokenSource source;
    source.Cancel();
    // The call stands outside the exception check on purpose: cancellation has to arrive through
    // the returned task, not as an exception from the call.
    auto task = CustomBytesLevelBankExtensions::GetEncryptedLevelDto<WordPuzzleChunkLevelDto>(
        reader, "en", 1, Group("A"), JsonObjectSerializer::Instance(), source.Token());
    EXPECT_THROW(GetResult(task), OperationCanceledException);
    EXPECT_EQ(fallback_->Calls(), 0);
}

TEST_F(ChunkReadTest, PackerOutputOfALevelFolderReadsBack) {
    const fs::path input = root_.Path() / "generated";
    // Two levels per chunk and three levels in all put levels 1 and 2 in chunk 1 and level 3 in
    // chunk 2. These parameters describe a list that does not loop, so level 4 has no inner level.
    Testing::WriteBytes(input / "params.json", R"({"lang":"en","lpc":2,"count":3,"lf":0})");
    Testing::WriteBytes(input / "chunk_1" / "meta.json", R"({"lang":"en","chunk":1,"first":1,"last":2})");
    Testing::WriteBytes(input / "chunk_1" / "difficulties_a.json", Difficulties(1, 2, 0));
    Testing::WriteBytes(input / "chunk_1" / "custom.bytes" / "en_1.bytes", Record("1", "ant"));
    Testing::WriteBytes(input / "chunk_1" / "custom.bytes" / "en_2.bytes", Record("2", "bee"));
    // This folder has no meta.json, unlike chunk_1, and it must still be packed and counted.
    Testing::WriteBytes(input / "chunk_2" / "difficulties_a.json", Difficulties(3, 1, 0));
    Testing::WriteBytes(input / "chunk_2" / "custom.bytes" / "en_3.bytes", Record("3", "cow"));
    const fs::path output = root_.Path() / "packed";
    EXPECT_EQ(Tools::ChunkPack::ChunkPacker::PackFolder(input, output), 2);
    EXPECT_EQ(Testing::ReadBytes(output / "params.json"), Testing::ReadBytes(input / "params.json"));

    // The pack's own parameters, downloaded into the cache with its chunks.
    cache_->Add(params_->GetParamsKey("en"), "p1", output / "params.json");
    // The fixture's parameters say ten levels per chunk, which would send level 3 to chunk 1. The
    // memo is cleared so that the provider takes up the parameters just added to the cache.
    params_->ClearMemo();
    cache_->Add(ChunkKey(1), "c1", output / "chunk_1.zip");
    cache_->Add(ChunkKey(2), "c2", output / "chunk_2.zip");
    // No shipped copies are named, so the levels below can come only from the packed archives.
    auto reader = MakeReader({});
    EXPECT_EQ(ReadLevel(reader, 2).Letters(), "bee");
    EXPECT_EQ(ReadLevel(reader, 3).Letters(), "cow");
    EXPECT_EQ(Testing::MessageOf<InvalidOperationException>([&] { ReadLevel(reader, 4); }),
              "Unable to calculate inner level for a non-looping list: 4");

    // The same input packs to the same bytes.
    const fs::path again = root_.Path() / "again";
    // Packs into a second folder and compares chunk 2 with the copy stored in the cache, whose
    // file name begins with the hash it was added under, c2.
    Tools::ChunkPack::ChunkPacker::PackFolder(input, again);
    EXPECT_EQ(Testing::ReadBytes(again / "chunk_2.zip"),
              Testing::ReadBytes(cache_->CacheDirectory() / "c2_en_1_1_chunk_2.zip"));
}

} // namespace
} // namespace Corvella::LevelBank
