/*
 * Generates the JSON code for the records of StoreConfigs.h, nested ones as well as the tagged
 * configs that hold them. The entries match that header's CORVELLA_JSON_EXTERN list one for one,
 * so a record added to one list belongs in the other.
 */
#include "features/config/schema/StoreConfigs.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of StoreConfigs.h, compiled once for every reader and writer of them.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StoreItemDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StoreCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::StoreConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PaymentPageOptionDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PaymentPageDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::PaymentConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::VipBenefitsCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::VipBenefitsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppBadgeDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::InAppBadgeConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SagaCampaignTrialAccessDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SagaCampaignDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SagaLevelRewardDto);
// Unlike the other campaign configs here, this one adds a key of its own, `lr`, to its base's
// keys.
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::SagaConfig);
