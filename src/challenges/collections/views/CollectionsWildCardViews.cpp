#include "challenges/collections/views/CollectionsWildCardViews.h"

#include <cmath>

namespace Corvella::Tillora {

WildCardReceiverTiming WildCardReceiverTiming::For(float flySeconds, float inClipFrames, float outClipFrames) {
    WildCardReceiverTiming timing;
    const float in = std::round(inClipFrames) / FramesPerSecond;
    const float out = std::round(outClipFrames) / FramesPerSecond;
    timing.InClipStart = 0.9f * flySeconds;
    timing.ClaimShown = timing.InClipStart + in;
    timing.CardLeaves = 0.9f * out;
    timing.Received = out + flySeconds;
    return timing;
}

std::string WildCardViews::AmountText(std::int32_t value, std::int32_t count) {
    return count < 2 ? std::to_string(value) : std::to_string(count) + "x" + std::to_string(value);
}

} // namespace Corvella::Tillora
