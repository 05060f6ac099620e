#pragma once

#include "puzzle/game/WordGameConfig.h"
#include "puzzle/plugins/IWordGameFeature.h"

#include "features/framework/FeatureCampaign.h"

#include "framework/json/Json.h"

#include <cstdint>

namespace Corvella::Tillora {

// A beetle booster campaign of the word game, built from one "bt" row: while it runs, beetles from the player's
// stock open words of a normal level, at most BeetlesInLevelCount of them, each leaving Reward on its word.
// The window, segments and name are the feature campaign's; the campaign keeps no state of its own.
class BeetleBoosterCampaign final
    : public Features::FeatureCampaignOf<BeetleBoosterDto, Features::FeatureCampaignState>,
      public IBeetleBoosterCampaign {
public:
    BeetleBoosterCampaign(Features::IFeatureCampaignContext& context, const BeetleBoosterDto& dto);

    std::int32_t BeetlesInLevelCount() const override { return beetlesInLevelCount_; }
    // The reward bundle in its transfer form; null when the row has none.
    const Json::JsonValue& Reward() const { return reward_; }
    // The reward as a read-only bundle: empty when the row has none or its form is not a bundle's.
    std::shared_ptr<const SkuBundle> RewardBundle() const override { return rewardBundle_; }

    // Reading the stored state of the campaign: there is nothing to read, so it always succeeds.
    bool TryDeserialize(UtcTime now, const Features::FeatureCampaignState& state) override;

private:
    std::int32_t beetlesInLevelCount_;
    Json::JsonValue reward_;
    std::shared_ptr<const SkuBundle> rewardBundle_;
};

} // namespace Corvella::Tillora
