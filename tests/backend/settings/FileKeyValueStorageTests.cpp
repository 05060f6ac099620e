// The settings store over "prefs.bin": loading, the automatic flush, disposal and keeping the file safe.

#include "backend/files/FileTestSupport.h"

#include "backend/settings/FileKeyValueStorage.h"
#include "backend/settings/SettingsFile.h"
#include "framework/core/TaskUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <random>
#include <thread>

#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Corvella {
namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;
using Testing::AsBytes;
using ::testing::Pair;
using Testing::ReadBytes;
using ::testing::UnorderedElementsAre;
using Testing::WriteBytes;

std::map<std::string, std::string> FileContent(const std::filesystem::path& file) {
    const auto content = SettingsFile::Read(AsBytes(ReadBytes(file)));
    // Records a failure but lets the caller go on, so a damaged file shows up here as well as in
    // the caller's comparison.
    EXPECT_FALSE(content.Damaged);
    return {content.Pairs.begin(), content.Pairs.end()};
}

class FileKeyValueStorageTest : public ::testing::Test {
protected:
    // The store is returned before any load, for tests that change it first or control the load
    // themselves. A cooldown of -1 leaves writing to FlushAsync or to disposal, which lets a test
    // decide when the file changes.
    std::shared_ptr<FileKeyValueStorage> Open(std::int32_t cooldownMs = 0,
                                              KeyComparer comparer = KeyComparer::OrdinalIgnoreCase) {
        auto store = std::make_shared<FileKeyValueStorage>(file_, comparer, log_.logger);
        store->SetAutoFlushCooldownMs(cooldownMs);
        return store;
    }
    std::shared_ptr<FileKeyValueStorage> OpenLoaded(std::int32_t cooldownMs = 0) {
        auto store = Open(cooldownMs);
        GetResult(store->InitializeAsync({}));
        return store;
    }
    static std::string Get(const FileKeyValueStorage& store, std::string_view key) {
        std::string value;
        // An absent key becomes a text that no test stores, so it cannot be mistaken for an empty
        // value.
        return store.TryGetValue(key, value) ? value : "<none>";
    }

    // Must stay above file_: members are initialized in the order of their declaration, and the
    // path is built from the folder.
    Testing::ScratchFolder folder_;
    Testing::RecordingLog log_;
    std::filesystem::path file_ = folder_ / "prefs.bin";
};

TEST_F(FileKeyValueStorageTest, KeysIgnoreCaseAndTheFirstOfTwoSuchKeysInTheFileWins) {
    WriteBytes(file_, SettingsFile::Write({{"Music", "on"}, {"MUSIC", "off"}, {"sound", "1"}}));
    auto store = OpenLoaded();
    EXPECT_EQ(Get(*store, "music"), "on");
    EXPECT_EQ(Get(*store, "SOUND"), "1");
    // Three pairs in the file, two in memory: "MUSIC" is dropped as a repeat of "Music".
    EXPECT_EQ(store->Count(), 2u);
}

TEST_F(FileKeyValueStorageTest, AValueSetBeforeTheLoadWinsOverTheFile) {
    WriteBytes(file_, SettingsFile::Write({{"level", "3"}, {"coins", "10"}}));
    auto store = Open(-1);
    store->SetValue("level", "4");
    // The load only adds keys that memory does not have yet: "level" keeps its 4 and the file's 3
    // is ignored, while "coins" comes in as 10.
    GetResult(store->InitializeAsync({}));
    EXPECT_EQ(Get(*store, "level"), "4");
    EXPECT_EQ(Get(*store, "coins"), "10");
}

TEST_F(FileKeyValueStorageTest, AVersionZeroFileIsRewrittenAsVersionOneByTheNextChange) {
    // The lengths are passed explicitly because these pieces contain zero bytes, at which a plain
    // literal would end. The second byte is the version, 0 here and 1 after the flush.
    WriteBytes(file_, std::string("\xE7\x00", 2) + std::string("\x01\x00", 2) + "a" + std::string("\x01\x00", 2) + "1");
    auto store = OpenLoaded();
    store->SetValue("b", "2");
    GetResult(store->FlushAsync());
    const std::string bytes = ReadBytes(file_);
    ASSERT_GE(bytes.size(), 2u);
    EXPECT_EQ(bytes[1], '\x01');
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("a", "1"), Pair("b", "2")));
}

