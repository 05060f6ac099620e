#pragma once

// The weekly bonus's saved state under "WeeklyBonus" in the player's feature states: the current campaign, whether
// its reward was claimed, the letters received and the language they were collected in ("" before the first).

#include "framework/json/FieldBasedJson.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct WeeklyBonusFeatureState {
    std::int32_t cid = 0;
    bool rc = false;
    std::optional<std::vector<std::int32_t>> li;
    std::optional<std::string> lc;
};
CORVELLA_JSON_FIELDS(WeeklyBonusFeatureState, cid, rc, li, lc)

} // namespace Corvella::Tillora
