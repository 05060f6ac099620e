// The configuration archive the build packs from resources/configuration, read the way the game reads it on a
// first run: through the remote archive provider's shipped-files fallback.

#include "backend/files/FileTestSupport.h"

#include "backend/config/FixedAppConfig.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/files/FileNotFoundException.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "backend/settings/KeyValueStorageExtensions.h"
#include "framework/core/TaskUtilities.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

namespace Corvella::Data {
namespace {

namespace fs = std::filesystem;

class BuiltInConfigurationTest : public ::testing::Test {
protected:
    // The provider was built over the HTTP client factory, so it is disposed first. The null check
    // covers a test that ended before Open had built one.
    ~BuiltInConfigurationTest() override {
        if (provider_) {
            provider_->Dispose();
        }
        factory_->Dispose();
    }
    // Takes the folder that holds the archive, not the archive's own path; the file name is fixed
    // below. The cache lies in the test's scratch folder, so nothing from an earlier run can be
    // served in place of the shipped file.
    std::shared_ptr<RemoteZipArchiveDataProvider> Open(const std::string& shippedRoot) {
        RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Configuration");
        builder.WithFileCache(folder_.Path());
        RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(builder, "Configuration.zip",
                                                                                   shippedRoot);
        RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        provider_ = builder.Build();
        GetResult(provider_->InitializeAsync({}));
        return provider_;
    }
    // A data set without a value becomes a default JsonValue, so an empty optional is never
    // dereferenced.
    Json::JsonValue Read(const std::string& tag) {
        const auto value = GetResult(provider_->GetDataAsync<Json::JsonValue>(tag));
        return value ? *value : Json::JsonValue();
    }

    Testing::ScratchFolder folder_;
    Testing::RecordingLog log_;
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::shared_ptr<RemoteZipArchiveDataProvider> provider_;
};

TEST_F(BuiltInConfigurationTest, ServesEveryDataSetTheGameReads) {
    // The constant is the path of the archive itself, while Open wants its folder and adds
    // "Configuration.zip", so the packed file must keep that name.
    const fs::path archive = TILLORA_SHIPPED_CONFIGURATION;
    Open(archive.parent_path().string());
    ASSERT_TRUE(provider_->DataInfo());
    EXPECT_EQ(provider_->DataInfo()->DataSource, DataSourceTypes::Default);

    const auto app = std::make_shared<FixedAppConfig>();
    // A made-up address that must reappear at the front of pp_images_folder, which shows that the
    // app settings were worked into the value.
    app->Values.AssetsUrl = "https://content.test/";
    auto gameConfig = std::make_shared<GameClientConfigProvider>([] { return std::string("en"); }, app, provider_);
    GetResult(gameConfig->ConfigureAsync());
    // Each fallback differs from the expected value (0 against 10, true against false, empty
    // against an address), so a missing key cannot pass unnoticed.
    EXPECT_EQ(KeyValueStorageExtensions::GetInt(*gameConfig, "teams_unlock_after_level", 0), 10);
    EXPECT_FALSE(KeyValueStorageExtensions::GetBool(*gameConfig, "inbox_messages_service_enabled", true));
    EXPECT_EQ(KeyValueStorageExtensions::GetValue(*gameConfig, "pp_images_folder", ""),
              "https://content.test/payment/Art/");

    // Only the presence of entries is checked, so the content may change freely, but the data set
    // and member names must stay.
    EXPECT_GT(Read("costs")["costsArray"].size(), 0u);
    EXPECT_GT(Read("pp")["pages"].size(), 0u);
    EXPECT_GT(Read("segments")["segments"].size(), 0u);
    const auto wordGame = Read("wordGame");
    EXPECT_GT(wordGame["items"].size(), 0u);
    EXPECT_GT(wordGame["bt"].size(), 0u);
}

// Initialization must not throw here, since Open takes its result; the failure is found in the log
// instead.
TEST_F(BuiltInConfigurationTest, AMissingBuiltInArchiveLeavesTheProviderWithoutData) {
    Open((folder_ / "nowhere").string());
    EXPECT_FALSE(provider_->DataInfo());
    const auto failures = log_.WithEvent(1002);
    ASSERT_EQ(failures.size(), 1u);
    try {
        // The log entry keeps the exception as a pointer, and rethrowing it gives back its type.
        // Any other type leaves the try block and fails the test.
        std::rethrow_exception(failures[0].Exception);
    } catch (const FileNotFoundException& e) {
        EXPECT_EQ(e.Message(),
                  "Failed to load streaming asset at path " + (folder_ / "nowhere").string() + "/Configuration.zip.");
        EXPECT_EQ(e.FileName(), "Configuration.zip");
    }
}

} // namespace
} // namespace Corvella::Data
