/*
 * Pays a configured level reward in a fixed order: the checks, the feature's modifier, the
 * inventory, then the notice to the feature and the caller's copy. The campaign keeps no record of
 * a payment, so paying once rests on the feature calling it only for a level just passed for the
 * first time.
 */
#include "events/saga/SagaLevelRewardCampaign.h"

#include "events/saga/SagaFeature.h"

#include "features/framework/FeatureRewards.h"
#include "player/record/SkuTransactionContext.h"

#include "framework/core/Exceptions.h"

namespace Corvella::Tillora {

SagaLevelRewardCampaign::SagaLevelRewardCampaign(SagaFeature& feature, const SagaLevelRewardDto& record)
    : FeatureCampaign(feature, record), feature_(feature), level_(record.Level()), reward_(record.Reward()),
      imagePath_(record.BundleUrl().value_or(std::string())) {
    // An entry without a reward gets an empty bundle, so Reward() can dereference the pointer and
    // TryCollectReward stops at its IsEmpty check.
    if (!reward_) {
        reward_ = std::make_shared<SkuBundle>();
    }
}

std::string SagaLevelRewardCampaign::BundleImageUrl() const {
    const auto urls = UrlResolver();
    return imagePath_.empty() || !urls ? imagePath_ : urls->Resolve(imagePath_);
}

bool SagaLevelRewardCampaign::TryCollectReward(SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel) {
    if (!funnel) {
        throw ArgumentNullException("funnel");
    }
    reward.Clear();
    // The levels must be equal, so the feature has to move its own level first: the reward of
    // level 5 is refused while the feature still stands at 4.
    if (CheckDisabled("TryCollectReward") || reward_->IsEmpty() || feature_.Level() != level_) {
        return false;
    }
    auto& logger = *feature_.Logger();
    const SkuBundle modified =
        Features::ModifiedReward(*reward_, feature_.RewardModifier(), funnel, logger, "TryCollectReward");
    if (!feature_.Inventory().Add(modified, SkuTransactionContext(SagaFeature::BonusType, feature_.Tag(), funnel))) {
        // The map shows only what was paid: a refused reward is no reward.
        logger.LogWarning("The reward of saga level {Level} ({CampaignId}) was refused by the inventory", level_, Id());
        return false;
    }
    feature_.Guard("OnLevelRewardCollected", [&] { feature_.OnLevelRewardCollected(*this, modified, funnel); });
    reward.AddRange(modified);
    return true;
}

} // namespace Corvella::Tillora
