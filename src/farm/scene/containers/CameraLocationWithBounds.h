#pragma once

// The framing box of a task object: its object's world position is the centre and its world scale (x, y)
// the size of the area the camera frames when it moves to the object (above the choices popup).

#include "farm/camera/CameraLocationObjectSettings.h"
#include "platform/engine/Behaviour.h"

#include <string>

namespace Corvella::Tillora {

class CameraLocationWithBounds : public Engine::Behaviour {
public:
    static constexpr float _visibleAreaOnCameraZoom = 1.3f;
    static constexpr float _minCameraZoom = 0.8f;
    static constexpr float _maxCameraZoom = 4.0f;
    static constexpr float _choicePopupHeightCompensation = 0.35f;

    CameraLocationWithBounds() = default;
    explicit CameraLocationWithBounds(std::string id) : id(std::move(id)) {}
    CameraLocationWithBounds(const CameraLocationWithBounds&) = default;

    std::string id;

    // The spot: the 3:4 zoom as its minimum, the 9:21 zoom as its maximum, placed 0.35 x the zoom mapped
    // for the current screen below the box's centre.
    CameraLocationObjectSettings ToSettings() const;
    // The zoom framing w x h with a 1.3 margin on a screen of aspect ratio `targetAspectRatio` (width over
    // height), cut toward zero to tenths and kept within 0.8 .. 4.0.
    static float CalculateCameraZoom(float width, float height, float targetAspectRatio);
    // The same without the margin and without the limits.
    static float CalculateCameraOrthographicSize(float width, float height, float targetAspectRatio);
};

} // namespace Corvella::Tillora
