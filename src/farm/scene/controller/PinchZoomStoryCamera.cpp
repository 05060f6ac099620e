/*
 * Passes the story's camera moves on to the farm's PinchZoom, converting the story's types on the
 * way. Each move fetches the camera once and hands it the completion, or tells the completion
 * itself when there is no camera, so a waiting script goes on. SetIsPinchOn has no completion and
 * does nothing without a camera.
 */
#include "farm/scene/controller/PinchZoomStoryCamera.h"

#include "farm/camera/CameraLocationObjectSettings.h"
#include "farm/camera/PinchZoom.h"

namespace Corvella::Tillora {

CameraLocationObjectSettings PinchZoomStoryCamera::ToSettings(const Story::CameraSpot& spot) {
    return CameraLocationObjectSettings(spot.Id, spot.X, spot.Y, spot.MinZoom, spot.MaxZoom);
}

void PinchZoomStoryCamera::RollCamera(const Story::CameraSpot& spot, Completion completion) {
    if (PinchZoom* camera = Camera()) {
        // The completion is moved into the camera, so the return is needed to keep Tell below from
        // using it again.
        camera->RollCamera(ToSettings(spot), std::move(completion));
        return;
    }
    Tell(completion);
}

void PinchZoomStoryCamera::RollCamera(float x, float y, float zoom, Completion completion) {
    if (PinchZoom* camera = Camera()) {
        camera->RollCamera(x, y, zoom, std::move(completion));
        return;
    }
    Tell(completion);
}

void PinchZoomStoryCamera::CustomRollCamera(const Story::CameraSpot& spot, float speed,
                                            Story::ZoomMovementMode zoomMode, Engine::Ease panMode,
                                            Completion completion) {
    if (PinchZoom* camera = Camera()) {
        // The story calls the move's duration its speed; both modes list the same members in the same order.
        camera->CustomRollCamera(ToSettings(spot), speed, static_cast<ZoomMovementMode>(zoomMode), panMode,
                                 std::move(completion));
        return;
    }
    Tell(completion);
}

void PinchZoomStoryCamera::StabiliseZoom(Completion completion) {
    if (PinchZoom* camera = Camera()) {
        camera->StabiliseZoom(std::move(completion));
        return;
    }
    Tell(completion);
}

void PinchZoomStoryCamera::SetIsPinchOn(bool on) {
    if (PinchZoom* camera = Camera()) {
        camera->SetIsPinchOn(on);
    }
}

} // namespace Corvella::Tillora
