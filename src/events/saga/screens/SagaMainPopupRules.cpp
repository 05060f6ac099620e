/*
 * Two decisions without state: how a level's reward is presented, and what a tap on a level leads
 * to. Each works from its arguments alone and returns at the first case that settles it, so the
 * order of the checks matters.
 */
#include "events/saga/screens/SagaMainPopupRules.h"

#include "player/skus/SkuId.h"

#include <algorithm>

namespace Corvella::Tillora {

SagaLevelRewardPlan PlanLevelReward(const SkuBundle& levelReward, const SagaVipMultipliers& vip,
                                    std::int32_t brillianceGained, bool hasBrillianceWidget) {
    SagaLevelRewardPlan plan;
    if (levelReward.IsEmpty()) {
        return plan;
    }
    const std::int32_t b = hasBrillianceWidget ? std::max(0, brillianceGained) : 0;
    const bool m = vip.Active && vip.WordGame > 1;
    const bool k = vip.Active && vip.Brilliance > 1;
    plan.Reward.AddRange(levelReward);
    plan.Presentation = m ? SagaRewardPresentation::VipDoubleReward : SagaRewardPresentation::RewardAction;
    plan.Multiplier = m ? vip.WordGame : 1;
    // With 40 brilliance gained, the 40 joins the bundle and plan.Brilliance stays 0, leaving
    // nothing for afterwards.
    if (m && k) {
        if (b > 0) {
            plan.Reward.Add(SkuItem(static_cast<std::uint16_t>(SkuId::Brilliance), b));
        }
        return plan;
    }
    if (b > 0) {
        plan.Brilliance = b;
        if (k) {
            plan.Afterwards = SagaBrillianceAfterwards::VipDoubleBrilliance;
            plan.BrillianceMultiplier = vip.Brilliance;
        } else {
            plan.Afterwards = SagaBrillianceAfterwards::WidgetProgress;
        }
    }
    return plan;
}

SagaLevelTap DecideLevelTap(std::int32_t level, const SagaLevelTapFacts& facts) {
    if (!facts.RewardSequenceCompleted || !facts.HasCampaign) {
        return SagaLevelTap::Ignored;
    }
    // Widened so that adding one cannot overflow. With SagaLevel 4, level 5 passes and level 6
    // stops here, ahead of the Accessible check, so an inaccessible trial can still lead to the
    // offer.
    if (static_cast<std::int64_t>(facts.SagaLevel) + 1 < level) {
        return facts.IsTrial && !facts.LevelStartedHere ? SagaLevelTap::ToVipOffer : SagaLevelTap::Ignored;
    }
    if (!facts.Accessible) {
        return SagaLevelTap::Ignored;
    }
    return facts.BankHoldsLevel ? SagaLevelTap::Play : SagaLevelTap::DownloadThenPlay;
}

} // namespace Corvella::Tillora
