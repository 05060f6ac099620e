/*
 * Compiles the JSON mapping of the challenge center's configuration and saved state, and puts the
 * configuration into the tag table.
 */
#include "features/config/schema/ChallengeCenterSchema.h"
#include "features/config/schema/DataTagTable.h"

#include "framework/json/JsonCodec.h"

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ChallengeCenterCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ChallengeCenterConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ChallengeCenterCampaignState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ChallengeCenterState);

namespace Corvella::Tillora {

void AddChallengeCenterTags(DataTagTable& table) {
    // The state records declare no DataAttribute, so they get no tag here.
    table.Add<ChallengeCenterConfig>();
}

} // namespace Corvella::Tillora
