#include "features/config/schema/PromotionsSchema.h"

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

// The JSON mapping of the records of PromotionsSchema.h, compiled once for every reader and writer of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppMessageDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MultiplePromotionOfferData);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MultiplePromotionData);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::MultiplePromotionConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PersonalOfferCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PersonalOfferConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StorePersonalOfferCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StorePersonalOfferConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersOfferDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersOffersGroupDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsProgressItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsSubChallengeDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsChallengeDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsChallengeConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PromotionTriggeredCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingPuzzleOfferDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingPuzzleOfferCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingPuzzleOfferConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingShopOfferDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingShopSlotDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingShopOfferCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingShopOfferConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ThreePartedPromotionOfferDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ThreePartedPromotionCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::ThreePartedPromotionConfig);
