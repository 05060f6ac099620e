/*
 * Checks the points a milestone needs, the reading of a campaign from its configuration object,
 * and when the campaign icon is offered to the views. The first two work on the campaign type
 * alone; the last goes through the fake feature, whose public fields the test changes between
 * calls.
 */
#include "rewards/DesignPointsFeature.h"

#include "rewards/FakeDesignPointsFeature.h"

#include "player/skus/SkuTestCatalog.h"
#include "player/skus/SkusExtensions.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>

namespace Corvella::Tillora {
namespace {

TEST(DesignPointsCampaign, AMilestoneNeedsItsPercentOfTheMaximumRoundedUpOnce) {
    struct Case {
        std::int32_t maxPoints;
        std::int32_t percents;
        std::int32_t needed;
    };
    // A fraction rounds up: 33 % of 250 is 82.5, so 83, while 53 % of 1000 is exactly 530 and must
    // not become 531. Zero or negative percents need 0 points. The INT32_MAX rows would overflow
    // if the product were formed in 32 bits; half of it is 1073741823.5, so 1073741824.
    const Case cases[] = {
        {250, 20, 50},
        {250, 50, 125},
        {250, 100, 250},
        {250, 33, 83},
        {1000, 53, 530},
        {1200, 25, 300},
        {99, 20, 20},
        {80, 50, 40},
        {99, 1, 1},
        {99, 100, 99},
        {0, 50, 0},
        {250, 0, 0},
        {250, -10, 0},
        {INT32_MAX, 100, INT32_MAX},
        {INT32_MAX, 50, INT32_MAX / 2 + 1},
    };
    for (const Case& c : cases) {
        DesignPointsCampaign campaign;
        campaign.MaxPoints = c.maxPoints;
        EXPECT_EQ(campaign.PointsForPercents(c.percents), c.needed) << c.percents << "% of " << c.maxPoints;
    }
}

TEST(DesignPointsCampaign, IsReadFromItsConfigurationWithMissingListsEmpty) {
    Testing::AppCatalog();
    DesignPointsCampaignDto dto;
    dto.iconUrl = "https://cdn.example/icon.png";
    dto.mpc = 250;
    DesignPointsProgressRewardDto reward;
    reward.prid = 7;
    reward.pp = 50;
    reward.prt = DesignPointsRewardGiftType::Red;
    // One flat pair of SKU and amount: 300 coins.
    reward.reward.skus = std::vector<std::int64_t>{1, 300};
    dto.pr = std::vector<DesignPointsProgressRewardDto>{reward};

    // The item list and the reward's URL were left unset above; they have to arrive as an empty
    // list and an empty string.
    auto campaign = DesignPointsCampaign::FromDto(dto);
    EXPECT_EQ(campaign->IconURL, "https://cdn.example/icon.png");
    EXPECT_EQ(campaign->MaxPoints, 250);
    ASSERT_EQ(campaign->Rewards.size(), 1u);
    EXPECT_EQ(campaign->Rewards[0].ID, 7);
    EXPECT_EQ(campaign->Rewards[0].Percents, 50);
    EXPECT_EQ(campaign->Rewards[0].GiftType, DesignPointsRewardGiftType::Red);
    EXPECT_EQ(campaign->Rewards[0].RewardURL, "");
    EXPECT_EQ(SkusExtensions::GetSkuAmount(*campaign->Rewards[0].Bundle, SkuId::Coins), 300);
    EXPECT_TRUE(campaign->Items.empty());
}

TEST(DesignPointsFeature, TheSkuViewsShowTheRunningCampaignsIconOnly) {
    std::vector<std::string> journal;
    Testing::FakeDesignPointsFeature feature(journal);
    EXPECT_EQ(feature.CampaignIconUrl(), std::optional<std::string>("https://cdn.example/dp/icon.png"));
    // An empty URL is reported as no icon at all, not as an empty string.
    feature.campaign->IconURL.clear();
    EXPECT_EQ(feature.CampaignIconUrl(), std::nullopt);
    // The icon is put back first, so that only the `initialized` flag can account for the missing
    // icon below.
    feature.campaign->IconURL = "https://cdn.example/dp/icon.png";
    feature.initialized = false;
    EXPECT_EQ(feature.CampaignIconUrl(), std::nullopt);
}

} // namespace
} // namespace Corvella::Tillora
