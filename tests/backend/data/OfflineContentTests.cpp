// The content server's offline copy as a download source: an address under the content base is answered from the
// folder (a file, or 404 for anything else under the base, never asked of the network); any other address goes to
// the real transport. Downloads into a file cache go through it as they would through the network.

#include "DataTestSupport.h"

#include "backend/data/OfflineContent.h"
#include "backend/data/RemoteFileDataProvider.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

#include <fstream>

namespace Corvella::Data {
namespace {

// A file-caching provider sits on the offline client factory, which wraps an ordinary client
// factory, so a fetch runs through the same cache code whichever source answers it. Tests fetch by
// address, read the cached file back with Cached(), and use the loopback server's request list to
// see whether anything was asked of it. The last test drives an OfflineContentHandler directly,
// with neither a base nor a fallback.
constexpr const char* ContentBase = "https://content.test.example/";

class OfflineContentTest : public ::testing::Test {
protected:
    // The members are built before this body runs, so content_ already names a folder inside
    // folder_. Each stream is a temporary that closes at the end of its statement, which puts the
    // bytes on disk before a test starts.
    OfflineContentTest() {
        std::filesystem::create_directories(content_ / "videos");
        std::ofstream(content_ / "videos" / "garden.video") << "garden bytes";
        // A file beside the offline copy, which no address may reach.
        std::ofstream(folder_ / "secret.txt") << "secret";
    }
    // The provider goes before inner_, because its downloads may run through clients made there.
    ~OfflineContentTest() override {
        provider_->Dispose();
        inner_->Dispose();
    }
    // Gives an empty string when the tag has no cached file, which lets a failing row be compared
    // with its empty `cached` value.
    std::string Cached(const std::string& tag) {
        std::filesystem::path file;
        if (!provider_->TryGetFile(tag, file)) {
            return {};
        }
        std::ifstream in(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    Testing::ScratchFolder folder_;
    // Declaration order matters from here on: content_ is made from folder_, clients_ from inner_
    // and content_, and provider_ from clients_.
    std::filesystem::path content_ = folder_ / "content";
    Testing::RecordingLog log_;
    Testing::ContentServer server_;
    std::shared_ptr<Http::HttpClientFactory> inner_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::shared_ptr<OfflineContentClientFactory> clients_ = std::make_shared<OfflineContentClientFactory>(
        inner_, [] { return std::string(ContentBase); }, content_, log_.logger);
    std::shared_ptr<RemoteFileDataProvider> provider_ = RemoteFileDataProviderBuilder(log_.logger, clients_, "AdsVideo")
                                                            .WithFileCache(folder_ / "data")
                                                            .WithTempDirectory(folder_ / "external")
                                                            .WithRequestPriority(Http::HttpRequestPriority::Background)
                                                            .Build();
};

TEST_F(OfflineContentTest, AFileOfTheCopyIsDownloadedAndEverythingElseUnderTheBaseIsMissingWithoutANetworkRequest) {
    // Besides a plain hit and a miss, the rows try a query, parent steps written plainly and
    // percent-encoded, and "videos", which exists but is a directory.
    const struct {
        std::string url;
        std::string cached; // empty: the download fails
    } cases[] = {
        {std::string(ContentBase) + "videos/garden.video", "garden bytes"},
        {std::string(ContentBase) + "videos/garden.video?v=2", "garden bytes"},
        {std::string(ContentBase) + "videos/missing.video", ""},
        {std::string(ContentBase) + "videos/../../secret.txt", ""},
        {std::string(ContentBase) + "videos/%2e%2e/secret.txt", ""},
        {std::string(ContentBase) + "videos", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.url);
        if (c.cached.empty()) {
            EXPECT_THROW(GetResult(provider_->FetchDataAsync(c.url)), Http::HttpRequestException);
        } else {
            GetResult(provider_->FetchDataAsync(c.url));
        }
        // For a failing row both sides are empty: the failed download left no file under its tag.
        EXPECT_EQ(Cached(c.url), c.cached);
    }
    EXPECT_TRUE(server_.Requests().empty());
}

TEST_F(OfflineContentTest, AnAddressOutsideTheBaseIsAskedOfItsServer) {
    // The offline copy has a file at this same relative path, holding "garden bytes"; the
    // different body tells which source answered.
    server_.Set("videos/garden.video", {200, "served bytes", std::nullopt});
    const std::string url = server_.Url("videos/garden.video");
    GetResult(provider_->FetchDataAsync(url));
    EXPECT_EQ(Cached(url), "served bytes");
    ASSERT_EQ(server_.Requests().size(), 1u);
    EXPECT_EQ(server_.Requests()[0].path, "videos/garden.video");
}

TEST(OfflineContentHandlerTest, WithoutABaseNothingIsOfflineAndWithoutAFallbackOtherAddressesFail) {
    Testing::RecordingLog log;
    // FileOf() gives no file even for an address under ContentBase, and SendAsync() then has
    // nowhere to pass the request, so it fails with the exception a failed download gives.
    auto handler = std::make_shared<OfflineContentHandler>(nullptr, "/nowhere", nullptr, log.logger);
    EXPECT_EQ(handler->FileOf(std::string(ContentBase) + "videos/garden.video"), std::nullopt);
    auto request = std::make_shared<Http::HttpRequestMessage>(Http::HttpMethods::Get,
                                                              std::string(ContentBase) + "videos/garden.video");
    EXPECT_THROW(GetResult(handler->SendAsync(request, {})), Http::HttpRequestException);
}

} // namespace
} // namespace Corvella::Data
