// The level bank service against a loopback content server that serves a packer-built pack.

#include "LevelBankServiceTestSupport.h"

#include "backend/files/ZipArchiveReader.h"
#include "framework/core/TaskUtilities.h"
#include "puzzle/levelbank/ChunkArchiveLimits.h"
#include "puzzle/levelbank/ChunkParamsProvider.h"
#include "puzzle/levelbank/LevelBankBuilder.h"
#include "puzzle/levelbank/LevelsChunksParamsDto.h"
#include "puzzle/levelbank/LocalFileCache.h"
#include "puzzle/levelbank/StreamingAssetsFallbackChunkProvider.h"
#include "tools/chunkpack/ChunkArchiveWriter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace Corvella::LevelBank {
namespace {

namespace fs = std::filesystem;
using Testing::BankHarness;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Testing::PackServer;

// 30 levels, 10 per chunk, looping from level 11: chunks 1 to 3, and the chunk after 3 is 2.
class LevelBankServiceTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        packRoot_ = new Testing::TempDirectory();
        Testing::MakePack(packRoot_->Path() / "generated", PackFolder(), 30, 10, 11, 3);
    }
    static void TearDownTestSuite() {
        delete packRoot_;
        packRoot_ = nullptr;
    }
    static fs::path PackFolder() { return packRoot_->Path() / "packed"; }

    void SetUp() override {
        server_.AddLanguage("en", PackFolder());
        server_.Start();
    }

    // Whether the bank hands out the level's chunk archive with its level records.
    static bool ReadsLevelRecords(ILevelBank& bank, const std::string& language, std::int32_t level) {
        ILevelChunkReader::ChunkReadOperation<bool> read = [](std::istream& stream, ILevelChunkReader::ChunkParamsPtr,
                                                              CancellationToken) -> Task<bool> {
            const auto archive = ZipArchiveReader::Open(stream, ChunkArchiveLimits::MaxChunkArchiveBytes);
            co_return archive->HasEntry("custom.bytes");
        };
        return GetResult(bank.ReadChunkOperation<bool>(language, level, read, {}));
    }

    static inline Testing::TempDirectory* packRoot_ = nullptr;
    Testing::TempDirectory root_;
    PackServer server_;
};

TEST_F(LevelBankServiceTest, FirstCallDownloadsAndASecondCallNeedsNoNetwork_ARestartRevalidatesWith304) {
    {
        BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
        GetResult(harness.bank->EnsureLevelIsUpToDate("en", 1, {}));
        EXPECT_THAT(server_.Statuses("en/params.json"), ElementsAre(200));
        EXPECT_THAT(server_.Statuses("en/chunk_1.zip"), ElementsAre(200));
        EXPECT_THAT(server_.Statuses("en/chunk_2.zip"), ElementsAre(200));
        EXPECT_TRUE(server_.Statuses("en/chunk_3.zip").empty());
        EXPECT_TRUE(harness.bank->HasDownloadedLevel("en", 20));
        EXPECT_FALSE(harness.bank->HasDownloadedLevel("en", 21));
        EXPECT_TRUE(ReadsLevelRecords(*harness.bank, "en", 5));

        const std::size_t requests = server_.RequestCount();
        GetResult(harness.bank->EnsureLevelIsUpToDate("en", 2, {}));
        EXPECT_EQ(server_.RequestCount(), requests);
        EXPECT_TRUE(harness.log.Contains(Logging::LogLevel::Information,
                                         "EnsureLevelIsUpToDate: language=en, level=2. Already up-to-date. Exiting."));
    }
    const auto filesBefore = BankHarness(root_.Path(), server_.BaseUrl(), 1).CachedFiles();

    // The first call after a start revalidates every needed file even though all are cached.
    BankHarness restarted(root_.Path(), server_.BaseUrl(), 1);
    GetResult(restarted.bank->EnsureLevelIsUpToDate("en", 1, {}));
    EXPECT_THAT(server_.Statuses("en/params.json"), ElementsAre(200, 304));
    EXPECT_THAT(server_.Statuses("en/chunk_1.zip"), ElementsAre(200, 304));
    EXPECT_THAT(server_.Statuses("en/chunk_2.zip"), ElementsAre(200, 304));
    EXPECT_EQ(restarted.CachedFiles(), filesBefore);
}

