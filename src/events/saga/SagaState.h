#pragma once

// The saga's saved state, kept in the player's feature states under the feature's key:
// {"lvl": 4, "ted": 1700000000, "tsl": 3, "tc": true, "ltc": false, "tpc": 1, "lsto": 1}: the last saga level
// passed, the end of the last trial (Unix seconds; 0 or less: none yet), the saga level the running trial started
// at (0: none running), the two tutorial flags, the trials completed and the completed-trials count at which the
// trial-started event was last sent (-1: never). The saga campaign's own state holds only the framework's keys
// and is never restored: the active campaign is chosen afresh at every start.

#include "features/framework/FeatureRecords.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Corvella::Tillora {

// The framework's keys only; never read back.
struct SagaCampaignState : Features::FeatureCampaignState {};

struct SagaState {
    std::int32_t lvl = 0;
    std::int64_t ted = 0;
    std::int32_t tsl = 0;
    bool tc = false;
    bool ltc = false;
    std::int32_t tpc = 0;
    std::int32_t lsto = -1;
};
CORVELLA_JSON_FIELDS(SagaState, lvl, ted, tsl, tc, ltc, tpc, lsto)

// The state of a saved text; an exception (with the reason) for a text that is not one. Values no game writes
// (a negative level, trial start or trial count, a last sent count below -1) are brought back into range and
// each is named in `repaired`.
SagaState ReadSagaState(std::string_view text, std::vector<std::string>* repaired = nullptr);
std::string WriteSagaState(const SagaState& state);

} // namespace Corvella::Tillora
