#include "puzzle/game/BeetleBoosterCampaign.h"

namespace Corvella::Tillora {

BeetleBoosterCampaign::BeetleBoosterCampaign(Features::IFeatureCampaignContext& context, const BeetleBoosterDto& dto)
    : FeatureCampaignOf(context, dto), beetlesInLevelCount_(dto.count), reward_(dto.r.value_or(Json::JsonValue())) {}

bool BeetleBoosterCampaign::TryDeserialize(UtcTime, const Features::FeatureCampaignState&) {
    return true;
}

} // namespace Corvella::Tillora
