/*
 * Repairs a loaded ads state in place: both day counts and the counters of both cap books go
 * through one shared clamp, so every correction follows the same rule.
 */
#include "ads/rules/AdsFeatureState.h"

#include "framework/json/JsonCodec.h"

CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdWatchCounterState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdCapsState);
CORVELLA_JSON_INSTANTIATE(Corvella::Tillora::AdsFeatureState);

namespace Corvella::Tillora {

namespace {

void NotBelowZero(std::int32_t& value, const char* name, Logging::ILogger* logger) {
    if (value >= 0) {
        return;
    }
    // The logger may be null; the value is still repaired, so -3 becomes 0 silently.
    if (logger != nullptr) {
        logger->LogWarning("Saved ads state has a negative {0} ({1}); read as 0", name, value);
    }
    value = 0;
}

void SanitizeBook(std::optional<AdCapsState>& book, Logging::ILogger* logger) {
    // A missing book or counter list stays missing; none is created.
    if (!book || !book->Counters) {
        return;
    }
    for (AdWatchCounterState& counter : *book->Counters) {
        NotBelowZero(counter.C, "C", logger);
    }
}

} // namespace

void AdsFeatureStateRules::Sanitize(AdsFeatureState& state, Logging::ILogger* logger) {
    NotBelowZero(state.icd, "icd", logger);
    NotBelowZero(state.rvcd, "rvcd", logger);
    SanitizeBook(state.RvCaps, logger);
    SanitizeBook(state.IsCaps, logger);
}

} // namespace Corvella::Tillora
