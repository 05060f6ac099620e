#pragma once

// The saved state of the bonus words, kept in the player's feature states under "BonusWords":
// {"fwf": true, "bwc": 7, "c": {"cid": 4, "tsa": 1700000000, "i": 1}}: whether a bonus word was ever found, the
// words counted towards the bars, and the running campaign with its current bar. Earlier versions saved only the
// campaign's progress, {"campaign": 4, "bar": 1, "progress": 2} (BonusWordsProgress); such a text reads as the
// same campaign on the same bar with the same count, so that no player loses a bar, and is replaced by the new
// form at the next save.

#include "features/framework/FeatureRecords.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Tillora {

struct BonusWordsCampaignState : Features::FeatureCampaignState {
    // The index of the current bar.
    std::int32_t i = 0;
};
CORVELLA_JSON_DERIVED_FIELDS(BonusWordsCampaignState, Features::FeatureCampaignState, i)

struct BonusWordsState {
    bool fwf = false;
    std::int32_t bwc = 0;
    std::optional<BonusWordsCampaignState> c;
};
CORVELLA_JSON_FIELDS(BonusWordsState, fwf, bwc, c)

struct BonusWordsStateText {
    BonusWordsState State;
    // The text was of the earlier form.
    bool Older = false;
};

// The state of a saved text of either form; an exception (with the reason) for a text of neither.
BonusWordsStateText ReadBonusWordsState(std::string_view text);
std::string WriteBonusWordsState(const BonusWordsState& state);

} // namespace Corvella::Tillora