TEST_F(LevelBankServiceTest, LevelOfAnotherChunkDownloadsItsChunksAndCleansTheRest) {
    // A chunk of another pack version left in the cache.
    Testing::WriteBytes(root_.Path() / "Banks" / "ab12_en_2_1_chunk_2.zip", "old");
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    GetResult(harness.bank->EnsureLevelIsUpToDate("en", 1, {}));
    // Level 25 is in chunk 3, whose next chunk is the loop-start chunk 2; chunk 1 is no longer needed.
    GetResult(harness.bank->EnsureLevelIsUpToDate("en", 25, {}));
    EXPECT_THAT(server_.Statuses("en/chunk_3.zip"), ElementsAre(200));
    EXPECT_FALSE(harness.bank->HasDownloadedLevel("en", 1));
    EXPECT_TRUE(harness.bank->IsNecessaryChunksLoaded("en", 25));
    const auto files = harness.CachedFiles();
    ASSERT_EQ(files.size(), 3u);
    for (const auto& name : files) {
        EXPECT_THAT(name, HasSubstr("_en_1_"));
        EXPECT_THAT(name, ::testing::AnyOf(::testing::EndsWith("_chunk_2.zip"), ::testing::EndsWith("_chunk_3.zip"),
                                           ::testing::EndsWith("_params.json")));
    }
}

// A well-formed archive that is no chunk (neither "difficulties_a.json" nor "meta.json").
std::string ZipWithout() {
    const auto bytes = Tools::ChunkPack::ChunkArchiveWriter::BuildZip({{"readme.txt", "nothing"}});
    return std::string(bytes.begin(), bytes.end());
}

struct FailingChunkCase {
    const char* name;
    PackServer::Answer answer;
    bool retried;
};

class LevelBankFailingChunkTest : public LevelBankServiceTest,
                                  public ::testing::WithParamInterface<FailingChunkCase> {};

TEST_P(LevelBankFailingChunkTest, FailsTheCallAndRetriesOnlyWhatARetryCanMend) {
    const FailingChunkCase& failing = GetParam();
    server_.SetAnswer("en/chunk_1.zip", failing.answer);
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);

    const std::string message = Testing::MessageOf<InvalidOperationException>(
        [&] { GetResult(harness.bank->EnsureLevelIsUpToDate("en", 3, {})); });
    EXPECT_EQ(message, "The UpdateChunk failed.");
    EXPECT_EQ(server_.Statuses("en/chunk_1.zip").size(), 1u);
    // A refused archive is never stored.
    EXPECT_FALSE(harness.bank->HasDownloadedLevel("en", 3));

    if (!failing.retried) {
        ASSERT_TRUE(Testing::WaitUntil([&] { return !harness.bank->ChunksDownloadInProgress(); }));
        EXPECT_EQ(harness.timers->PendingCount(), 0u);
        return;
    }
    EXPECT_TRUE(harness.bank->ChunksDownloadInProgress());
    // Nothing happens before the 10 seconds have passed.
    ASSERT_TRUE(Testing::WaitUntil([&] { return harness.timers->PendingCount() == 1; }));
    harness.timers->Advance(std::chrono::seconds{9});
    EXPECT_EQ(server_.Statuses("en/chunk_1.zip").size(), 1u);
    harness.timers->Advance(std::chrono::seconds{1});
    ASSERT_TRUE(Testing::WaitUntil([&] { return server_.Statuses("en/chunk_1.zip").size() == 2; }));

    // The server recovers: the next retry succeeds and ends the job.
    ASSERT_TRUE(Testing::WaitUntil([&] { return harness.timers->PendingCount() == 1; }));
    server_.ClearAnswer("en/chunk_1.zip");
    harness.RunNextRetry();
    EXPECT_FALSE(harness.bank->ChunksDownloadInProgress());
    EXPECT_TRUE(harness.bank->HasDownloadedLevel("en", 3));
    GetResult(harness.bank->EnsureLevelIsUpToDate("en", 3, {}));
}

