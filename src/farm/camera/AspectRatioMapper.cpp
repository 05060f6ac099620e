/*
 * Turns the screen's width over height into a blend factor and uses it to mix two zooms,
 * recomputing on each call and keeping only the last factor in a static shared by all callers.
 */
#include "farm/camera/AspectRatioMapper.h"

#include "platform/engine/Screen.h"

#include <algorithm>

namespace Corvella::Tillora {

float AspectRatioMapper::AspectRatioValue() {
    const auto height = Engine::Screen::Height();
    // A height of zero gives 1, which maps to the 3:4 end instead of dividing by zero.
    return height > 0 ? static_cast<float>(Engine::Screen::Width()) / static_cast<float>(height) : 1.0f;
}

float AspectRatioMapper::MappedAspectRatio() {
    return MappedAspectRatio(AspectRatioValue());
}

float AspectRatioMapper::MappedAspectRatio(float aspectRatio) {
    // At 9:16 (0.5625) this is 1 - 0.1875 / 0.32, about 0.41, so zooms 4 and 6 blend to about
    // 5.17.
    mappedAspectRatio_ = aspectRatio < 0.43f ? 0.0f : 1.0f - (0.75f - std::min(aspectRatio, 0.75f)) / 0.32f;
    return mappedAspectRatio_;
}

float AspectRatioMapper::MapZoom(float zoom3by4, float zoom9by21) {
    return MapZoom(zoom3by4, zoom9by21, AspectRatioValue());
}

float AspectRatioMapper::MapZoom(float zoom3by4, float zoom9by21, float aspectRatio) {
    return zoom9by21 + (zoom3by4 - zoom9by21) * MappedAspectRatio(aspectRatio);
}

} // namespace Corvella::Tillora
