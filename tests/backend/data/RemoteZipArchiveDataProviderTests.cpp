// The remote configuration archive against a loopback content server: the fallback of a first run, the
// cache of later runs through ".index", revalidation with 304, a new entity tag, damaged archives and tags a
// server should not have sent.

#include "DataTestSupport.h"

#include "backend/data/ArchiveIndex.h"
#include "backend/data/FileCache.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/TaskCompletionSource.h"
#include "framework/core/TaskUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sstream>

namespace Corvella::Data {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using Testing::ContentServer;
using Testing::ReadBytes;
using Testing::WriteBytes;
using Testing::Zip;

// Plays out successive runs over one cache folder: Run() builds a provider, InitializeAsync()
// picks its starting archive from the cache or the fallback, and FetchAsync() asks the loopback
// server for a newer one. Archive() packs a single "gc" record carrying a marker, and Source()
// reads that marker back through the provider, which tells the archive in use. The server's answer
// has to be set before the fetch. IndexedTag() and the folder's content show what the next run
// would start from.
std::string Archive(const std::string& source) {
    return Zip({{"gc.json", R"({"values":["source",")" + source + R"("]})"}});
}

class RemoteArchiveTest : public ::testing::Test {
protected:
    // Subscriptions are dropped first, then the providers go, then the factory they were built
    // with. Providers that a test has already disposed are still in providers_, so Dispose() has
    // to accept a second call.
    ~RemoteArchiveTest() override {
        subscriptions_.clear();
        for (auto& provider : providers_) {
            provider->Dispose();
        }
        factory_->Dispose();
    }

    // One run of the game: a new provider over the same folders.
    std::shared_ptr<RemoteZipArchiveDataProvider> Run(bool withFallback = true) {
        RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Configuration");
        // The version tag becomes part of the cached file's name, as in "A1.40.zip". With auto
        // sync a fetched archive is already in use when the fetch completes, so tests read from it
        // without calling Sync().
        builder.WithDataUri(server_.Url("content.zip"))
            .WithFileCache(folder_.Path(), 72h, 2h)
            .WithTempDirectory(folder_ / "external")
            .WithZipEntriesCacheEnabled()
            .WithVersionTag("1.40")
            .WithAutoSync();
        RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        if (withFallback) {
            // Each call opens a new stream over the built-in archive and records the path asked
            // for, so the size of fallbackPaths_ tells how often the fallback was read.
            builder.WithFallbackDataSource(
                [this](std::string path) {
                    fallbackPaths_.push_back(path);
                    return Task<std::shared_ptr<std::istream>>::FromResult(
                        std::make_shared<std::istringstream>(fallbackZip_, std::ios::binary));
                },
                "Configuration.zip");
        }
        auto provider = builder.Build();
        // Subscribed before initialization, so loading the starting archive counts as a change
        // too. The lock, shared with Changes(), allows the event to arrive on another thread than
        // the test's.
        subscriptions_.push_back(provider->Changed().Subscribe(
            [this](const RemoteZipArchiveDataProvider&, const DataChangedEventArgs& args) {
                std::lock_guard lock(mutex_);
                changes_.push_back(args.DataInfo);
            }));
        providers_.push_back(provider);
        return provider;
    }
    std::shared_ptr<RemoteZipArchiveDataProvider> StartedRun(bool withFallback = true) {
        auto provider = Run(withFallback);
        GetResult(provider->InitializeAsync({}));
        return provider;
    }
    static std::string Source(RemoteZipArchiveDataProvider& provider) {
        const auto text = GetResult(provider.GetDataAsync<std::string>("gc"));
        // Relies on the exact text Archive() writes. In {"values":["source","A"]} the
        // nine-character pattern is found at 12, so the marker starts at 21; the next quote is at
        // 22, which leaves "A".
        const auto start = text->find("source\",\"") + 9;
        return text->substr(start, text->find('"', start) - start);
    }
    std::vector<DataRequestResult> Changes() {
        std::lock_guard lock(mutex_);
        return changes_;
    }
    fs::path CacheDir() const { return folder_ / "Configuration"; }
    // Reads the file on disk rather than asking a provider, so it shows what a later run will
    // find.
    std::optional<std::string> IndexedTag() const {
        const auto bytes = ReadBytes(CacheDir() / ".index");
        return ArchiveIndex::Read(Testing::AsBytes(bytes)).ETag;
    }
    void Serve(const std::string& source, std::optional<std::string> etag) {
        server_.Set("content.zip", {200, Archive(source), std::move(etag)});
    }
    // A first run that ends with the archive of tag `etag` cached and indexed.
    void CacheArchive(const std::string& source, const std::string& etag) {
        Serve(source, etag);
        auto first = StartedRun();
        GetResult(first->FetchAsync());
        // A failed ASSERT leaves only this helper, not the calling test. The run made here also
        // adds to the log and to changes_, which matters to a test that counts either.
        ASSERT_EQ(IndexedTag(), etag);
        first->Dispose();
    }

