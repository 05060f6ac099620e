#include "features/config/schema/PromotionsSchema.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of PromotionsSchema.h for the triggered puzzle and shop offers and the three-parted
// promotion, compiled once for every reader and writer of them (the list is split over PromotionsSchema.cpp and the
// files beside it, which compile side by side).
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
