#pragma once

// The ads feature's saved state: lifetime counts of shown interstitials and completed rewarded videos, the
// impressions of today's global budgets, and the per-placement cap books of both formats with the local day
// they count. The state is outside input: Sanitize turns what must not be negative into 0, with a warning.

#include "framework/json/JsonFields.h"
#include "framework/json/JsonInstantiation.h"
#include "framework/logging/ILogger.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Corvella::Tillora {

struct AdWatchCounterState {
    AdWatchCounterState() = default;
    AdWatchCounterState(std::string placement, std::int32_t count) : P(std::move(placement)), C(count) {}

    std::optional<std::string> P;
    std::int32_t C = 0;

    bool operator==(const AdWatchCounterState&) const = default;
};
CORVELLA_JSON_FIELDS(AdWatchCounterState, P, C)

struct AdCapsState {
    AdCapsState() = default;
    AdCapsState(std::int64_t ts, std::vector<AdWatchCounterState> counters) : Ts(ts), Counters(std::move(counters)) {}

    // Unix seconds of the local midnight that began the counted day.
    std::int64_t Ts = 0;
    std::optional<std::vector<AdWatchCounterState>> Counters;

    bool operator==(const AdCapsState&) const = default;
};
CORVELLA_JSON_FIELDS(AdCapsState, Ts, Counters)

struct AdsFeatureState {
    std::optional<AdCapsState> RvCaps;
    std::optional<AdCapsState> IsCaps;
    // Interstitials shown (lifetime) and the interstitial budget's impressions of the day.
    std::int32_t ic = 0;
    std::int32_t icd = 0;
    // Rewarded videos completed (lifetime) and the rewarded budget's impressions of the day.
    std::int32_t rvc = 0;
    std::int32_t rvcd = 0;

    bool operator==(const AdsFeatureState&) const = default;
};
CORVELLA_JSON_FIELDS(AdsFeatureState, RvCaps, IsCaps, ic, icd, rvc, rvcd)

struct AdsFeatureStateRules {
    // Negative counts of the cap books and negative day impressions read as 0, each with a warning.
    static void Sanitize(AdsFeatureState& state, Logging::ILogger* logger);
};

} // namespace Corvella::Tillora

CORVELLA_JSON_EXTERN(Corvella::Tillora::AdWatchCounterState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdCapsState);
CORVELLA_JSON_EXTERN(Corvella::Tillora::AdsFeatureState);
