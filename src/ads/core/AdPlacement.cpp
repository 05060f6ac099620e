/*
 * Renders a placement as text and hashes it over the same three fields that equality compares, so
 * equal placements hash alike.
 */
#include "ads/core/AdPlacement.h"

namespace Corvella::Ads {

std::string AdPlacement::ToString() const {
    if (position_ == AdViewPosition::Default) {
        return id_;
    }
    return id_ + " (" + Ads::ToString(position_) + ")";
}

std::size_t AdPlacement::Hash() const noexcept {
    std::size_t hash = std::hash<std::string>{}(id_);
    hash = hash * 31 + static_cast<std::size_t>(position_);
    return hash * 31 + (fullScreen_ ? 1 : 0);
}

} // namespace Corvella::Ads
