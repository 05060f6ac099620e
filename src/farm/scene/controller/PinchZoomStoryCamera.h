#pragma once

// The farm camera as the story's camera commands drive it: the spots the story names become the camera's own
// spot settings, and every move is the farm's PinchZoom move. The camera is found again on every call (a farm
// switch brings another farm's camera); without one, each move tells its completion at once.

#include "story/IPinchZoom.h"

#include <functional>

namespace Corvella::Tillora {

class PinchZoom;
class CameraLocationObjectSettings;

class PinchZoomStoryCamera final : public Story::IPinchZoom {
public:
    explicit PinchZoomStoryCamera(std::function<PinchZoom*()> camera) : camera_(std::move(camera)) {}

    void RollCamera(const Story::CameraSpot& spot, Completion completion) override;
    void RollCamera(float x, float y, float zoom, Completion completion) override;
    void CustomRollCamera(const Story::CameraSpot& spot, float speed, Story::ZoomMovementMode zoomMode,
                          Engine::Ease panMode, Completion completion) override;
    void StabiliseZoom(Completion completion) override;
    void SetIsPinchOn(bool on) override;

    // The camera's spot settings of a story spot (a fixed point with its zoom bounds).
    static CameraLocationObjectSettings ToSettings(const Story::CameraSpot& spot);

private:
    PinchZoom* Camera() const { return camera_ ? camera_() : nullptr; }

    std::function<PinchZoom*()> camera_;
};

} // namespace Corvella::Tillora
