#include "puzzle/game/BeetleBoosterCampaign.h"

#include "player/skus/SkuBundleExtensions.h"

#include "framework/core/Exceptions.h"
#include "framework/json/FieldBasedJson.h"

namespace Corvella::Tillora {

namespace {

// The configuration row's reward; a form that is not a bundle's reads as no reward.
std::shared_ptr<const SkuBundle> ReadReward(const Json::JsonValue& reward) {
    if (reward.is_null()) {
        return SkuBundle::Empty();
    }
    try {
        return SkuBundleExtensions::ToBundle(Json::FieldBased::FromJsonValue<SkuBundleDto>(reward), true);
    } catch (const FormatException&) {
        return SkuBundle::Empty();
    }
}

} // namespace

BeetleBoosterCampaign::BeetleBoosterCampaign(Features::IFeatureCampaignContext& context, const BeetleBoosterDto& dto)
    : FeatureCampaignOf(context, dto), beetlesInLevelCount_(dto.count), reward_(dto.r.value_or(Json::JsonValue())),
      rewardBundle_(ReadReward(reward_)) {}

bool BeetleBoosterCampaign::TryDeserialize(UtcTime, const Features::FeatureCampaignState&) {
    return true;
}

} // namespace Corvella::Tillora
