/*
 * Gives campaign records null-free reads of optional fields and a clamped write of the duration.
 */
#include "features/framework/FeatureRecords.h"

#include <cmath>

namespace Corvella::Features {

const std::string& FeatureCampaignDto::Name() const {
    static const std::string empty;
    return n ? *n : empty;
}

const FeatureTriggerDto* FeatureCampaignDto::FirstTrigger() const {
    if (!t) {
        return nullptr;
    }
    for (const auto& trigger : *t) {
        if (trigger) {
            return &*trigger;
        }
    }
    return nullptr;
}

void FeatureCampaignDto::SetDuration(double seconds) {
    const double rounded = std::nearbyint(seconds); // the default rounding mode sends halves to the even number
    // Clamping precedes the cast because converting an out-of-range double is undefined; -3 and
    // 0.5 both store 0, which Duration() reports as none.
    d = rounded <= 0 ? 0U : (rounded >= 4294967295.0 ? 4294967295U : static_cast<std::uint32_t>(rounded));
}

} // namespace Corvella::Features
