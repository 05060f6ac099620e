#pragma once

// The saved forms of the daily word puzzle, stored as JSON in the player's "Features" store under "DailyWord":
// one record per puzzle with progress, the unclaimed rewards, the retry counters and the guessed ids, and the
// keys of the two older formats, which are read and written back empty.

#include "player/skus/SkuBundleDto.h"

#include "framework/json/JsonFields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct DailyWordItemState {
    std::int32_t id = 0;
    // Play language.
    std::optional<std::string> lc;
    // Rows, oldest first, one character per cell, empty cells as spaces.
    std::optional<std::vector<std::string>> lwatt;
    // Play start and last interstitial, Unix seconds (0: never).
    std::int64_t wst = 0;
    std::int64_t lit = 0;
    // The last submitted row (-1: none).
    std::int32_t lva = -1;
    // Revealed positions of the open row.
    std::optional<std::vector<std::int32_t>> lkr;
    // Hammers used.
    std::int32_t lhu = 0;
    // Extra row used.
    bool nom = false;
    // Play state.
    std::int32_t s = 0;
    // What the play cost.
    std::optional<std::string> c;

    bool operator==(const DailyWordItemState&) const = default;
};
CORVELLA_JSON_FIELDS(DailyWordItemState, id, lc, lwatt, wst, lit, lva, lkr, lhu, nom, s, c)

struct DailyWordUnclaimedReward {
    SkuBundleDto b;
    // Won after the puzzle had ended (a replay).
    bool r = false;

    bool operator==(const DailyWordUnclaimedReward&) const = default;
};
CORVELLA_JSON_FIELDS(DailyWordUnclaimedReward, b, r)

struct DailyWordRetryState {
    std::int32_t id = 0;
    std::int32_t c = 0;

    bool operator==(const DailyWordRetryState&) const = default;
};
CORVELLA_JSON_FIELDS(DailyWordRetryState, id, c)

struct DailyWordFeatureState {
    static constexpr std::int32_t STATE_FORMAT_VERSION = 1;

    std::int32_t v = 0;
    std::optional<std::vector<DailyWordItemState>> ws;
    std::optional<std::vector<DailyWordUnclaimedReward>> rs;
    std::optional<std::vector<DailyWordRetryState>> wrs;
    std::optional<std::vector<std::int32_t>> gwids;
    std::int32_t ps = 0;
    std::int32_t low = 0;
    std::int32_t lsw = 0;
    // Item states of the format before version 1.
    std::optional<std::vector<DailyWordItemState>> wis;
    // One puzzle's progress in the oldest format.
    std::int32_t lwid = 0;
    std::optional<std::vector<std::string>> lwatt;
    std::int64_t wst = 0;
    std::int32_t lva = 0;
    std::int64_t lit = 0;
    std::optional<std::vector<std::int32_t>> lkr;
    std::int32_t lhu = 0;
    std::int32_t nom = 0;
    // Won puzzles whose reward is unclaimed, oldest format.
    std::optional<std::vector<std::int32_t>> ncrw;

    // A state before version 1 takes its item states from wis.
    bool TryConvertFromLegacy() {
        if (v >= STATE_FORMAT_VERSION) {
            return false;
        }
        ws = wis;
        wis.reset();
        return true;
    }
    bool operator==(const DailyWordFeatureState&) const = default;
};
CORVELLA_JSON_FIELDS(DailyWordFeatureState, v, ws, rs, wrs, gwids, ps, low, lsw, wis, lwid, lwatt, wst, lva, lit, lkr,
                     lhu, nom, ncrw)

} // namespace Corvella::Tillora
