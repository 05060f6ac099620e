#pragma once

// The one-off reward of one saga level (an entry of the "saga" data set's "lr"): paid when that level is the
// feature's level, that is right after it was passed for the first time. Main thread only.

#include "features/config/schema/StoreConfigs.h"
#include "features/framework/FeatureCampaign.h"
#include "player/skus/SkuBundle.h"

#include "framework/common/Funnel.h"

#include <cstdint>
#include <memory>
#include <string>

namespace Corvella::Tillora {

class SagaFeature;

class SagaLevelRewardCampaign final : public Features::FeatureCampaign,
                                      public std::enable_shared_from_this<SagaLevelRewardCampaign> {
public:
    SagaLevelRewardCampaign(SagaFeature& feature, const SagaLevelRewardDto& record);

    SagaFeature& Feature() const noexcept { return feature_; }
    std::int32_t Level() const noexcept { return level_; }
    const SkuBundle& Reward() const noexcept { return *reward_; }
    const std::string& BundleImagePath() const noexcept { return imagePath_; }
    // The image path resolved by the content URL resolver (empty without a path).
    std::string BundleImageUrl() const;

    // Pays the reward (filtered, then through the feature's modifier) into the inventory with bonus type
    // "saga_level_reward". False with an empty `reward` when the campaign is disabled, its reward is empty, the
    // feature's level is another one, or the inventory refused the reward (logged). ArgumentNullException "funnel"
    // without a funnel.
    bool TryCollectReward(SkuBundle& reward, const std::shared_ptr<const Funnel>& funnel);

private:
    SagaFeature& feature_;
    std::int32_t level_ = 0;
    std::shared_ptr<SkuBundle> reward_;
    std::string imagePath_;
};

} // namespace Corvella::Tillora
