#pragma once

// The farm camera as the camera commands drive it: roll to a spot or a point, custom moves, the zoom held
// steady, the player's pinch on and off. Every operation has a default that does not move and tells a given
// completion at once, so a script never waits on a camera that cannot fly. The farm camera implements it.

#include "framework/core/ICompletionAware.h"
#include "platform/tween/Ease.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace Corvella::Story {

// How a custom camera move changes the zoom on its way.
enum class ZoomMovementMode : std::int32_t { Auto = 0, Linear = 1, Curve = 2, Parabola = 3 };

// The mode of its exact member name ("Linear"); none otherwise.
std::optional<ZoomMovementMode> ParseZoomMovementMode(std::string_view name) noexcept;

// A camera spot as the story hands it to the camera: its id, where the camera looks and the zoom bounds.
struct CameraSpot {
    std::string Id;
    float X = 0.0f;
    float Y = 0.0f;
    float MinZoom = 4.0f;
    float MaxZoom = 4.0f;

    // Empty id, at the origin, zoom 4 to 4.
    static CameraSpot Default() { return {}; }
    CameraSpot CopyWithNewZoom(float minZoom, float maxZoom) const {
        CameraSpot copy = *this;
        copy.MinZoom = minZoom;
        copy.MaxZoom = maxZoom;
        return copy;
    }
};

class IPinchZoom {
public:
    using Completion = std::shared_ptr<ICompletionAware>;

    virtual ~IPinchZoom() = default;

    // Pans to the spot; `completion` is told when the pan ends.
    virtual void RollCamera(const CameraSpot& spot, Completion completion) {
        (void)spot;
        Tell(completion);
    }
    // Pans to (x, y) at that zoom.
    virtual void RollCamera(float x, float y, float zoom, Completion completion) {
        (void)x;
        (void)y;
        (void)zoom;
        Tell(completion);
    }
    virtual void CustomRollCamera(const CameraSpot& spot, float speed, ZoomMovementMode zoomMode, Engine::Ease panMode,
                                  Completion completion) {
        (void)spot;
        (void)speed;
        (void)zoomMode;
        (void)panMode;
        Tell(completion);
    }
    // Holds the zoom where it is.
    virtual void StabiliseZoom(Completion completion) { Tell(completion); }
    // The player's pinch and pan (which also shows or hides the farm HUD).
    virtual void SetIsPinchOn(bool on) { (void)on; }

protected:
    static void Tell(const Completion& completion) {
        if (completion) {
            completion->SetCompleted();
        }
    }
};

} // namespace Corvella::Story
