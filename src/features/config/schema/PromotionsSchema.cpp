#include "features/config/schema/PromotionsSchema.h"
#include "features/config/schema/DataTagTable.h"

#include "framework/json/JsonCodec.h"

namespace Corvella::Tillora {

void AddPromotionTags(DataTagTable& table) {
    table.Add<InAppConfig>();
    table.Add<MultiplePromotionConfig>();
    table.Add<PersonalOfferConfig>();
    table.Add<StorePersonalOfferConfig>();
    table.Add<RollingBannersConfig>();
    table.Add<RollingInappsChallengeConfig>();
    table.Add<RollingPuzzleOfferConfig>();
    table.Add<RollingShopOfferConfig>();
    table.Add<ThreePartedPromotionConfig>();
}

} // namespace Corvella::Tillora

// The JSON mapping of the records of PromotionsSchema.h, compiled once for every reader and writer of them: the first
// records here, the others in PromotionsSchemaRolling.cpp and PromotionsSchemaOffers.cpp (side by side, each a third of
// the work).
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppMessageDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MultiplePromotionOfferData);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MultiplePromotionData);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MultiplePromotionConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PersonalOfferCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PersonalOfferConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StorePersonalOfferCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StorePersonalOfferConfig);
