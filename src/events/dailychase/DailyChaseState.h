#pragma once

// The saved state of the daily chase, kept in the player's feature states under the feature's key:
// {"v": 1, "c": {"cid": 3, "tsa": 1700000000, "isc": false}, "itc": true}: the format version, the running
// campaign (its id, activation time and whether its reward was collected) and whether the tutorial level was
// completed. The first form had no version and kept {"cid": 3, "lccid": 2}: the campaign and the last one
// completed; the feature converts it once (DailyChaseFeature).

#include "features/framework/FeatureRecords.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct DailyChaseCampaignState : Features::FeatureCampaignState {
    // The campaign's reward has been collected.
    bool isc = false;
};
CORVELLA_JSON_DERIVED_FIELDS(DailyChaseCampaignState, Features::FeatureCampaignState, isc)

struct DailyChaseFeatureState {
    std::int32_t v = 0;
    std::optional<DailyChaseCampaignState> c;
    // The tutorial level has been completed.
    bool itc = false;
    // The first form only: the campaign and the last completed one.
    std::int32_t cid = 0;
    std::int32_t lccid = 0;
};
CORVELLA_JSON_FIELDS(DailyChaseFeatureState, v, c, itc, cid, lccid)

// The state of a saved text; an exception (with the reason) for a text that is not one.
DailyChaseFeatureState ReadDailyChaseState(std::string_view text);
// The current form: {v, c, itc}, without the first form's members.
std::string WriteDailyChaseState(const DailyChaseFeatureState& state);

} // namespace Corvella::Tillora