TEST_F(FileKeyValueStorageTest, RemovingAnAbsentKeyWritesNothingButKeepsAPendingChange) {
    auto store = OpenLoaded();
    // Setting nullopt removes a key. This one was never there, so the flush has nothing to write
    // and must not even create the file.
    store->SetValue("ghost", std::nullopt);
    GetResult(store->FlushAsync());
    EXPECT_FALSE(std::filesystem::exists(file_));

    auto pending = OpenLoaded(-1);
    pending->SetValue("kept", "yes");
    // The removal changes nothing itself, but it must not clear the mark left by "kept", or the
    // disposal below would write nothing.
    pending->SetValue("ghost", std::nullopt);
    pending->Dispose();
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("kept", "yes")));
}

TEST_F(FileKeyValueStorageTest, SettingTheSameValueStillWrites) {
    WriteBytes(file_, SettingsFile::Write({{"k", "v"}}));
    auto store = OpenLoaded();
    // With the file gone, its return proves that a write took place; its content alone could not,
    // since the value is the same.
    std::filesystem::remove(file_);
    store->SetValue("k", "v");
    GetResult(store->FlushAsync());
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("k", "v")));
}

TEST_F(FileKeyValueStorageTest, ADamagedFileIsMovedAsideBeforeTheFirstWrite) {
    // The literals are split because a hex escape takes every hex digit that follows: "\x01a"
    // would be the single byte 1A, not 01 and the letter a. The data holds two whole pairs and
    // breaks off in a third.
    const std::string damaged = std::string("\xE7\x01\x03\x00\x00\x00", 6) +
                                "\x01"
                                "a"
                                "\x01"
                                "1"
                                "\x01"
                                "b"
                                "\x01"
                                "2" +
                                "\x05"
                                "c";
    WriteBytes(file_, damaged);
    auto store = OpenLoaded();
    EXPECT_EQ(Get(*store, "a"), "1");
    EXPECT_EQ(Get(*store, "b"), "2");
    EXPECT_TRUE(log_.ContainsPart("is damaged; 2 pairs were read"));

    store->SetValue("c", "3");
    GetResult(store->FlushAsync());
    // The old bytes are kept exactly, while the new file gets the two pairs that could be read
    // plus the new one.
    EXPECT_EQ(ReadBytes(store->CorruptFile()), damaged);
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("a", "1"), Pair("b", "2"), Pair("c", "3")));
    EXPECT_TRUE(log_.ContainsPart("moved to"));

    // Only the first write moves a file aside.
    store->SetValue("d", "4");
    GetResult(store->FlushAsync());
    // Had the second write moved the file too, the good file with a, b and c would now stand here
    // in place of the damaged one.
    EXPECT_EQ(ReadBytes(store->CorruptFile()), damaged);
}

// A load that did not read the file to its end leaves its pairs out of memory: the first write must not
// replace the file with only the later changes.
TEST_F(FileKeyValueStorageTest, AFileTheLoadDidNotReadIsMovedAsideBeforeTheFirstWrite) {
    const std::string stored = SettingsFile::Write({{"a", "1"}, {"b", "2"}});
    const struct {
        const char* what;
        bool cancelled;
        bool folder; // a folder stands where the file is: reading it fails
    } cases[] = {{"a load cancelled before it ran", true, false}, {"a load that failed reading", false, true}};
    for (const auto& c : cases) {
        // remove_all handles both a file and a folder with content, and a path that does not exist
        // is no error, so each case starts from nothing.
        std::filesystem::remove_all(file_);
        std::filesystem::remove_all(folder_ / "prefs.bin.corrupt");
        if (c.folder) {
            std::filesystem::create_directories(file_);
            WriteBytes(file_ / "inside", stored);
        } else {
            WriteBytes(file_, stored);
        }
        auto store = Open();
        CancellationTokenSource cancellation;
        if (c.cancelled) {
            cancellation.Cancel();
        }
        // Neither the cancellation nor the read error comes out of the task: GetResult returns
        // normally, and the log is the only sign of the skipped load.
        GetResult(store->InitializeAsync(cancellation.Token()));
        EXPECT_TRUE(log_.ContainsPart("was not read")) << c.what;

        store->SetValue("c", "3");
        GetResult(store->FlushAsync());
        if (c.folder) {
            // The folder is moved whole, so the file inside it is found under the new name.
            EXPECT_EQ(ReadBytes(store->CorruptFile() / "inside"), stored) << c.what;
        } else {
            EXPECT_EQ(ReadBytes(store->CorruptFile()), stored) << c.what;
        }
        // The stored pairs were never in memory, so the new file has "c" alone; a and b survive
        // only in the file moved aside.
        EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("c", "3"))) << c.what;
        // Disposed before the next case clears and reuses the same path.
        store->Dispose();
    }
}

