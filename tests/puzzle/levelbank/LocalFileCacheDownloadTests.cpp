// The cache's conditional download against a loopback server: what is stored, and which kind of failure
// each answer gives.

#include "LevelBankServiceTestSupport.h"

#include "framework/core/TaskUtilities.h"
#include "puzzle/levelbank/LocalFileCacheExtensions.h"

#include <gtest/gtest.h>

namespace Corvella::LevelBank::FileCache {
namespace {

namespace fs = std::filesystem;
using Testing::PackServer;

class LocalFileCacheDownloadTest : public ::testing::Test {
protected:
    void SetUp() override {
        Testing::WriteBytes(root_.Path() / "files" / "chunk_1.zip", "chunk one");
        server_.AddLanguage("en", root_.Path() / "files");
        server_.Start();
        cache_ = std::make_shared<LocalFileCache>(log_.logger, root_.Path(), "Banks");
        client_ = factory_->CreateClient("Banks");
        client_->SetBaseAddress(Http::Uri(server_.BaseUrl() + "Banks/v1/"));
    }

    Task<LocalFileCacheSuccessDownloadResult> Download(std::optional<std::string> embeddedTag = std::nullopt,
                                                       LocalFileCacheExtensions::DownloadedFileCheck check = {}) {
        return LocalFileCacheExtensions::DownloadFileAsync(cache_, key_, std::move(embeddedTag), client_,
                                                           "en/chunk_1.zip", Http::HttpRequestPriority::Normal,
                                                           std::move(check), {});
    }
    std::optional<std::string> CachedHash() const {
        std::shared_ptr<ILocalFileEntry> entry;
        return cache_->TryGet(key_, entry) ? entry->Hash() : std::optional<std::string>("(none)");
    }

    Testing::TempDirectory root_;
    Testing::RecordingLog log_;
    PackServer server_;
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::shared_ptr<LocalFileCache> cache_;
    std::shared_ptr<Http::HttpClient> client_;
    LocalFileCacheKey key_{"chunk_1.zip", "en", 1};
};

TEST_F(LocalFileCacheDownloadTest, StoresANewCopyAndKeepsItOnNotModified) {
    EXPECT_EQ(GetResult(Download()), LocalFileCacheSuccessDownloadResult::Updated);
    EXPECT_EQ(CachedHash(), PackServer::Tag("chunk one"));
    std::shared_ptr<ILocalFileEntry> entry;
    ASSERT_TRUE(cache_->TryGet(key_, entry));
    EXPECT_EQ(LocalFileEntryExtensions::ReadText(*entry), "chunk one");

    EXPECT_EQ(GetResult(Download()), LocalFileCacheSuccessDownloadResult::NotModified);
    ASSERT_TRUE(cache_->TryGet(key_, entry));
    EXPECT_EQ(entry->Revision(), 1);
}

TEST_F(LocalFileCacheDownloadTest, TheShippedTagCountsWhenNothingIsCached) {
    EXPECT_EQ(GetResult(Download(PackServer::Tag("chunk one"))), LocalFileCacheSuccessDownloadResult::NotModified);
    EXPECT_EQ(CachedHash(), "(none)");
}

TEST_F(LocalFileCacheDownloadTest, EachFailureHasItsKindAndStoresNothing) {
    struct Case {
        const char* name;
        std::optional<PackServer::Answer> answer; // none: the server is gone
        bool refuseContent;
        DownloadFileExceptionKind kind;
    };
    const std::vector<Case> cases = {
        {"forbidden", PackServer::Answer{403, std::nullopt, std::nullopt}, false, DownloadFileExceptionKind::Forbidden},
        {"not found", PackServer::Answer{404, std::nullopt, std::nullopt}, false, DownloadFileExceptionKind::NotFound},
        {"server error", PackServer::Answer{500, std::nullopt, std::nullopt}, false,
         DownloadFileExceptionKind::Unknown},
        {"refused content", PackServer::Answer{}, true, DownloadFileExceptionKind::Validation},
        {"lost connection", std::nullopt, false, DownloadFileExceptionKind::WeakInternet},
    };
    for (const Case& failing : cases) {
        SCOPED_TRACE(failing.name);
        if (failing.answer) {
            server_.SetAnswer("en/chunk_1.zip", *failing.answer);
        } else {
            server_.Stop();
        }
        LocalFileCacheExtensions::DownloadedFileCheck check;
        if (failing.refuseContent) {
            check = [](std::istream&) { throw InvalidDataException("Invalid zip archive."); };
        }
        try {
            GetResult(Download(std::nullopt, check));
            ADD_FAILURE() << "no failure";
        } catch (const DownloadFileException& error) {
            EXPECT_EQ(error.Kind(), failing.kind) << error.Message();
        }
        EXPECT_EQ(CachedHash(), "(none)");
        EXPECT_TRUE(fs::is_empty(cache_->GetTempFilesDirectory()));
    }
}

TEST_F(LocalFileCacheDownloadTest, AnyTagOfTheServerIsStoredAndRevalidated) {
    // Tags such as base64 digests hold characters that cannot stand in a file name as they are.
    const std::string tag = "sha256:q+/Z9w==";
    server_.SetAnswer("en/chunk_1.zip", {200, std::nullopt, tag});
    EXPECT_EQ(GetResult(Download()), LocalFileCacheSuccessDownloadResult::Updated);
    EXPECT_EQ(CachedHash(), tag);
    EXPECT_EQ(GetResult(Download()), LocalFileCacheSuccessDownloadResult::NotModified);

    // The tag survives a restart of the cache and is sent again.
    cache_ = std::make_shared<LocalFileCache>(log_.logger, root_.Path(), "Banks");
    EXPECT_EQ(CachedHash(), tag);
    EXPECT_EQ(GetResult(Download()), LocalFileCacheSuccessDownloadResult::NotModified);
    EXPECT_EQ(server_.Statuses("en/chunk_1.zip"), (std::vector<int>{200, 304, 304}));
}

TEST_F(LocalFileCacheDownloadTest, ATagTheCacheCannotStoreFailsTheDownload) {
    server_.SetAnswer("en/chunk_1.zip", {200, std::nullopt, std::string("ab_12")});
    EXPECT_THROW(GetResult(Download()), ArgumentException);
    EXPECT_EQ(CachedHash(), "(none)");
    EXPECT_TRUE(fs::is_empty(cache_->GetTempFilesDirectory()));
}

} // namespace
} // namespace Corvella::LevelBank::FileCache