INSTANTIATE_TEST_SUITE_P(Answers, LevelBankFailingChunkTest,
                         ::testing::Values(FailingChunkCase{"Forbidden", {403, std::nullopt}, false},
                                           FailingChunkCase{"NotFound", {404, std::nullopt}, false},
                                           FailingChunkCase{"Unavailable", {503, std::nullopt}, true},
                                           FailingChunkCase{
                                               "NotAnArchive", {200, std::string("<html>not a zip</html>")}, true},
                                           FailingChunkCase{"ArchiveWithoutLevels", {200, ZipWithout()}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(LevelBankServiceTest, RetriesAtMostTenTimes) {
    server_.SetAnswer("en/chunk_1.zip", {503, std::nullopt});
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    EXPECT_ANY_THROW(GetResult(harness.bank->EnsureLevelIsUpToDate("en", 1, {})));
    for (int retry = 0; retry < LevelBankImpl::RetryAttempts; ++retry) {
        harness.RunNextRetry();
    }
    EXPECT_FALSE(harness.bank->ChunksDownloadInProgress());
    EXPECT_EQ(server_.Statuses("en/chunk_1.zip").size(), 1u + LevelBankImpl::RetryAttempts);
    harness.timers->Advance(std::chrono::minutes{5});
    EXPECT_EQ(server_.Statuses("en/chunk_1.zip").size(), 1u + LevelBankImpl::RetryAttempts);
}

TEST_F(LevelBankServiceTest, OfflinePlayUsesTheShippedChunkWhileRetriesGoOn) {
    // The shipped folder holds the same pack as the server.
    const fs::path shipped = root_.Path() / "shipped";
    fs::create_directories(shipped / "banks");
    fs::copy(PackFolder(), shipped / "banks" / "en");
    LevelBankOptionsScriptableObject asset;
    const auto shippedEn = asset.DescribeShippedLanguage(shipped, "en");
    ASSERT_EQ(shippedEn.Chunks.size(), 3u);
    auto provider = std::make_shared<StreamingAssetsFallbackChunkProvider>("MainLevelBank", "banks", shipped.string());
    server_.Stop();

    BankHarness harness(root_.Path(), server_.BaseUrl(), 1, provider, shippedEn);
    EXPECT_TRUE(harness.bank->HasDownloadedLevel("en", 12));
    GetResult(harness.bank->EnsureLevelIsUpToDate("en", 12, {}));
    EXPECT_TRUE(ReadsLevelRecords(*harness.bank, "en", 12));
    EXPECT_TRUE(harness.bank->ChunksDownloadInProgress());
    harness.RunNextRetry();
    EXPECT_TRUE(harness.bank->ChunksDownloadInProgress());
    const auto messages = harness.log.recorder->Messages();
    EXPECT_EQ(
        std::count_if(messages.begin(), messages.end(),
                      [](const std::string& m) { return m.rfind("Updating failed FailedNoInternet in ", 0) == 0; }),
        2);

    // With the shipped parameters but no shipped chunks the same offline call fails.
    Testing::TempDirectory other;
    BankHarness bare(other.Path(), server_.BaseUrl(), 1, nullptr,
                     LevelBankOptionsScriptableObject::LanguageCache{"en", {}, shippedEn.Params});
    EXPECT_EQ(Testing::MessageOf<InvalidOperationException>(
                  [&] { GetResult(bare.bank->EnsureLevelIsUpToDate("en", 12, {})); }),
              "The UpdateChunk failed.");
}

TEST_F(LevelBankServiceTest, ALanguageSwitchCancelsTheJobAndCleansTheOldLanguage) {
    server_.AddLanguage("fr", PackFolder());
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    GetResult(harness.bank->EnsureLevelIsUpToDate("en", 1, {}));

    // A job for en chunk 3 hangs on the server.
    server_.Hold("en/chunk_3.zip");
    Task<> english = harness.bank->EnsureLevelIsUpToDate("en", 21, {});
    ASSERT_TRUE(server_.WaitHeld());
    const auto englishJob = harness.bank->CurrentDownload();
    ASSERT_NE(englishJob, nullptr);
    EXPECT_EQ(harness.bank->DownloadProgress(), (LevelBankDownloadProgress{0, 2}));

    GetResult(harness.bank->EnsureLevelIsUpToDate("fr", 1, {}));
    EXPECT_TRUE(englishJob->Task().IsCanceled());
    EXPECT_THROW(GetResult(english), InvalidOperationException);
    server_.Release();

    EXPECT_TRUE(harness.bank->HasDownloadedLevel("fr", 1));
    for (const auto& name : harness.CachedFiles()) {
        EXPECT_THAT(name, HasSubstr("_fr_1_"));
    }
    EXPECT_FALSE(harness.CachedFiles().empty());
}

TEST_F(LevelBankServiceTest, CallersJoiningOneJobAllSeeItsFailure) {
    server_.SetAnswer("en/chunk_1.zip", {404, std::nullopt});
    server_.Hold("en/chunk_1.zip");
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    Task<> first = harness.bank->EnsureLevelIsUpToDate("en", 1, {});
    ASSERT_TRUE(server_.WaitHeld());
    Task<> second = harness.bank->EnsureLevelIsUpToDate("en", 2, {});
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return harness.log.Contains(Logging::LogLevel::Information,
                                    "EnsureLevelIsUpToDate: language=en, level=2. Current downloading is for same "
                                    "config. Exiting.");
    }));
    EXPECT_FALSE(second.IsCompleted());
    server_.Release();

    for (Task<>* call : {&first, &second}) {
        EXPECT_EQ(Testing::MessageOf<InvalidOperationException>([&] { GetResult(*call); }), "The UpdateChunk failed.");
    }
    EXPECT_EQ(server_.Statuses("en/chunk_1.zip").size(), 1u);
}

