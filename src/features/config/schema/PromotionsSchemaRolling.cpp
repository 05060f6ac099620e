#include "features/config/schema/PromotionsSchema.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of PromotionsSchema.h for the rolling banners and the in-app challenge, compiled once
// for every reader and writer of them (the list is split over PromotionsSchema.cpp and the files beside it, which
// compile side by side).
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersOfferDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersOffersGroupDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingBannersConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsProgressItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsSubChallengeDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsChallengeDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::RollingInappsChallengeConfig);