    Testing::ScratchFolder folder_;
    Testing::RecordingLog log_;
    ContentServer server_;
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::string fallbackZip_ = Archive("built-in");
    std::vector<std::string> fallbackPaths_;
    std::vector<std::shared_ptr<RemoteZipArchiveDataProvider>> providers_;
    std::vector<EventSubscription> subscriptions_;
    std::mutex mutex_;
    std::vector<DataRequestResult> changes_;
};

TEST_F(RemoteArchiveTest, FallbackThenCacheThenNotModifiedThenANewTag) {
    // First run: no index, no cache: the built-in archive.
    Serve("A", "A");
    auto first = StartedRun();
    // Default marks the fallback. It carries no entity tag, so the first fetch has nothing to send
    // in "If-None-Match".
    EXPECT_EQ(first->DataInfo()->DataSource, DataSourceTypes::Default);
    EXPECT_FALSE(first->DataInfo()->ETag);
    EXPECT_EQ(Source(*first), "built-in");
    EXPECT_THAT(fallbackPaths_, ::testing::ElementsAre("Configuration.zip"));
    // An empty cache is reported as a read error, yet initialization goes on to the fallback.
    const auto readErrors = log_.WithEvent(1012);
    ASSERT_EQ(readErrors.size(), 1u);
    EXPECT_THAT(readErrors[0].Message, ::testing::StartsWith("Cache read error at InitializeAsync: "));

    const FetchRequestResult fetched = GetResult(first->FetchAsync());
    EXPECT_FALSE(server_.Requests().back().ifNoneMatch);
    EXPECT_EQ(fetched.StatusCode, 200);
    EXPECT_EQ(fetched.ETag, "A");
    EXPECT_FALSE(fetched.IsTempFile);
    // The tag "A", the version tag "1.40" and ".zip" make up the name.
    EXPECT_EQ(fetched.File, CacheDir() / "A1.40.zip");
    EXPECT_EQ(Source(*first), "A");
    EXPECT_EQ(IndexedTag(), "A");
    // The index is left read-only, so a test that overwrites it has to lift that first.
    EXPECT_TRUE(FileCache::IsReadOnly(CacheDir() / ".index"));
    // The fallback loaded at the start was the first change, the download is the second.
    ASSERT_EQ(Changes().size(), 2u);
    EXPECT_EQ(Changes()[1].DataSource, DataSourceTypes::Remote);
    EXPECT_EQ(Changes()[1].StatusCode, 200);
    first->Dispose();

    // Second run: the index names A, its archive opens.
    auto second = StartedRun();
    EXPECT_EQ(second->DataInfo()->DataSource, DataSourceTypes::Cache);
    EXPECT_EQ(second->DataInfo()->ETag, "A");
    EXPECT_EQ(Source(*second), "A");
    // Still one entry from the first run: a start from the cache does not read the fallback.
    EXPECT_EQ(fallbackPaths_.size(), 1u);
    const FetchRequestResult notModified = GetResult(second->FetchAsync());
    // The tag is stored bare and quoted only in the request.
    EXPECT_EQ(server_.Requests().back().ifNoneMatch, "\"A\"");
    EXPECT_EQ(notModified.StatusCode, 304);
    EXPECT_FALSE(second->Sync());
    // The third change is this run's load from the cache; the 304 adds none.
    EXPECT_EQ(Changes().size(), 3u);
    EXPECT_EQ(Source(*second), "A");

    // The server publishes B.
    Serve("B", "B");
    GetResult(second->FetchAsync());
    EXPECT_EQ(Source(*second), "B");
    ASSERT_EQ(Changes().size(), 4u);
    EXPECT_EQ(Changes()[3].ETag, "B");
    EXPECT_EQ(Changes()[3].DataSource, DataSourceTypes::Remote);
    EXPECT_EQ(IndexedTag(), "B");
    // A's archive is gone once B is in use and indexed.
    EXPECT_EQ(Testing::FileNames(CacheDir()), (std::vector<std::string>{".index", "B1.40.zip"}));
}

TEST_F(RemoteArchiveTest, ADamagedCachedArchiveIsRemovedAndTheFallbackUsed) {
    struct Row {
        const char* what;
        std::string content;
        bool corruptionLogged;
    };
    // Both files count as unusable and are removed, but only the garbage logs event 1015; an empty
    // file is dropped without it.
    for (const Row& row : {Row{"garbage", "this is no zip archive", true}, Row{"empty", "", false}}) {
        CacheArchive("A", "A");
        WriteBytes(CacheDir() / "A1.40.zip", row.content);
        // CacheArchive() and the previous row have logged events of their own, so the recorder is
        // emptied to make the count below cover this run alone.
        log_.recorder->Clear();
        auto run = StartedRun();
        EXPECT_EQ(run->DataInfo()->DataSource, DataSourceTypes::Default) << row.what;
        // With no tag the next fetch is unconditional, as in a first run. A leftover "A" could
        // bring a 304 for an archive that has just been removed.
        EXPECT_FALSE(run->DataInfo()->ETag) << row.what;
        EXPECT_EQ(Source(*run), "built-in") << row.what;
        EXPECT_FALSE(fs::exists(CacheDir() / "A1.40.zip")) << row.what;
        EXPECT_EQ(log_.WithEvent(1015).size(), row.corruptionLogged ? 1u : 0u) << row.what;
        run->Dispose();
    }
}

TEST_F(RemoteArchiveTest, HostileEntityTagsStayInsideTheCacheAndGoBackAsReceived) {
    for (const std::string& tag : std::vector<std::string>{"../x", "/", "a/b", "..\\..\\evil", "/tmp/../../x"}) {
        // Without this the run would start from the previous tag's archive instead of an empty
        // cache.
        fs::remove_all(CacheDir());
        Serve("hostile", tag);
        auto first = StartedRun();
        const auto fetched = GetResult(first->FetchAsync());
        EXPECT_FALSE(fetched.IsTempFile) << tag;
        EXPECT_EQ(fetched.File.parent_path(), CacheDir()) << tag;
        // The index keeps the tag exactly as received; only the file name derived from it is made
        // to fit the cache folder.
        EXPECT_EQ(IndexedTag(), tag);
        // Walks the whole scratch folder and not just the cache, so that a file written a level
        // too high is noticed. Allowed places are the cache, its ".tmp" folder and the external
        // temp folder.
        for (const auto& entry : fs::recursive_directory_iterator(folder_.Path())) {
            const auto parent = entry.path().parent_path();
            if (entry.is_regular_file()) {
                EXPECT_TRUE(parent == CacheDir() || parent == CacheDir() / ".tmp" || parent == folder_ / "external")
                    << tag << ": " << entry.path();
            }
        }
        first->Dispose();

        auto second = StartedRun();
        EXPECT_EQ(second->DataInfo()->DataSource, DataSourceTypes::Cache) << tag;
        GetResult(second->FetchAsync());
        // For "../x" the header must be "../x" in quotes. An altered form would not match the
        // server's tag, and the 304 checked next would not come.
        EXPECT_EQ(server_.Requests().back().ifNoneMatch, "\"" + tag + "\"");
        EXPECT_EQ(server_.Requests().back().status, 304) << tag;
        second->Dispose();
    }
}

TEST_F(RemoteArchiveTest, AnArchiveWithoutAUsableTagServesThisRunOnlyAndKeepsTheIndexedOne) {
    // No tag at all, a tag the HTTP layer refuses (a quote inside), and one that makes no file name.
    for (const std::optional<std::string>& tag :
         std::vector<std::optional<std::string>>{std::nullopt, std::string("a\"b"), std::string("???")}) {
        fs::remove_all(CacheDir());
        CacheArchive("A", "A");
        // The run asks with "A" and the server now holds something else, so the new body is sent
        // in full.
        server_.Set("content.zip", {200, Archive("untagged"), tag});
        auto run = StartedRun();
        const auto fetched = GetResult(run->FetchAsync());
        // Without a usable tag there is no cache file to keep the archive under, so it stays a
        // temp file that serves this run.
        EXPECT_TRUE(fetched.IsTempFile);
        EXPECT_EQ(Source(*run), "untagged");
        EXPECT_EQ(run->DataInfo()->DataSource, DataSourceTypes::Remote);
        // The index still names A, and A is still there to start from.
        EXPECT_EQ(IndexedTag(), "A");
        EXPECT_TRUE(fs::exists(CacheDir() / "A1.40.zip"));
        run->Dispose();

        // The untagged archive has not been kept, so a new run is back at A.
        auto next = StartedRun();
        EXPECT_EQ(next->DataInfo()->DataSource, DataSourceTypes::Cache);
        EXPECT_EQ(Source(*next), "A");
        next->Dispose();
    }
}

TEST_F(RemoteArchiveTest, AFetchedArchiveThatDoesNotOpenLeavesTheArchiveInUse) {
    CacheArchive("A", "A");
    auto run = StartedRun();
    server_.Set("content.zip", {200, "not an archive", std::string("C")});
    const auto fetched = GetResult(run->FetchAsync());
    // The fetch itself succeeds and reports the new tag; whether the archive opens is decided
    // separately and does not fail the task.
    EXPECT_EQ(fetched.ETag, "C");
    // Gives false instead of throwing: the unusable download is not left waiting to be applied.
    EXPECT_FALSE(run->Sync());
    EXPECT_EQ(Source(*run), "A");
    EXPECT_EQ(run->DataInfo()->ETag, "A");
    EXPECT_EQ(IndexedTag(), "A");
    // No file for C remains beside the archive in use.
    EXPECT_EQ(Testing::FileNames(CacheDir()), (std::vector<std::string>{".index", "A1.40.zip"}));
}

// A download that does not open never takes the place of the archive in use, also when its tag gives the
// same cache file: the next start still opens the cached archive.
TEST_F(RemoteArchiveTest, ADownloadThatDoesNotOpenNeverReplacesTheCachedArchiveInUse) {
    // Both rows lead to the file name "A1.40.zip", which the run in progress already uses. "-A"
    // gets there because its leading dash does not survive into the key.
    const struct {
        const char* what;
        std::string tag;
        bool unconditional; // asked without "If-None-Match", so that the same tag comes with 200
    } cases[] = {{"the same tag answered with 200", "A", true}, {"another tag with the same key", "-A", false}};
    for (const auto& c : cases) {
        fs::remove_all(CacheDir());
        CacheArchive("A", "A");
        const std::string cached = ReadBytes(CacheDir() / "A1.40.zip");
        auto run = StartedRun();
        server_.Set("content.zip", {200, "not an archive", c.tag});
        // An explicit nullopt sends no "If-None-Match", while the call without arguments sends the
        // tag of the data in use, to which the server would answer 304 with no body.
        const auto fetched = GetResult(c.unconditional ? run->FetchAsync(std::nullopt, {}) : run->FetchAsync());
        EXPECT_EQ(server_.Requests().back().status, 200) << c.what;
        // The download stays a temp file because its cache name belongs to the archive in use.
        EXPECT_TRUE(fetched.IsTempFile) << c.what;
        EXPECT_EQ(ReadBytes(CacheDir() / "A1.40.zip"), cached) << c.what;
        EXPECT_EQ(Source(*run), "A") << c.what;
        EXPECT_EQ(IndexedTag(), "A") << c.what;
        run->Dispose();

        // A new run opens the file from disk, which shows that index and archive still belong
        // together and that A was not merely alive in the previous provider's memory.
        auto next = StartedRun();
        EXPECT_EQ(next->DataInfo()->DataSource, DataSourceTypes::Cache) << c.what;
        EXPECT_EQ(Source(*next), "A") << c.what;
        next->Dispose();
    }
}

TEST_F(RemoteArchiveTest, AReplacedArchiveIsReleasedOnceNothingReadsIt) {
    CacheArchive("A", "A");
    auto run = StartedRun();
    // A weak pointer, so that the test itself does not keep the old archive alive; the shared
    // pointer returned by the call ends with this statement.
    std::weak_ptr<ZipArchiveDataProvider> old = run->CurrentDataProvider();
    ASSERT_FALSE(old.expired());
    Serve("B", "B");
    GetResult(run->FetchAsync());
    EXPECT_EQ(Source(*run), "B");
    // Polls, since the last reference may be let go a little after the fetch completes.
    EXPECT_TRUE(Testing::WaitUntil([&] { return old.expired(); }));
}

TEST_F(RemoteArchiveTest, UnexpectedAnswersFailTheFetchAndKeepTheData) {
    CacheArchive("A", "A");
    auto run = StartedRun();
    server_.Set("content.zip", {503, "", std::nullopt});
    try {
        GetResult(run->FetchAsync());
        FAIL();
    } catch (const Http::HttpRequestException& e) {
        // The message gives the status by name, the exception's StatusCode() by number.
        EXPECT_EQ(e.Message(), "Download request failed with status code ServiceUnavailable.");
        EXPECT_EQ(e.StatusCode(), 503);
    }
    // 304 for a tag whose archive is not in the cache.
    server_.Set("content.zip", {304, "", std::nullopt});
    try {
        // Passing "Z" replaces the tag of the data in use, so the 304 refers to an archive this
        // cache has never held.
        GetResult(run->FetchAsync(std::optional<std::string>("Z"), {}));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Server returned NotModified when there is no cached data for the ETag .");
    }
    EXPECT_EQ(log_.WithEvent(1009).size(), 1u);
    EXPECT_EQ(Source(*run), "A");
}

TEST_F(RemoteArchiveTest, LifecycleErrors) {
    // Built but not initialized, and without a fallback, so the same call can be checked in both
    // states.
    auto provider = Run(false);
    try {
        GetResult(provider->GetDataAsync<std::string>("gc"));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The data provider is not initialized.");
    }
    EXPECT_THROW(provider->Sync(), InvalidOperationException);
    // Having neither a cache nor a fallback is no error: initialization completes, and later reads
    // fail with "No data is loaded." instead of the message above.
    GetResult(provider->InitializeAsync({}));
    EXPECT_TRUE(log_.Contains("Initialize completed. There is no cached data and fallback is not set."));
    try {
        GetResult(provider->GetDataAsync<std::string>("gc"));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "No data is loaded.");
    }
    try {
        // The second call throws directly and returns no task.
        static_cast<void>(provider->InitializeAsync({}));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "InitializeAsync has already been called.");
    }

    RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Configuration");
    try {
        // A refused Build() leaves the builder open, so the missing cache can still be set; only a
        // successful one makes it read-only.
        builder.Build();
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Data cache is not set.");
    }
    builder.WithFileCache(folder_.Path());
    builder.Build()->Dispose();
    try {
        builder.Build();
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "The instance is read-only.");
    }
    EXPECT_THROW(RemoteZipArchiveDataProviderBuilder(log_.logger, factory_, ""), ArgumentException);
    EXPECT_THROW(RemoteZipArchiveDataProviderBuilder(log_.logger, nullptr, "x"), ArgumentNullException);
}

