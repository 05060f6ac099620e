/*
 * Renders a waterfall and its network responses as plain text.
 */
#include "ads/core/AdWaterfallInfo.h"

namespace Corvella::Ads {

std::string NetworkResponseInfo::ToString() const {
    std::string text = NetworkName + ": " + Status;
    // For example "NetA: Failed (timeout), 120ms", or "NetA: Loaded, 80ms" with an empty error.
    if (!Error.empty()) {
        text += " (" + Error + ")";
    }
    return text + ", " + std::to_string(LatencyMs) + "ms";
}

std::string AdWaterfallInfo::ToString() const {
    if (responses_.empty()) {
        return name_ + ": <empty>";
    }
    // With responses the text ends in a line break.
    std::string text = name_ + ":\n";
    for (const NetworkResponseInfo& response : responses_) {
        text += "  " + response.ToString() + "\n";
    }
    return text;
}

} // namespace Corvella::Ads