TEST_F(LevelBankServiceTest, ACallerJoiningAJobInItsRetriesWaitsForTheRetryThatBringsTheLevel) {
    server_.SetAnswer("en/chunk_1.zip", {503, std::nullopt});
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    // The first attempt fails; the job goes on with its retries.
    EXPECT_THROW(GetResult(harness.bank->EnsureLevelIsUpToDate("en", 1, {})), InvalidOperationException);
    ASSERT_TRUE(harness.bank->ChunksDownloadInProgress());

    CancellationTokenSource impatient;
    Task<> joined = harness.bank->EnsureLevelIsUpToDate("en", 1, {});
    Task<> cancelled = harness.bank->EnsureLevelIsUpToDate("en", 2, impatient.Token());
    ASSERT_TRUE(Testing::WaitUntil([&] {
        return harness.log.Contains(Logging::LogLevel::Information,
                                    "EnsureLevelIsUpToDate: language=en, level=2. Current downloading is for same "
                                    "config. Exiting.");
    }));
    EXPECT_FALSE(joined.IsCompleted());
    EXPECT_FALSE(cancelled.IsCompleted());
    // A joining caller's own token ends only its own wait.
    impatient.Cancel();
    EXPECT_THROW(GetResult(cancelled), OperationCanceledException);
    harness.RunNextRetry();
    EXPECT_FALSE(joined.IsCompleted());

    server_.ClearAnswer("en/chunk_1.zip");
    harness.RunNextRetry();
    GetResult(joined);
    EXPECT_FALSE(harness.bank->ChunksDownloadInProgress());
    EXPECT_TRUE(harness.bank->HasDownloadedLevel("en", 1));
    EXPECT_THAT(server_.Statuses("en/chunk_1.zip"), ElementsAre(503, 503, 200));
}

