// Records out of an open ZIP archive, with and without the entry cache.

#include "DataTestSupport.h"

#include "backend/data/InvalidCastException.h"
#include "backend/data/Utf8JsonDataDeserializer.h"
#include "backend/data/ZipArchiveDataProvider.h"
#include "backend/files/FileNotFoundException.h"
#include "framework/core/TaskUtilities.h"

#include <gtest/gtest.h>

namespace Corvella::Data {
namespace {

// Reads a small in-memory archive, holding a good record, a JSON null and a malformed entry,
// through ZipArchiveDataProvider. A tag passes the routing function, "costs" to "costs.json", the
// entry is read, and the deserializer makes the record; requests for text or DataBytes get the
// entry as stored. ArchiveReadCount() tells whether a request reached the archive or was met by
// the entry cache.
struct CostRow {
    std::int32_t skuId = 0;
    std::int32_t coinCost = 0;
};
CORVELLA_JSON_FIELDS(CostRow, skuId, coinCost)

struct SkuCostConfig : StructuredData {
    static constexpr StructuredDataAttribute DataAttribute{"costs"};
    std::optional<std::vector<CostRow>> costsArray;
};
CORVELLA_JSON_DERIVED_FIELDS(SkuCostConfig, StructuredData, costsArray)

const std::string CostsJson = R"({"vf":3,"costsArray":[{"skuId":12,"coinCost":100}]})";

class ZipArchiveDataProviderTest : public ::testing::Test {
protected:
    // Gives a new provider with counters of its own. The archive is copied into a vector, so
    // nothing refers to the local string after the return.
    std::shared_ptr<ZipArchiveDataProvider> Make(bool cacheEntries, DataDeserializer deserializer = Json(),
                                                 std::int64_t maxEntryBytes = DataArchiveLimits::MaxEntryBytes) {
        const std::string zip = Testing::Zip({{"costs.json", CostsJson}, {"null.json", "null"}, {"bad.json", "{"}});
        return std::make_shared<ZipArchiveDataProvider>(
            ZipArchiveReader::FromBytes(std::vector<std::uint8_t>(zip.begin(), zip.end())), log_.logger,
            std::move(deserializer), [](const std::string& tag) -> std::optional<std::string> { return tag + ".json"; },
            cacheEntries, false, maxEntryBytes);
    }
    // Static because Make() calls it in a default argument, where a non-static member function
    // cannot be used.
    static DataDeserializer Json() {
        return [](std::istream& stream, const DataType& type) {
            return Utf8JsonDataDeserializer::Deserialize(stream, type);
        };
    }

    Testing::RecordingLog log_;
};

TEST_F(ZipArchiveDataProviderTest, ServesRecordsTextAndRawBytes) {
    auto provider = Make(false);
    // No tag is passed: it comes from the record type's DataAttribute, "costs".
    const auto record = GetResult(IDataProviderExtensions::GetDataAsync<SkuCostConfig>(*provider));
    ASSERT_TRUE(record);
    // `vf` belongs to the base StructuredData, so this also checks that the derived field list
    // includes the base's fields.
    EXPECT_EQ(record->vf, 3);
    ASSERT_TRUE(record->costsArray);
    EXPECT_EQ(record->costsArray->at(0).coinCost, 100);
    EXPECT_EQ(*GetResult(provider->GetDataAsync<std::string>("costs")), CostsJson);
    const auto bytes = GetResult(provider->GetDataAsync<DataBytes>("costs"));
    EXPECT_EQ(std::string(bytes->begin(), bytes->end()), CostsJson);
    // Each caller gets a record of its own.
    const auto again = GetResult(IDataProviderExtensions::GetDataAsync<SkuCostConfig>(*provider));
    EXPECT_NE(record.get(), again.get());
    // A null record is no error; malformed JSON is.
    EXPECT_EQ(GetResult(provider->GetDataAsync<SkuCostConfig>("null")), nullptr);
    EXPECT_THROW(GetResult(provider->GetDataAsync<SkuCostConfig>("bad")), FormatException);
}

TEST_F(ZipArchiveDataProviderTest, AMissingEntryIsLoggedAndNamed) {
    auto provider = Make(false);
    try {
        GetResult(provider->GetDataAsync<std::string>("shop"));
        FAIL();
    } catch (const FileNotFoundException& e) {
        EXPECT_EQ(e.Message(), "ZIP entry for tag shop not found");
        // The exception carries the routed entry name, while its message has the tag; the log
        // entry below gives both.
        EXPECT_EQ(e.FileName(), "shop.json");
    }
    const auto entries = log_.WithEvent(2);
    ASSERT_EQ(entries.size(), 1u);
    EXPECT_EQ(entries[0].Message, "ZIP entry for tag shop (shop.json) does not exist");
    EXPECT_EQ(entries[0].Level, Logging::LogLevel::Warning);
}

TEST_F(ZipArchiveDataProviderTest, TheEntryCacheReadsTheArchiveOnceUntilCleared) {
    auto provider = Make(true);
    GetResult(provider->GetDataAsync<std::string>("costs"));
    GetResult(provider->GetDataAsync<SkuCostConfig>("costs"));
    // A text request and a record request share one read, so the cache holds the entry's content
    // and not the result for one type.
    EXPECT_EQ(provider->ArchiveReadCount(), 1);
    EXPECT_EQ(provider->CachedEntryCount(), 1u);
    provider->ClearCachedEntries();
    GetResult(provider->GetDataAsync<std::string>("costs"));
    // Clearing drops the entry, so the same tag has to be read from the archive again.
    EXPECT_EQ(provider->ArchiveReadCount(), 2);

    auto uncached = Make(false);
    GetResult(uncached->GetDataAsync<std::string>("costs"));
    GetResult(uncached->GetDataAsync<std::string>("costs"));
    EXPECT_EQ(uncached->ArchiveReadCount(), 2);
}

TEST_F(ZipArchiveDataProviderTest, RefusesBadRequestsAndOversizedEntries) {
    auto provider = Make(false);
    EXPECT_THROW(GetResult(provider->GetDataAsync<std::string>("")), ArgumentException);
    CancellationTokenSource cancelled;
    cancelled.Cancel();
    EXPECT_THROW(GetResult(provider->GetDataAsync<std::string>("costs", cancelled.Token())),
                 OperationCanceledException);
    // Neither the empty tag nor the cancelled token got as far as the archive.
    EXPECT_EQ(provider->ArchiveReadCount(), 0);

    // The limit is 8 bytes and costs.json has 51, so even a plain text request is refused.
    auto small = Make(false, Json(), 8);
    EXPECT_THROW(GetResult(small->GetDataAsync<std::string>("costs")), InvalidDataException);

    provider->Dispose();
    EXPECT_THROW(GetResult(provider->GetDataAsync<std::string>("costs")), ObjectDisposedException);
}

TEST_F(ZipArchiveDataProviderTest, ADeserializerGivingAnotherTypeIsATypeMismatch) {
    // The deserializer's std::any must hold a shared pointer to the requested record. Here it
    // holds one to int, which has to surface as InvalidCastException.
    auto provider = Make(false, [](std::istream&, const DataType&) { return std::any(std::make_shared<int>(1)); });
    EXPECT_THROW(GetResult(provider->GetDataAsync<SkuCostConfig>("costs")), InvalidCastException);
    EXPECT_THROW(ZipArchiveDataProvider(nullptr, log_.logger, Json(), nullptr, false, false), ArgumentNullException);
}

} // namespace
} // namespace Corvella::Data
