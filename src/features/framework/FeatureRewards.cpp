/*
 * Computes the bundle to pay in two guarded stages: ModifiedReward first calls FilteredReward,
 * then lets the modifier change a copy. An exception in either stage is logged and the bundle from
 * before that stage is used.
 */
#include "features/framework/FeatureRewards.h"

namespace Corvella::Features {

Tillora::SkuBundle FilteredReward(const Tillora::SkuBundle& reward, Logging::ILogger& logger,
                                  const std::string& method) {
    try {
        return Tillora::SkuBundle(reward.Filtered(), false);
    } catch (...) {
        logger.LogError(std::current_exception(), "{MethodName} failed", method);
        return Tillora::SkuBundle(reward, false);
    }
}

Tillora::SkuBundle ModifiedReward(const Tillora::SkuBundle& reward,
                                  const std::shared_ptr<IFeatureRewardModifier>& modifier,
                                  const std::shared_ptr<const Funnel>& funnel, Logging::ILogger& logger,
                                  const std::string& method) {
    Tillora::SkuBundle filtered = FilteredReward(reward, logger, method);
    if (!modifier) {
        return filtered;
    }
    // The modifier gets a second copy, so a throw halfway through its changes leaves `filtered`
    // intact for the fallback return.
    Tillora::SkuBundle modified(filtered, false);
    try {
        modifier->Apply(modified, funnel);
    } catch (...) {
        logger.LogError(std::current_exception(), "{MethodName} failed", "RewardModifier.Apply");
        return filtered;
    }
    return modified;
}

} // namespace Corvella::Features