TEST_F(LevelBankServiceTest, ACancelledCallerStopsWaitingWhileTheJobGoesOn) {
    server_.Hold("en/chunk_1.zip");
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    CancellationTokenSource cancel;
    Task<> call = harness.bank->EnsureLevelIsUpToDate("en", 1, cancel.Token());
    ASSERT_TRUE(server_.WaitHeld());
    cancel.Cancel();
    EXPECT_THROW(GetResult(call), OperationCanceledException);
    EXPECT_TRUE(harness.bank->ChunksDownloadInProgress());
    server_.Release();
    ASSERT_TRUE(Testing::WaitUntil([&] { return !harness.bank->ChunksDownloadInProgress(); }));
    EXPECT_TRUE(harness.bank->HasDownloadedLevel("en", 1));
}

TEST_F(LevelBankServiceTest, ParametersTheServerCannotGiveLeaveTheCachedOnesInUse) {
    {
        BankHarness first(root_.Path(), server_.BaseUrl(), 1);
        GetResult(first.bank->EnsureLevelIsUpToDate("en", 1, {}));
    }
    const auto cached = BankHarness(root_.Path(), server_.BaseUrl(), 1).CachedFiles();
    for (const PackServer::Answer& answer :
         {PackServer::Answer{200, std::string("{not json")}, PackServer::Answer{403, std::nullopt},
          PackServer::Answer{404, std::nullopt}}) {
        SCOPED_TRACE(answer.status);
        server_.SetAnswer("en/params.json", answer);
        BankHarness restarted(root_.Path(), server_.BaseUrl(), 1);
        GetResult(restarted.bank->EnsureLevelIsUpToDate("en", 1, {}));
        EXPECT_EQ(restarted.CachedFiles(), cached);
        EXPECT_TRUE(restarted.bank->IsNecessaryChunksLoaded("en", 1));
        ASSERT_TRUE(Testing::WaitUntil([&] { return !restarted.bank->ChunksDownloadInProgress(); }));
    }
}

TEST_F(LevelBankServiceTest, ARetryFetchesParametersThatWereNotThereBefore) {
    // A first start without network and without shipped parameters: the job has no chunk list.
    server_.SetAnswer("en/params.json", {503});
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    EXPECT_THROW(GetResult(harness.bank->EnsureLevelIsUpToDate("en", 1, {})), InvalidOperationException);
    EXPECT_FALSE(harness.bank->HasDownloadedLevel("en", 1));

    server_.ClearAnswer("en/params.json");
    harness.RunNextRetry();
    EXPECT_FALSE(harness.bank->ChunksDownloadInProgress());
    EXPECT_TRUE(harness.bank->IsNecessaryChunksLoaded("en", 1));
}