TEST_F(RemoteArchiveTest, DisposingDuringInitializationEndsItQuietly) {
    RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Configuration");
    // This task is left open during the test, which holds InitializeAsync() at the fallback until
    // the provider is disposed.
    auto never = std::make_shared<TaskCompletionSource<std::shared_ptr<std::istream>>>();
    builder.WithFileCache(folder_.Path()).WithFallbackDataSource([never](std::string) { return never->Task(); }, "x");
    auto provider = builder.Build();
    const Task<> initializing = provider->InitializeAsync({});
    // Event 1011 shows that initialization is under way; disposing earlier could miss the case
    // under test.
    ASSERT_TRUE(Testing::WaitUntil([&] { return log_.WithEvent(1011).size() == 1; }));
    EXPECT_FALSE(initializing.IsCompleted());
    provider->Dispose();
    // Must return normally: disposal ends the waiting task without an exception, though the
    // provider does not count as initialized.
    GetResult(initializing);
    EXPECT_TRUE(log_.Contains("Initialize cancelled because the provider has been disposed."));
    EXPECT_FALSE(provider->IsInitialized());
    // Closes the open fallback task so that nothing is left waiting on it.
    never->TrySetCanceled();
}

TEST_F(RemoteArchiveTest, AnIndexOfAnotherFormatIsNoIndex) {
    // The explicit length 4 keeps the zero byte, at which a plain C string would end. The literal
    // is split before "A" because "A" is a hex digit and would otherwise be read as part of the
    // \x01 escape.
    for (const std::string& index : std::vector<std::string>{std::string("Y\x00\x01"
                                                                         "A",
                                                                         4),
                                                             std::string("Z\x01\x01"
                                                                         "A",
                                                                         4)}) {
        // Writes a good index again for each round, since the previous round has overwritten it.
        CacheArchive("A", "A");
        FileCache::SetReadOnly(CacheDir() / ".index", false);
        WriteBytes(CacheDir() / ".index", index);
        auto run = StartedRun();
        // The test leaves A's archive alone, yet it is not used: a cached archive is found through
        // the index only.
        EXPECT_EQ(run->DataInfo()->DataSource, DataSourceTypes::Default);
        run->Dispose();
    }
}

TEST_F(RemoteArchiveTest, TheCacheKeyIsTheTagFollowedByTheVersionTag) {
    auto run = Run();
    // Needs neither initialization nor a fetch; the key depends on the tag and the builder's
    // version tag.
    EXPECT_EQ(run->GetKeyForEtag("abc"), "abc1.40.zip");
    RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Other");
    auto unversioned = builder.WithFileCache(folder_.Path()).WithVersionTag(std::nullopt).Build();
    EXPECT_EQ(unversioned->GetKeyForEtag("abc"), "abc.zip");
    // A tag that yields no file name gives no key at all, not a bare ".zip".
    EXPECT_EQ(unversioned->GetKeyForEtag("???"), std::nullopt);
    unversioned->Dispose();
}

} // namespace
} // namespace Corvella::Data
