// The file cache: checked keys, storing, removing and the access-time compaction.

#include "backend/files/FileTestSupport.h"

#include "backend/data/FileCache.h"
#include "backend/data/FileCacheExtensions.h"
#include "backend/files/FileNotFoundException.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include <fcntl.h>
#include <sys/stat.h>

namespace Corvella::Data {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::ReadBytes;
using Testing::WriteBytes;

// Sets only the access time, which is what the compaction goes by. Fractions of a second are
// dropped, so the file can end up slightly older than asked.
void SetLastAccess(const fs::path& file, UtcTime when) {
    const auto since = when.time_since_epoch();
    timespec times[2];
    times[0].tv_sec = static_cast<time_t>(std::chrono::duration_cast<std::chrono::seconds>(since).count());
    times[0].tv_nsec = 0;
    times[1].tv_sec = 0;
    // Leaves the modification time as it is; the seconds beside it are then ignored.
    times[1].tv_nsec = UTIME_OMIT;
    ASSERT_EQ(::utimensat(AT_FDCWD, file.c_str(), times, 0), 0);
}

// Counts its passes; a pass can be held inside its hook until the test releases it.
class CountingFileCache final : public FileCache {
public:
    using FileCache::FileCache;
    // Raised under the mutex but also read by tests without it, hence atomic.
    std::atomic<int> passes{0};
    std::mutex mutex;
    std::condition_variable changed;
    bool hold = false;

protected:
    // Runs as part of the pass, so waiting here keeps the cache compacting. The wait gives up the
    // mutex, which lets the test lock it to clear hold. After 10 seconds the pass goes on anyway,
    // so a test that fails early cannot hang it forever.
    void OnCompact(CancellationToken) override {
        std::unique_lock lock(mutex);
        ++passes;
        changed.notify_all();
        changed.wait_for(lock, 10s, [&] { return !hold; });
    }
};

class FileCacheTest : public ::testing::Test {
protected:
    fs::path Dir() const { return folder_ / "cache"; }
    // The access timeout is fixed at 72 hours, and time comes from the manual clock, so it moves
    // only when a test advances it.
    std::shared_ptr<CountingFileCache> Make(std::optional<std::chrono::milliseconds> interval = 2h) {
        return std::make_shared<CountingFileCache>(log_.logger, Dir(), std::chrono::milliseconds(72h), interval,
                                                   clock_);
    }
    // A pass started by a write can outlast the call to Set, so tests wait here before they read
    // the count.
    void WaitIdle(const FileCache& cache) {
        ASSERT_TRUE(Testing::WaitUntil([&] { return !cache.IsCompacting(); }));
    }
    // Each source gets a new name outside the cache folder, so it cannot collide with a stored
    // file or an earlier source.
    fs::path Source(const std::string& content) {
        const auto file = folder_ / ("src_" + std::to_string(counter_++));
        WriteBytes(file, content);
        return file;
    }

