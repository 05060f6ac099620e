// The reward and promotion data sets inside the configuration archive that the build packs, read the way the
// game reads them on a first run: through the remote archive provider's shipped-files fallback.

#include "features/config/schema/ChallengeCenterSchema.h"
#include "features/config/schema/DataTagTable.h"
#include "features/config/schema/PromotionsSchema.h"
#include "features/config/schema/RewardsSchema.h"

#include "backend/files/FileTestSupport.h"

#include "backend/data/IDataProvider.h"
#include "backend/data/RemoteZipArchiveDataProviderBuilder.h"
#include "backend/http/EngineWebRequestHttpMessageHandler.h"
#include "framework/core/TaskUtilities.h"
#include "framework/json/JsonText.h"
#include "support/BuildPaths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

namespace Corvella::Tillora {
namespace {

// Fixture that gives each test its own provider, built over a scratch cache folder and initialised
// before the test body runs. The tests then query that provider in two ways, by tag or by record
// type alone.
class BuiltInSchemaArchiveTest : public ::testing::Test {
protected:
    BuiltInSchemaArchiveTest() {
        Data::RemoteZipArchiveDataProviderBuilder builder(log_.logger, factory_, "Configuration");
        builder.WithFileCache(folder_.Path());
        // The build macro names the archive file itself, while the fallback takes file name and
        // folder separately, hence parent_path().
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithStreamingAssetsFallback(
            builder, "Configuration.zip", std::filesystem::path(TILLORA_SHIPPED_CONFIGURATION).parent_path().string());
        Data::RemoteZipArchiveDataProviderBuilderExtensions::WithJsonDataDeserializer(builder, true);
        provider_ = builder.Build();
        GetResult(provider_->InitializeAsync({}));
    }
    ~BuiltInSchemaArchiveTest() override {
        // The provider was built on the factory, so it is disposed first.
        provider_->Dispose();
        factory_->Dispose();
    }

    Corvella::Testing::ScratchFolder folder_;
    Corvella::Testing::RecordingLog log_;
    // The initialiser reads log_.factory, so log_ has to stay declared above this member.
    std::shared_ptr<Http::HttpClientFactory> factory_ = std::make_shared<Http::HttpClientFactory>(
        log_.factory, std::make_shared<Http::EngineWebRequestHttpMessageHandler>());
    std::shared_ptr<Data::RemoteZipArchiveDataProvider> provider_;
};

TEST_F(BuiltInSchemaArchiveTest, EveryTagHasADataSetThatBindsToItsRecord) {
    DataTagTable table;
    AddRewardTags(table);
    AddPromotionTags(table);
    AddChallengeCenterTags(table);
    for (const auto& tag : table.Entries()) {
        // Reading as plain JSON first separates a missing data set from one that does not fit its
        // record.
        const auto value = GetResult(provider_->GetDataAsync<Json::JsonValue>(tag.Tag));
        // The object check matters because the text "null" binds to a null record without
        // throwing, so the bind below would let it pass.
        ASSERT_TRUE(value && value->is_object()) << tag.Tag << " is missing from the archive";
        EXPECT_NO_THROW(table.Bind(tag.Tag, Json::JsonText::Write(*value))) << tag.Tag;
    }
}

TEST_F(BuiltInSchemaArchiveTest, FeaturesFindTheirRecordsByType) {
    const auto dailyWord = GetResult(Data::IDataProviderExtensions::GetDataAsync<DailyWordConfig>(*provider_));
    // Each operand guards the next dereference; the last one is needed because the list holds
    // pointers, which may be null even when the list is not empty.
    ASSERT_TRUE(dailyWord && dailyWord->c && !dailyWord->c->empty() && dailyWord->c->front());
    EXPECT_GT(dailyWord->c->front()->a, 0);
    EXPECT_TRUE(dailyWord->c->front()->r.skus.has_value());

    const auto inApps = GetResult(Data::IDataProviderExtensions::GetDataAsync<InAppConfig>(*provider_));
    ASSERT_TRUE(inApps && inApps->c && inApps->c->size() >= 2);
    EXPECT_TRUE(inApps->FeatureEnabled());

    const auto threeParted =
        GetResult(Data::IDataProviderExtensions::GetDataAsync<ThreePartedPromotionConfig>(*provider_));
    ASSERT_TRUE(threeParted && threeParted->c && !threeParted->c->empty() && threeParted->c->front());
    const ThreePartedPromotionCampaignDto& campaign = *threeParted->c->front();
    EXPECT_EQ(campaign.tr, ThreePartedPromotionTrigger::LevelCompleted);
    ASSERT_TRUE(campaign.offers && campaign.offers->size() == 3);
}

TEST_F(BuiltInSchemaArchiveTest, TheChallengeCenterHasADefaultCampaignWithThreeDailyChallengesForEveryPlayer) {
    const auto config = GetResult(Data::IDataProviderExtensions::GetDataAsync<ChallengeCenterConfig>(*provider_));
    ASSERT_TRUE(config && config->c && config->c->size() == 2);
    for (const auto& campaign : *config->c) {
        ASSERT_TRUE(campaign && campaign->c);
        // The comparison is against a filled optional, so an absent list fails just as a list
        // other than {0} does.
        EXPECT_EQ(campaign->s, std::optional<std::vector<std::int32_t>>(std::vector<std::int32_t>{0}));
        // Times are Unix seconds in UTC. The two bounds lie 315,532,800 seconds apart, which is
        // 3,652 days: ten years with the leap days of 2028 and 2032.
        EXPECT_EQ(campaign->st, 1'767'225'600) << "2026-01-01";
        EXPECT_EQ(campaign->et, 2'082'758'400) << "2036-01-01";
        for (const auto& definition : *campaign->c) {
            // This also protects the count further down, whose lambda dereferences every
            // definition of the first campaign without a check.
            ASSERT_TRUE(definition);
            EXPECT_FALSE(definition->id.empty());
            EXPECT_TRUE(definition->r.skus) << definition->id << " pays nothing";
        }
    }
    const ChallengeCenterCampaignDto& first = *config->c->front();
    EXPECT_TRUE(first.dc);
    EXPECT_EQ(first.dcaao, 3);
    EXPECT_EQ(first.dcmpd, 3);
    EXPECT_EQ(first.ardchc, 3);
    const auto daily = std::count_if(first.c->begin(), first.c->end(), [](const auto& d) { return d->gId == 1; });
    // Ties the archive's rows to its own setting: with dcaao at 3, exactly three definitions must
    // have gId 1, so adding or removing one means changing both.
    EXPECT_EQ(daily, first.dcaao) << "the first days would not show every daily definition";
    // With the size fixed at two above, back() is the other campaign, not the first one again.
    EXPECT_FALSE(config->c->back()->dc);
}

} // namespace
} // namespace Corvella::Tillora
