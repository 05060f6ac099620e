// The built-in three-parted promotion as the game ships it: switched off for now (its popup would meet every new
// player after the fourth won level); switched on, a fresh player is in its segments, its three offers find their
// options on the shipped ThreePO page, and its level trigger waits for the fourth level.

#include "promotions/threeparted/ThreePartedWorld.h"

#include "support/BuildPaths.h"

#include "framework/json/FieldBasedJson.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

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
    EXPECT_FALSE(config.FeatureEnabled()) << "shipped switched off";
    records->Set("three_po", config);
    player->SetLevel(1);
    Start();
    EXPECT_EQ(Active(), nullptr);

    config.f = Features::FeatureFlags::None;
    records->Set("three_po", config);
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

} // namespace
} // namespace Corvella::Tillora::Testing