    Testing::ScratchFolder folder_;
    Testing::RecordingLog log_;
    std::shared_ptr<ManualClock> clock_ = std::make_shared<ManualClock>();
    int counter_ = 0;
};

TEST_F(FileCacheTest, KeysThatAreNotPlainFileNamesAreRefused) {
    auto cache = Make(std::nullopt);
    fs::path file;
    // Unchecked, "../escape" would land beside the cache folder, which is where the test looks for
    // it afterwards. A backslash is refused as well, although it is an ordinary file name
    // character on POSIX systems.
    for (const std::string& key : std::vector<std::string>{"../escape", "a/b", "..", "/abs", "a\\b"}) {
        EXPECT_THROW(cache->TryGetFile(key, file), ArgumentException) << key;
        EXPECT_THROW(cache->Set(key, Source("x"), true), ArgumentException) << key;
        EXPECT_THROW(cache->Remove(key), ArgumentException) << key;
    }
    EXPECT_THROW(cache->TryGetFile("", file), ArgumentException);
    EXPECT_FALSE(fs::exists(folder_ / "escape"));
    try {
        FileCache::GetKeyForString("???");
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Invalid key.");
        EXPECT_EQ(e.ParamName(), "key");
    }
    EXPECT_THROW(FileCache::GetKeyForString(""), ArgumentException);
    EXPECT_EQ(FileCache::GetKeyForString("http://cdn/ads/clip one.mp4?x=1"), "cdn_ads_clip-one.mp4");
}

TEST_F(FileCacheTest, SetMovesOrCopiesOverTheKeyAndRemoveDeletes) {
    auto cache = Make(std::nullopt);
    const auto first = Source("first");
    const auto stored = cache->Set("video.mp4", first, true);
    EXPECT_EQ(stored, Dir() / "video.mp4");
    EXPECT_FALSE(fs::exists(first));
    const auto second = Source("second");
    // The key is already taken, so this must replace the stored file, not fail.
    cache->Set("video.mp4", second, true);
    EXPECT_EQ(ReadBytes(FileCacheExtensions::GetFile(*cache, "video.mp4")), "second");
    const auto copied = Source("copied");
    cache->Set("video.mp4", copied, false);
    EXPECT_TRUE(fs::exists(copied));
    EXPECT_EQ(ReadBytes(Dir() / "video.mp4"), "copied");

    cache->Remove("video.mp4");
    // Removing a key that is already gone must pass silently.
    cache->Remove("video.mp4");
    EXPECT_FALSE(FileCacheExtensions::Contains(*cache, "video.mp4"));
    EXPECT_THROW(FileCacheExtensions::GetFile(*cache, "video.mp4"), FileNotFoundException);
    EXPECT_EQ(FileCacheExtensions::GetTempDirectory(*cache), Dir() / ".tmp");
}

TEST_F(FileCacheTest, CompactionDeletesFilesNotAccessedWithinTheTimeoutExceptReadOnlyOnes) {
    auto cache = Make(std::nullopt);
    const UtcTime now = clock_->UtcNow();
    struct Row {
        std::string name;
        UtcTime lastAccess;
        bool readOnly;
        bool survives;
    };
    // The limit is now minus 72 hours, and a file exactly on it survives; one second more and it
    // goes. The last row is 30 days old and is kept by its read-only mark alone.
    const std::vector<Row> rows = {
        {"old.zip", now - 72h - 1s, false, false},
        {"exactly.zip", now - 72h, false, true},
        {"fresh.zip", now - 1h, false, true},
        {".index", now - 720h, true, true},
    };
    for (const Row& row : rows) {
        WriteBytes(Dir() / row.name, row.name);
        // Must follow the write, because creating the file stamps it with the real current time.
        SetLastAccess(Dir() / row.name, row.lastAccess);
        if (row.readOnly) {
            FileCache::SetReadOnly(Dir() / row.name, true);
        }
    }
    // Downloads of earlier runs go; one of this run stays.
    WriteBytes(Dir() / ".tmp/earlier", "x");
    // The 72 hours do not apply in here. The clock has stood still since the cache was made, so a
    // second before or after that moment decides.
    SetLastAccess(Dir() / ".tmp/earlier", now - 1s);
    WriteBytes(Dir() / ".tmp/current", "x");
    SetLastAccess(Dir() / ".tmp/current", now + 1s);

    GetResult(cache->CompactAsync());
    for (const Row& row : rows) {
        EXPECT_EQ(fs::exists(Dir() / row.name), row.survives) << row.name;
    }
    EXPECT_FALSE(fs::exists(Dir() / ".tmp/earlier"));
    EXPECT_TRUE(fs::exists(Dir() / ".tmp/current"));
    EXPECT_EQ(cache->passes.load(), 1);
}

TEST_F(FileCacheTest, WritesCompactAtOnceAfterConstructionThenOncePerInterval) {
    auto cache = Make(2h);
    cache->Set("a", Source("a"), true);
    WaitIdle(*cache);
    EXPECT_EQ(cache->passes.load(), 1);
    cache->Set("b", Source("b"), true);
    // Checked without waiting: the clock has not moved since the first pass, so this write must
    // not have started another.
    EXPECT_FALSE(cache->IsCompacting());
    EXPECT_EQ(cache->passes.load(), 1);
    // Exactly one interval is enough for the next write to compact.
    clock_->Advance(2h);
    cache->Set("c", Source("c"), true);
    WaitIdle(*cache);
    EXPECT_EQ(cache->passes.load(), 2);
}

TEST_F(FileCacheTest, AWriteDuringAPassStartsNoSecondPass) {
    // With an interval of 1 ms and the clock moved on by an hour, the interval no longer holds
    // back a second pass; only the one still running does.
    auto cache = Make(1ms);
    {
        std::lock_guard lock(cache->mutex);
        // Set before the first write, or the pass could slip through its hook unheld.
        cache->hold = true;
    }
    cache->Set("a", Source("a"), true);
    {
        std::unique_lock lock(cache->mutex);
        // Makes sure the pass is inside its hook before the second write comes.
        ASSERT_TRUE(cache->changed.wait_for(lock, 10s, [&] { return cache->passes.load() == 1; }));
    }
    clock_->Advance(1h);
    cache->Set("b", Source("b"), true);
    // A request that finds a pass under way gets a completed task and queues nothing.
    const Task<> second = cache->CompactAsync();
    EXPECT_TRUE(second.IsCompleted());
    {
        std::lock_guard lock(cache->mutex);
        cache->hold = false;
    }
    cache->changed.notify_all();
    WaitIdle(*cache);
    // Counted once the cache is idle, so a pass queued behind the first would show up as 2.
    EXPECT_EQ(cache->passes.load(), 1);
}

TEST_F(FileCacheTest, ACacheWithoutTimeoutRefusesToCompactAtOnce) {
    auto cache = std::make_shared<FileCache>(log_.logger, Dir(), clock_);
    // The refusal is thrown by the call itself, not stored in the returned task.
    EXPECT_THROW(static_cast<void>(cache->CompactAsync()), InvalidOperationException);
    EXPECT_THROW(FileCache(log_.logger, Dir(), std::chrono::milliseconds(0), std::nullopt),
                 ArgumentOutOfRangeException);
    EXPECT_THROW(FileCache(nullptr, Dir()), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Data
