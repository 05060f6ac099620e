// The game's remote key-value settings from the "gc" data set.

#include "backend/config/FixedAppConfig.h"
#include "backend/data/GameClientConfigProvider.h"
#include "backend/data/IDataProvider.h"
#include "framework/core/TaskUtilities.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <map>

namespace Corvella::Data {
namespace {

using Values = std::vector<std::optional<std::string>>;

// Answers every read with the record it holds, or fails with the error it holds.
class FakeDataProvider final : public IDataProvider {
public:
    using IDataProvider::GetDataAsync;
    // The tag is noted before the outcome is chosen, so failed reads are listed too, and an error
    // takes precedence over the record. The value inside the std::any is a shared pointer to the
    // record, and it may be null.
    Task<std::any> GetDataAsync(std::string tag, const DataType&, CancellationToken) override {
        tags.push_back(tag);
        if (error) {
            return Task<std::any>::FromException(error);
        }
        return Task<std::any>::FromResult(std::any(record));
    }
    std::shared_ptr<GameClientConfig> record;
    std::exception_ptr error;
    std::vector<std::string> tags;
};

// No value list at all (nullopt) is a different case from an empty one.
GameClientConfig Record(std::optional<Values> values) {
    GameClientConfig config;
    config.values = std::move(values);
    return config;
}

class GameClientConfigProviderTest : public ::testing::Test {
protected:
    // The marker separates a key that is absent from one stored with some other value.
    std::string Get(std::string_view key) const {
        std::string value;
        return provider_->TryGetValue(key, value) ? value : "<none>";
    }

    GameClientConfigProviderTest() {
        // These are set after provider_ was built, which works because the provider shares this
        // object and reads it when it is configured.
        app_->Values.VersionTag = "1.40";
        app_->Values.PlatformTag = "Android";
        app_->Values.AssetsUrl = "cdn/";
    }

    std::shared_ptr<FixedAppConfig> app_ = std::make_shared<FixedAppConfig>();
    std::string language_ = "de";
    std::shared_ptr<FakeDataProvider> data_ = std::make_shared<FakeDataProvider>();
    // The members used here must be declared above it, as they are initialized in order. The
    // callback reads language_ anew, so a test can switch the language later.
    std::shared_ptr<GameClientConfigProvider> provider_ =
        std::make_shared<GameClientConfigProvider>([this] { return language_; }, app_, data_);
};

TEST_F(GameClientConfigProviderTest, PairsTheValuesAndIgnoresLetterCase) {
    struct Row {
        const char* what;
        Values values;
        std::map<std::string, std::string> expected;
    };
    // An empty or null element in key position is skipped alone, not with its neighbour, so the
    // pairing shifts by one: "", x, k, v gives x = k and leaves v without a partner. A repeated
    // key replaces the earlier value only if its letter case differs.
    const std::vector<Row> rows = {
        {"case-only duplicate replaces", {"a", "1", "A", "2"}, {{"a", "2"}}},
        {"exact duplicate keeps the first", {"a", "1", "a", "2"}, {{"a", "1"}}},
        {"empty element in key position", {"", "x", "k", "v"}, {{"x", "k"}}},
        {"null element in key position", {std::nullopt, "x", "k"}, {{"x", "k"}}},
        {"empty and null values are not stored", {"e", "", "n", std::nullopt, "k", "v"}, {{"k", "v"}}},
        {"blank key is not stored", {"  ", "v", "k", "v"}, {{"k", "v"}}},
        {"trailing key without value", {"k", "v", "dangling"}, {{"k", "v"}}},
    };
    for (const Row& row : rows) {
        const auto record = Record(row.values);
        // One provider serves all the rows, so the count below is right only if each call drops
        // the values of the row before.
        EXPECT_TRUE(provider_->Configure(&record)) << row.what;
        EXPECT_EQ(provider_->Count(), row.expected.size()) << row.what;
        for (const auto& [key, value] : row.expected) {
            EXPECT_EQ(Get(key), value) << row.what;
            std::string upper = key;
            std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
            EXPECT_EQ(Get(upper), value) << row.what;
        }
    }
}

TEST_F(GameClientConfigProviderTest, ExpandsPlaceholdersWithTheAppSettingsAndTheLanguage) {
    // The base address "cdn/" ends in a slash. Followed by "/img" it must not give two, and
    // followed directly by "banners" it must keep its own.
    const auto record = Record(Values{"img", "{BASE_URL}/img/{LANG}.png", "plain", "{BASE_URL}banners", "content",
                                      "{BASE_URL}/{PLATFORM}/{VERSION}/{LANG}/{LANG}"});
    ASSERT_TRUE(provider_->Configure(&record));
    EXPECT_EQ(Get("img"), "cdn/img/de.png");
    EXPECT_EQ(Get("plain"), "cdn/banners");
    EXPECT_EQ(Get("content"), "cdn/Android/1.40/de/de");
    language_ = "fr";
    // The same record is configured again, so the changed path comes from the language alone.
    ASSERT_TRUE(provider_->Configure(&record));
    EXPECT_EQ(Get("img"), "cdn/img/fr.png");
}

TEST_F(GameClientConfigProviderTest, ALoadReplacesEverythingAndAFailedOrEmptyOneChangesNothing) {
    data_->record = std::make_shared<GameClientConfig>(Record(Values{"a", "1", "b", "2"}));
    GetResult(provider_->ConfigureAsync());
    EXPECT_THAT(data_->tags, ::testing::ElementsAre("gc"));
    EXPECT_EQ(Get("b"), "2");

    data_->record = std::make_shared<GameClientConfig>(Record(Values{"a", "3"}));
    GetResult(provider_->ConfigureAsync());
    EXPECT_EQ(Get("a"), "3");
    // The new record has no "b", so the old value must go: a load replaces and does not merge.
    EXPECT_EQ(Get("b"), "<none>");

    // From here three loads bring nothing usable: a record without a list, a null record and a
    // failed read. The failed read also passes its error on to the caller.
    data_->record = std::make_shared<GameClientConfig>(Record(std::nullopt));
    GetResult(provider_->ConfigureAsync());
    EXPECT_FALSE(provider_->Configure(nullptr));
    data_->error = std::make_exception_ptr(IOException("offline"));
    EXPECT_THROW(GetResult(provider_->ConfigureAsync()), IOException);
    // Still the value of the last good load, checked once after all three.
    EXPECT_EQ(Get("a"), "3");
}

} // namespace
} // namespace Corvella::Data