// FlushAsync completes once the caller's change is on the disk, also when it comes just as an earlier flush
// completes (the window is narrow: many rounds are needed to meet it).
TEST_F(FileKeyValueStorageTest, EveryFlushWritesTheChangeMadeBeforeIt) {
    // Runs once where only FlushAsync writes and once where automatic flushes may get in its way.
    for (const std::int32_t cooldown : {-1, 0}) {
        std::filesystem::remove(file_);
        auto store = OpenLoaded(cooldown);
        for (int round = 0; round < 500; ++round) {
            // A different value each round, so content left by an earlier flush cannot pass for
            // the new one. The key stays the same, hence exactly one pair in the file.
            const std::string value = std::to_string(round);
            store->SetValue("round", value);
            GetResult(store->FlushAsync());
            const auto content = SettingsFile::Read(AsBytes(ReadBytes(file_)));
            ASSERT_EQ(content.Pairs.size(), 1u) << "cooldown " << cooldown << ", round " << round;
            ASSERT_EQ(content.Pairs.front().second, value) << "cooldown " << cooldown << ", round " << round;
        }
        store->Dispose();
    }
}

TEST_F(FileKeyValueStorageTest, AFailedWriteIsLoggedAndTheNextFlushWritesTheContentAgain) {
    WriteBytes(file_, SettingsFile::Write({{"old", "1"}}));
    auto store = OpenLoaded();
    // The temporary file cannot be made while a folder stands in its place.
    std::filesystem::create_directories(folder_ / "prefs.bin.tmp");
    store->SetValue("new", "2");
    // The caller of FlushAsync gets the exception, and the failure is logged too. The old file is
    // untouched because the failure comes while making the temporary file, before anything
    // replaces prefs.bin.
    EXPECT_THROW(GetResult(store->FlushAsync()), IOException);
    EXPECT_TRUE(log_.ContainsPart("the next flush tries again"));
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("old", "1")));

    std::filesystem::remove_all(folder_ / "prefs.bin.tmp");
    // No value is set in between: the failed write must have left its change pending, or this
    // flush would have nothing to do.
    GetResult(store->FlushAsync());
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("old", "1"), Pair("new", "2")));
}

TEST_F(FileKeyValueStorageTest, ChangesFromManyThreadsReachTheFileWithoutDisposal) {
    auto store = OpenLoaded(1);
    std::vector<std::thread> writers;
    for (int t = 0; t < 4; ++t) {
        writers.emplace_back([store, t] {
            for (int i = 0; i < 150; ++i) {
                // Each thread has 50 keys and writes each of them three times: t0_7 gets 7, then
                // 57, then 107. The threads share no key, so the final values do not depend on how
                // they interleave, and 200 pairs remain.
                store->SetValue("t" + std::to_string(t) + "_" + std::to_string(i % 50), std::to_string(i));
            }
        });
    }
    for (auto& writer : writers) {
        writer.join();
    }
    // Taken after all writers have joined, so this is the final content that the file has to
    // reach.
    const auto expected = store->Pairs();
    const std::map<std::string, std::string> wanted(expected.begin(), expected.end());
    // Bounded wait for the flushes the last changes scheduled; no further change comes.
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds{10};
    std::map<std::string, std::string> onDisk;
    while (std::chrono::steady_clock::now() < end) {
        if (std::filesystem::exists(file_)) {
            const auto content = SettingsFile::Read(AsBytes(ReadBytes(file_)));
            onDisk = {content.Pairs.begin(), content.Pairs.end()};
            // An earlier state is not a failure here, as a later flush may still bring the rest;
            // the loop just looks again.
            if (onDisk == wanted) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds{5});
    }
    // Compared once more outside the loop, so that running out of time fails the test and prints
    // the difference.
    EXPECT_EQ(onDisk, wanted);
}

TEST_F(FileKeyValueStorageTest, DisposalWritesAPendingChangeAndRefusesLaterOnes) {
    auto store = OpenLoaded(-1);
    store->SetValue("a", "1");
    // Shows that the change is still in memory only, so the file found below must come from
    // Dispose.
    EXPECT_FALSE(std::filesystem::exists(file_));
    store->Dispose();
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("a", "1")));
    EXPECT_THROW(store->SetValue("b", "2"), ObjectDisposedException);

    // This store loads "a" from the file written by the first one, which is why both pairs are
    // expected after its disposal.
    auto async = OpenLoaded(-1);
    async->SetValue("b", "2");
    GetResult(async->DisposeAsync());
    EXPECT_THAT(FileContent(file_), UnorderedElementsAre(Pair("a", "1"), Pair("b", "2")));
}

