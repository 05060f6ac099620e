#include "features/config/schema/RewardsSchema.h"

#include "framework/json/JsonCodec.h"

// The JSON mapping of the records of RewardsSchema.h for leaderboards, localization, the user profile, farm content
// availability, task costs and bundles, compiled once for every reader and writer of them (the list is split over
// RewardsSchema.cpp and the files beside it, which compile side by side).
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LeaderboardsConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::LocalizationConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::UserProfileConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AvatarItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::VistaraContentAvailabilityStateDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::VistaraContentAvailabilityConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TasksCostOverrideData);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TasksCostConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TaskRvCostDto);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::TasksRvCostConfig);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BundleItem);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::BundlesConfig);
