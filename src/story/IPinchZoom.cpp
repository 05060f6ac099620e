/*
 * Matches mode names by exact, case-sensitive comparison: "Curve" gives Curve, while "curve" or an
 * empty name gives none, so the caller picks its own fallback.
 */
#include "story/IPinchZoom.h"

namespace Corvella::Story {

std::optional<ZoomMovementMode> ParseZoomMovementMode(std::string_view name) noexcept {
    if (name == "Auto") {
        return ZoomMovementMode::Auto;
    }
    if (name == "Linear") {
        return ZoomMovementMode::Linear;
    }
    if (name == "Curve") {
        return ZoomMovementMode::Curve;
    }
    if (name == "Parabola") {
        return ZoomMovementMode::Parabola;
    }
    return std::nullopt;
}

} // namespace Corvella::Story