TEST_F(FileKeyValueStorageTest, InitializeRunsOnceAndAMissingFileLoadsNothing) {
    auto store = OpenLoaded();
    EXPECT_EQ(store->Count(), 0u);
    // Caught by hand because the message is checked as well as the type.
    try {
        GetResult(store->InitializeAsync({}));
        FAIL() << "a second InitializeAsync succeeded";
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "InitializeAsync can be called only once.");
    }
    // An empty path is refused by the constructor itself, unlike the path of a missing file, which
    // just loads nothing.
    EXPECT_THROW(FileKeyValueStorage(std::filesystem::path(), 0, KeyComparer::Ordinal), ArgumentNullException);
}

// A writer process killed at random points of its writes: the file left behind is always a whole one, the
// last complete write or the one before.
TEST(FileKeyValueStorageCrash, AWriterKilledDuringAWriteLeavesTheOldOrTheNewFile) {
    Testing::ScratchFolder folder;
    const auto file = folder / "prefs.bin";
    constexpr int Keys = 300;
    // A single pair marks the state before any write of a child; every file a child writes has
    // 300, so the count tells the two apart.
    WriteBytes(file, SettingsFile::Write({{"key_0", "initial"}}));
    // The fixed seed repeats the same delays in each run, though where the kill falls still
    // depends on scheduling.
    std::mt19937 random(23);
    std::uniform_int_distribution<int> delayUs(0, 3000);
    for (int round = 0; round < 20; ++round) {
        int ready[2];
        ASSERT_EQ(::pipe(ready), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves this block only through _exit or the kill, so it never runs the rest of
        // the test or the destructor that belongs to the parent's folder.
        if (child == 0) {
            ::close(ready[0]);
            // The store's own write path; a forked child has no worker threads, so it writes at disposal.
            for (int generation = 0; generation < 5000; ++generation) {
                auto store = std::make_shared<FileKeyValueStorage>(file, KeyComparer::Ordinal);
                store->SetAutoFlushCooldownMs(-1);
                const std::string value =
                    "round " + std::to_string(round) + " generation " + std::to_string(generation);
                // All values of one generation share the text before the first dot, and the dots
                // vary their length: key_0 has none, key_39 has 39 and key_40 has none again.
                for (int k = 0; k < Keys; ++k) {
                    store->SetValue("key_" + std::to_string(k),
                                    value + std::string(static_cast<std::size_t>(k % 40), '.'));
                }
                // Tells the parent that writes are under way.
                [[maybe_unused]] const auto signalled = ::write(ready[1], "w", 1);
                // With the cooldown at -1 this is where the generation is written, so the byte
                // sent just before it announces a write about to start.
                store->Dispose();
            }
            ::_exit(0);
        }
        ::close(ready[1]);
        // Waits (bounded) for the first write to begin, so that the kill falls among the writes.
        pollfd wait{ready[0], POLLIN, 0};
        // The parent has closed its own write end, so a child that dies early also wakes the poll
        // by hanging up, without using the full ten seconds.
        ASSERT_EQ(::poll(&wait, 1, 10000), 1) << "round " << round;
        std::this_thread::sleep_for(std::chrono::microseconds(delayUs(random)));
        ::kill(child, SIGKILL);
        // Waiting for the child reaps it and makes sure that it has ended before the file is read.
        int status = 0;
        ::waitpid(child, &status, 0);
        ::close(ready[0]);

        const auto content = SettingsFile::Read(AsBytes(Testing::ReadBytes(file)));
        ASSERT_FALSE(content.Damaged) << "round " << round;
        ASSERT_FALSE(content.Pairs.empty()) << "round " << round;
        // The kill came before the first replacement, so the file from before the loop must still
        // be there unchanged.
        if (content.Pairs.size() == 1) {
            EXPECT_EQ(content.Pairs.front().second, "initial") << "round " << round;
            continue;
        }
        ASSERT_EQ(content.Pairs.size(), static_cast<std::size_t>(Keys)) << "round " << round;
        // Cuts off the padding: "round 3 generation 7..." gives "round 3 generation 7". Without a
        // dot, find returns npos and substr keeps the whole value.
        const std::string generation = content.Pairs.front().second.substr(0, content.Pairs.front().second.find('.'));
        for (const auto& [key, value] : content.Pairs) {
            // One value from another generation would mean a file mixed from two writes, which the
            // count of 300 alone would not show.
            EXPECT_EQ(value.substr(0, value.find('.')), generation) << key;
        }
    }
}

} // namespace
} // namespace Corvella
