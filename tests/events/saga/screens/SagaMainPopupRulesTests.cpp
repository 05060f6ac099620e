#include "events/saga/screens/SagaMainPopupRules.h"

#include "player/skus/SkuId.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace Corvella::Tillora {
namespace {

std::int64_t AmountOf(const SkuBundle& bundle, SkuId sku) {
    return bundle.GetSkuAmount(static_cast<std::uint16_t>(sku));
}

TEST(SagaMainPopupRulesTest, TheLevelRewardFollowsTheVipMultipliersAndTheBrillianceGained) {
    const SkuBundle reward{SkuItem(static_cast<std::uint16_t>(SkuId::Coins), 50)};
    struct Case {
        const char* name;
        SagaVipMultipliers vip;
        SagaRewardPresentation presentation;
        double multiplier;
        SagaBrillianceAfterwards afterwards;
        std::int64_t brillianceInReward;
    };
    const std::vector<Case> cases = {
        {"no VIP", {false, 3, 3}, SagaRewardPresentation::RewardAction, 1, SagaBrillianceAfterwards::WidgetProgress, 0},
        {"VIP, no multiplier",
         {true, 1, 1},
         SagaRewardPresentation::RewardAction,
         1,
         SagaBrillianceAfterwards::WidgetProgress,
         0},
        {"VIP brilliance only",
         {true, 1, 2},
         SagaRewardPresentation::RewardAction,
         1,
         SagaBrillianceAfterwards::VipDoubleBrilliance,
         0},
        {"VIP coins only",
         {true, 2, 1},
         SagaRewardPresentation::VipDoubleReward,
         2,
         SagaBrillianceAfterwards::WidgetProgress,
         0},
        {"VIP both", {true, 2, 3}, SagaRewardPresentation::VipDoubleReward, 2, SagaBrillianceAfterwards::None, 7},
    };
    for (const auto& c : cases) {
        const auto plan = PlanLevelReward(reward, c.vip, 7, true);
        EXPECT_EQ(plan.Presentation, c.presentation) << c.name;
        EXPECT_EQ(plan.Multiplier, c.multiplier) << c.name;
        EXPECT_EQ(plan.Afterwards, c.afterwards) << c.name;
        EXPECT_EQ(AmountOf(plan.Reward, SkuId::Coins), 50) << c.name;
        EXPECT_EQ(AmountOf(plan.Reward, SkuId::Brilliance), c.brillianceInReward) << c.name;
        if (c.afterwards == SagaBrillianceAfterwards::VipDoubleBrilliance) {
            EXPECT_EQ(plan.Brilliance, 7) << c.name;
            EXPECT_EQ(plan.BrillianceMultiplier, 2) << c.name;
        }
        // Without the widget (or without brilliance gained) nothing follows for brilliance.
        EXPECT_EQ(PlanLevelReward(reward, c.vip, 7, false).Afterwards, SagaBrillianceAfterwards::None) << c.name;
        EXPECT_EQ(PlanLevelReward(reward, c.vip, 0, true).Afterwards, SagaBrillianceAfterwards::None) << c.name;
    }
    EXPECT_EQ(PlanLevelReward(SkuBundle(), {true, 2, 2}, 7, true).Presentation, SagaRewardPresentation::None);
}

TEST(SagaMainPopupRulesTest, ATapPlaysAnOpenLevelAndALevelBeyondTheNextLeadsToTheOfferOnlyInAFreshTrial) {
    SagaLevelTapFacts open;
    open.RewardSequenceCompleted = true;
    open.HasCampaign = true;
    open.IsTrial = true;
    open.Accessible = true;
    open.SagaLevel = 4;
    open.BankHoldsLevel = true;
    struct Case {
        const char* name;
        std::int32_t level;
        std::function<void(SagaLevelTapFacts&)> change;
        SagaLevelTap tap;
    };
    const std::vector<Case> cases = {
        {"the next level", 5, [](SagaLevelTapFacts&) {}, SagaLevelTap::Play},
        {"a replay", 2, [](SagaLevelTapFacts&) {}, SagaLevelTap::Play},
        {"not downloaded", 5, [](SagaLevelTapFacts& f) { f.BankHoldsLevel = false; }, SagaLevelTap::DownloadThenPlay},
        {"beyond, before a start", 6, [](SagaLevelTapFacts&) {}, SagaLevelTap::ToVipOffer},
        {"beyond, after a start", 6, [](SagaLevelTapFacts& f) { f.LevelStartedHere = true; }, SagaLevelTap::Ignored},
        {"beyond, no trial", 6, [](SagaLevelTapFacts& f) { f.IsTrial = false; }, SagaLevelTap::Ignored},
        {"locked trial", 5, [](SagaLevelTapFacts& f) { f.Accessible = false; }, SagaLevelTap::Ignored},
        {"during the rewards", 5, [](SagaLevelTapFacts& f) { f.RewardSequenceCompleted = false; },
         SagaLevelTap::Ignored},
        {"no campaign", 5, [](SagaLevelTapFacts& f) { f.HasCampaign = false; }, SagaLevelTap::Ignored},
    };
    for (const auto& c : cases) {
        SagaLevelTapFacts facts = open;
        c.change(facts);
        EXPECT_EQ(DecideLevelTap(c.level, facts), c.tap) << c.name;
    }
}

} // namespace
} // namespace Corvella::Tillora
