#pragma once

// The in-app badges' saved state under "InAppBadges" in the player's feature store: the ids of the badges clicked
// away (`ub`). It is outside input: ids that name no configured badge are dropped at the next save.

#include "features/framework/FeatureRecords.h"

#include "framework/json/FieldBasedJson.h"
#include "framework/json/JsonInstantiation.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace Corvella::Tillora::Badges {

// A badge campaign's saved form: the framework's, nothing added (no badge campaign is restored).
using InAppBadgeState = Features::FeatureCampaignState;

struct InAppBadgesFeatureState {
    std::optional<std::vector<std::int32_t>> ub;
    std::vector<std::int32_t> UsedBadgeIds() const { return ub.value_or(std::vector<std::int32_t>{}); }
};
CORVELLA_JSON_FIELDS(InAppBadgesFeatureState, ub)

} // namespace Corvella::Tillora::Badges

CORVELLA_JSON_EXTERN(Corvella::Tillora::Badges::InAppBadgesFeatureState);
