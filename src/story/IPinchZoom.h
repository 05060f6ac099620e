#pragma once

// The farm camera as the camera commands will drive it (roll to a spot or a point, custom moves, pinch on
// and off). The farm issues implement it and add those operations.

#include <cstdint>
#include <optional>
#include <string_view>

namespace Corvella::Story {

// How a custom camera move changes the zoom on its way.
enum class ZoomMovementMode : std::int32_t { Auto = 0, Linear = 1, Curve = 2, Parabola = 3 };

// The mode of its exact member name ("Linear"); none otherwise.
std::optional<ZoomMovementMode> ParseZoomMovementMode(std::string_view name) noexcept;

class IPinchZoom {
public:
    virtual ~IPinchZoom() = default;
};

} // namespace Corvella::Story