TEST_F(LevelBankServiceTest, TheParametersProviderDownloadsParametersAndKeepsWhatItHasWhenTheServerFails) {
    Testing::RecordingLog log;
    auto cache = FileCache::LocalFileCacheBuilder::Create(log.logger, root_.Path(), "Bank");
    Http::HttpClientFactory clients(log.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    auto client = clients.CreateClient("Bank");
    client->SetBaseAddress(Http::Uri(server_.BaseUrl() + "Banks/v1/"));
    Chunks::ChunkParamsProviderOptions options;
    options.Version = 1;
    options.EmbeddedParamsObjects["en"] = std::make_shared<Chunks::LevelsChunksParamsDto>("en", 5, 50, 0);
    auto provider =
        Chunks::ChunkParamsProviderBuilder::Build(log.logger, client, options, cache, Testing::SharedSerializer());
    const auto download = [&] { return GetResult(provider->DownloadChunkParams("en", {}))->LevelsPerChunk(); };
    const auto logged = [&](const std::string& start) {
        const auto messages = log.recorder->Messages();
        return std::count_if(messages.begin(), messages.end(),
                             [&](const std::string& m) { return m.rfind(start, 0) == 0; });
    };

    EXPECT_EQ(provider->GetCachedChunkParams("en")->LevelsPerChunk(), 5);
    EXPECT_EQ(download(), 10);
    EXPECT_EQ(logged("Updated chunk params for en. Result = Updated. Elapsed = "), 1);
    EXPECT_EQ(download(), 10);
    EXPECT_EQ(logged("Updated chunk params for en. Result = NotModified. Elapsed = "), 1);
    EXPECT_THAT(server_.Statuses("en/params.json"), ElementsAre(200, 304));

    server_.SetAnswer("en/params.json", {404, std::nullopt});
    EXPECT_EQ(download(), 10);
    EXPECT_EQ(logged("Unable to load chunk params. Not found. Previous values will be used. Elapsed = "), 1);
    // A file that does not parse is not stored.
    server_.SetAnswer("en/params.json", {200, std::string("lpc=3")});
    EXPECT_EQ(download(), 10);
    EXPECT_EQ(logged("Unable to load chunk params. Unknown download exception. Elapsed = "), 1);
    std::shared_ptr<FileCache::ILocalFileEntry> entry;
    ASSERT_TRUE(cache->TryGet(FileCache::LocalFileCacheKey("params.json", "en", 1), entry));
    EXPECT_EQ(entry->Revision(), 1);

    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(GetResult(provider->DownloadChunkParams("en", cancelled.Token())), OperationCanceledException);
}

TEST_F(LevelBankServiceTest, ChunkPrioritiesFollowTheLevel) {
    BankHarness harness(root_.Path(), server_.BaseUrl(), 2);
    GetResult(harness.bank->EnsureLevelIsUpToDate("en", 25, {}));
    const auto job = harness.bank->CurrentDownload();
    ASSERT_NE(job, nullptr);
    // Level 25 is in chunk 3; after chunk 3 comes the loop-start chunk 2.
    EXPECT_EQ(GetResult(job->GetChunkIds()), (std::vector<std::int32_t>{3, 2}));
    EXPECT_EQ(job->GetChunkPriority(3), AsyncActionPriority::Foreground);
    EXPECT_EQ(job->GetChunkPriority(2), AsyncActionPriority::Background);
    EXPECT_EQ(job->GetChunkPriority(1), AsyncActionPriority::BackgroundLf);
}

TEST_F(LevelBankServiceTest, TheBuilderNeedsATagAndAnExistingCacheRoot) {
    Testing::RecordingLog log;
    auto factory = std::make_shared<Http::HttpClientFactory>(
        log.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    LevelBankOptions options = LevelBankOptionsScriptableObject().ToOptions(server_.BaseUrl(), root_.Path());
    auto bank = LevelBankBuilder::Create(options, *log.factory, *factory, Testing::SharedSerializer(), nullptr);
    GetResult(bank->EnsureLevelIsUpToDate("en", 1, {}));
    EXPECT_TRUE(bank->HasDownloadedLevel("en", 1));
    std::dynamic_pointer_cast<IDisposable>(bank)->Dispose();

    options.Tag.clear();
    EXPECT_THROW(LevelBankBuilder::Create(options, *log.factory, *factory, Testing::SharedSerializer(), nullptr),
                 ArgumentNullException);
    options = LevelBankOptionsScriptableObject().ToOptions(server_.BaseUrl(), root_.Path() / "missing");
    EXPECT_THROW(LevelBankBuilder::Create(options, *log.factory, *factory, Testing::SharedSerializer(), nullptr),
                 ArgumentException);
}

TEST_F(LevelBankServiceTest, ALanguageWithoutAnyParametersAnswersFalse) {
    BankHarness harness(root_.Path(), server_.BaseUrl(), 1);
    EXPECT_FALSE(harness.bank->HasDownloadedLevel("de", 1));
    EXPECT_FALSE(harness.bank->IsNecessaryChunksLoaded("de", 1));
    EXPECT_THROW(GetResult(harness.bank->EnsureLevelIsUpToDate("en", 0, {})), ArgumentOutOfRangeException);
}

} // namespace
} // namespace Corvella::LevelBank
