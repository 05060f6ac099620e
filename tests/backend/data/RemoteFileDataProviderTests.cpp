// Single remote files downloaded once into a file cache, with shared downloads.

#include "DataTestSupport.h"

#include "backend/data/RemoteFileDataProvider.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/http/HttpRequestException.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

namespace Corvella::Data {
namespace {

// Runs a RemoteFileDataProvider against a loopback content server, with the file's address as the
// tag. Tests put a body on server_, fetch it, then ask TryGetFile() for the cached path and
// RequestsFor() for how often the server was asked. Hold() and Release() keep a download open
// while further requests join it. VideoConfig is there to ask for a typed record, which the
// provider refuses.
struct VideoConfig {
    std::int32_t length = 0;
};
CORVELLA_JSON_FIELDS(VideoConfig, length)

class RemoteFileDataProviderTest : public ::testing::Test {
protected:
    // Disposes the provider before the factory whose clients it downloads with.
    ~RemoteFileDataProviderTest() override {
        provider_->Dispose();
        factory_->Dispose();
    }
    // Counts requests whose recorded path equals `path` exactly; paths carry no leading slash, as
    // in "intro.mp4".
    std::size_t RequestsFor(const std::string& path) const {
        std::size_t count = 0;
        for (const auto& request : server_.Requests()) {
            count += request.path == path ? 1 : 0;
        }
        return count;
    }

    Testing::ScratchFolder folder_;
    Testing::RecordingLog log_;
    Testing::ContentServer server_;
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    // The cache folder is the given root plus the provider's name, here folder_ / "AdsVideo".
    std::shared_ptr<RemoteFileDataProvider> provider_ = RemoteFileDataProviderBuilder(log_.logger, factory_, "AdsVideo")
                                                            .WithFileCache(folder_.Path())
                                                            .WithTempDirectory(folder_ / "external")
                                                            .WithRequestPriority(Http::HttpRequestPriority::Background)
                                                            .Build();
};

TEST_F(RemoteFileDataProviderTest, RequestsForOneTagShareOneDownload) {
    server_.Set("intro.mp4", {200, "video bytes", std::nullopt});
    // Held before the first fetch, so the download cannot finish early. Otherwise the later
    // requests could be answered from the cache, and a request count of one would not prove that
    // they shared a download.
    server_.Hold();
    const std::string tag = server_.Url("intro.mp4");
    const Task<> first = provider_->FetchDataAsync(tag);
    const Task<> second = provider_->FetchDataAsync(tag);
    const Task<std::shared_ptr<DataBytes>> read = provider_->GetDataAsync<DataBytes>(tag);
    ASSERT_TRUE(server_.WaitHeld());
    // Three callers, one download: GetDataAsync() joins it just as FetchDataAsync() does.
    EXPECT_EQ(provider_->PendingDownloadCount(), 1u);
    server_.Release();
    GetResult(first);
    GetResult(second);
    const auto bytes = GetResult(read);
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), "video bytes");
    EXPECT_EQ(RequestsFor("intro.mp4"), 1u);
    std::filesystem::path file;
    ASSERT_TRUE(provider_->TryGetFile(tag, file));
    EXPECT_EQ(file.parent_path(), folder_ / "AdsVideo");

    // Cached: no request at all, also for the same address with another query.
    GetResult(provider_->FetchDataAsync(tag));
    GetResult(provider_->FetchDataAsync(tag + "?v=2"));
    // "?v=3" was not fetched before, so the lookup itself leaves the query out of the key.
    EXPECT_TRUE(provider_->TryGetFile(tag + "?v=3", file));
    EXPECT_EQ(RequestsFor("intro.mp4"), 1u);
}

TEST_F(RemoteFileDataProviderTest, AFailedDownloadFailsItsWaitersAndIsRetriedByTheNextRequest) {
    const std::string tag = server_.Url("outro.mp4");
    // Nothing has been set for this path, so the download fails.
    EXPECT_THROW(GetResult(provider_->FetchDataAsync(tag)), Http::HttpRequestException);
    // The failed download must leave the pending set, or the next request would join it instead of
    // starting a new one.
    EXPECT_EQ(provider_->PendingDownloadCount(), 0u);
    std::filesystem::path file;
    EXPECT_FALSE(provider_->TryGetFile(tag, file));

    server_.Set("outro.mp4", {200, "late", std::nullopt});
    GetResult(provider_->FetchDataAsync(tag));
    EXPECT_TRUE(provider_->TryGetFile(tag, file));
    // One request for the failure and one for the retry.
    EXPECT_EQ(RequestsFor("outro.mp4"), 2u);
}

TEST_F(RemoteFileDataProviderTest, ServesBytesOnlyAndRefusesTagsWithoutAFileName) {
    // The body is valid JSON for VideoConfig, so the refusal comes from the type asked for and not
    // from the content.
    server_.Set("video.json", {200, R"({"length":3})", std::nullopt});
    const std::string tag = server_.Url("video.json");
    try {
        GetResult(provider_->GetDataAsync<VideoConfig>(tag));
        FAIL();
    } catch (const NotSupportedException& e) {
        EXPECT_EQ(e.Message(), "Data deserialization is not supported.");
    }
    try {
        GetResult(provider_->GetDataAsync<DataBytes>("?!?"));
        FAIL();
    } catch (const ArgumentException& e) {
        EXPECT_EQ(e.BareMessage(), "Invalid data key '?!?' (?!?).");
    }
    try {
        // There is no GetResult() here: a bad tag must throw out of the call itself, not through
        // the returned task. The exception type also differs from the one GetDataAsync() gives for
        // the same tag.
        static_cast<void>(provider_->FetchDataAsync("?!?"));
        FAIL();
    } catch (const InvalidOperationException& e) {
        EXPECT_EQ(e.Message(), "Invalid data key.");
    }
    EXPECT_THROW(static_cast<void>(provider_->FetchDataAsync("")), ArgumentException);
}

TEST_F(RemoteFileDataProviderTest, TheBuilderRunsOnce) {
    RemoteFileDataProviderBuilder builder(log_.logger, factory_, "AdsVideo");
    // A Build() refused for want of a cache does not use the builder up; the same builder succeeds
    // once WithFileCache() is called.
    EXPECT_THROW(builder.Build(), InvalidOperationException);
    builder.WithFileCache(folder_.Path());
    builder.Build()->Dispose();
    EXPECT_THROW(builder.Build(), InvalidOperationException);
    // After a successful Build() the setters are closed too, and that is what gets reported,
    // although the path is empty as well.
    EXPECT_THROW(builder.WithFileCache(""), InvalidOperationException);
    EXPECT_THROW(RemoteFileDataProviderBuilder(log_.logger, factory_, ""), ArgumentException);
}

} // namespace
} // namespace Corvella::Data
