// The built-in three-parted promotion as the game ships it: switched on, a fresh player is in its segments, its three
// offers find their options on the shipped ThreePO page, its level trigger waits for the fourth level, and its header
// and offer pictures lie in the offline copy of the content server (resources/content).

#include "promotions/threeparted/ThreePartedWorld.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace Corvella::Tillora::Testing {
namespace {

std::string ShippedThreePartedData(const char* name) {
    std::ifstream in(std::filesystem::path(TILLORA_RESOURCES_DIR) / "configuration" / name, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

class ShippedThreePartedTest : public ::testing::Test, public ThreePartedWorld {};

TEST_F(ShippedThreePartedTest, AFreshPlayerGetsTheOnePlusTwoCampaignWithItsOptions) {
    UsePages(ShippedThreePartedData("pp.json"));
    auto config = Json::FieldBased::FromJson<ThreePartedPromotionConfig>(ShippedThreePartedData("three_po.json"));
    EXPECT_TRUE(config.FeatureEnabled()) << "shipped switched on";
    records->Set("three_po", config);
    player->SetLevel(1);
    Start();
    const auto campaign = Active();
    ASSERT_NE(campaign, nullptr) << "the campaign builds and a fresh player is in its segments";
    EXPECT_EQ(campaign->Name(), "One plus two");
    EXPECT_EQ(campaign->Type(), ThreePartedPromotionType::OnePlusTwo);
    ASSERT_EQ(campaign->Offers().size(), 3u);
    EXPECT_EQ(Locks(), "ULL");
    const auto* paid = campaign->GetOfferById(1);
    EXPECT_TRUE(paid->IsProduct());
    EXPECT_EQ(paid->ProductId().value_or(""), "com.pellimorepob.10");
    EXPECT_EQ(paid->GetOfferCost(), "9.99");
    for (const std::int32_t gift : {2, 3}) {
        EXPECT_TRUE(campaign->GetOfferById(gift)->IsFree()) << gift;
        EXPECT_TRUE(campaign->GetOfferById(gift)->IsValid()) << "gift " << gift << " has goods";
    }
    for (std::int32_t level = 1; level < 4; ++level) {
        player->SetLevel(level);
        EXPECT_FALSE(campaign->TryUpdateTrigger(ThreePartedPromotionTrigger::LevelCompleted)) << level;
    }
    player->SetLevel(4);
    EXPECT_TRUE(campaign->TryUpdateTrigger(ThreePartedPromotionTrigger::LevelCompleted));
}

// Every picture the shipped campaign names is a path under the content base (relative, inside the folder) of a
// picture the offline content holds.
TEST_F(ShippedThreePartedTest, TheShippedCampaignsPicturesLieInTheContentFolder) {
    const auto config = Json::FieldBased::FromJson<ThreePartedPromotionConfig>(ShippedThreePartedData("three_po.json"));
    ASSERT_TRUE(config.c.has_value());
    const std::filesystem::path content = std::filesystem::path(TILLORA_RESOURCES_DIR) / "content";
    std::vector<std::string> named;
    for (const auto& campaign : *config.c) {
        ASSERT_TRUE(campaign.has_value());
        named.push_back(campaign->h.value_or(""));
        for (const auto& offer : campaign->offers.value_or(std::vector<ThreePartedPromotionOfferDto>{})) {
            named.push_back(offer.backUrl.value_or(""));
            named.push_back(offer.biUrl.value_or(""));
        }
    }
    ASSERT_FALSE(named.empty());
    for (const std::string& path : named) {
        SCOPED_TRACE(path);
        EXPECT_FALSE(path.empty() || path.front() == '/' || path.find("..") != std::string::npos ||
                     path.starts_with("http"));
        EXPECT_TRUE(std::filesystem::is_regular_file(content / path));
    }
}

} // namespace
} // namespace Corvella::Tillora::Testing
