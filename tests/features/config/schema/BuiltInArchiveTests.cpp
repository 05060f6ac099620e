// The built-in configuration archive read the way the game reads it on a first run (the remote archive
// provider's shipped-files fallback): every data tag of the table is there and binds with its record type.

#include "SchemaTestSupport.h"
#include "backend/files/FileTestSupport.h"
#include "features/config/schema/DataTagTable.h"

#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "framework/core/TaskUtilities.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace Corvella::Tillora {
namespace {

namespace fs = std::filesystem;

class BuiltInArchiveTest : public ::testing::Test {
protected:
    BuiltInArchiveTest() {
        Data::RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Configuration");
        builder.WithFileCache(folder_.Path());
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(
            builder, "Configuration.zip", fs::path(TILLORA_SHIPPED_CONFIGURATION).parent_path().string());
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        provider_ = builder.Build();
        GetResult(provider_->InitializeAsync({}));
    }
    ~BuiltInArchiveTest() override {
        provider_->Dispose();
        factory_->Dispose();
    }

    Corvella::Testing::ScratchFolder folder_;
    Corvella::Testing::RecordingLog log_;
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::shared_ptr<Data::RemoteZipArchiveDataProvider> provider_;
};

TEST_F(BuiltInArchiveTest, EveryDataTagBindsWithItsRecordTypeAndHasARow) {
    ASSERT_TRUE(provider_->DataInfo());
    const DataTagTable table = Testing::FullDataTagTable();
    for (const auto& entry : table.Entries()) {
        SCOPED_TRACE(entry.Tag);
        const std::any record = GetResult(provider_->GetDataAsync(entry.Tag, *entry.Type, {}));
        ASSERT_TRUE(record.has_value());
        const Json::JsonValue written = entry.Write(record);
        ASSERT_TRUE(written.is_object());
        // The record as written holds every member the data set holds, so no key of the archive is lost to
        // a wrong name.
        const auto raw = GetResult(provider_->GetDataAsync<Json::JsonValue>(entry.Tag));
        ASSERT_TRUE(raw);
        Json::JsonValue expected = *raw;
        if (entry.Tag == "costs") {
            // The SKU cost record carries no structured-data keys; its reader ignores them.
            for (const char* key : {"vf", "vh", "ts"}) {
                expected.erase(key);
            }
        }
        EXPECT_TRUE(Testing::Contains(written, expected));
        // Something realistic: a list of rows that is not empty, or, for a record of plain settings, a value
        // of its own beyond the structured-data and feature keys, or extra pairs ("dx") for a feature that
        // has no keys of its own.
        const std::set<std::string> common{"vf", "vh", "ts", "f", "sg", "s", "dx"};
        bool hasRow = false;
        bool hasSetting = false;
        for (const auto& [key, value] : raw->items()) {
            hasRow |= value.is_array() && !value.empty() && key != "s" && key != "dx";
            hasSetting |= (!value.is_array() && !common.contains(key)) || (key == "dx" && !value.empty());
        }
        EXPECT_TRUE(hasRow || hasSetting);
    }
}

} // namespace
} // namespace Corvella::Tillora
