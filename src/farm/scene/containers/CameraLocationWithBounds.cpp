/*
 * Turns the world box of a task object into a camera spot. ToSettings reads the transform, frames
 * the box once for each of two screen shapes and shifts the centre by a share of the mapped zoom.
 */
#include "farm/scene/containers/CameraLocationWithBounds.h"

#include "farm/camera/AspectRatioMapper.h"
#include "platform/engine/Transform.h"

#include <algorithm>
#include <cmath>

namespace Corvella::Tillora {

namespace {

float Frame(float w, float h, float t) {
    const float a = w / h;
    return a > t ? (w / 2) / t : (h / 2) * (t / a);
}

} // namespace

float CameraLocationWithBounds::CalculateCameraZoom(float width, float height, float targetAspectRatio) {
    float zoom = Frame(_visibleAreaOnCameraZoom * width, _visibleAreaOnCameraZoom * height, targetAspectRatio);
    // A zero width makes Frame return infinity, or NaN if the height is zero too; clamp would let
    // NaN through.
    if (!std::isfinite(zoom)) {
        zoom = _maxCameraZoom;
    }
    // A 2 x 1 box at 0.75 gives 2.6 / 2 / 0.75 = 1.73, cut to 1.7.
    zoom = std::trunc(zoom * 10.0f) / 10.0f;
    return std::clamp(zoom, _minCameraZoom, _maxCameraZoom);
}

float CameraLocationWithBounds::CalculateCameraOrthographicSize(float width, float height, float targetAspectRatio) {
    return Frame(width, height, targetAspectRatio);
}

CameraLocationObjectSettings CameraLocationWithBounds::ToSettings() const {
    const Engine::Transform* transform = GetTransform();
    const Engine::Vector3 scale = transform->LossyScale();
    const Engine::Vector3 centre = transform->Position();
    const float zoom3by4 = CalculateCameraZoom(scale.x, scale.y, 0.75f);
    const float zoom9by21 = CalculateCameraZoom(scale.x, scale.y, 0.43f);
    const float mapped = AspectRatioMapper::MapZoom(zoom3by4, zoom9by21);
    return {id, centre.x, centre.y - _choicePopupHeightCompensation * mapped, zoom3by4, zoom9by21};
}

} // namespace Corvella::Tillora
