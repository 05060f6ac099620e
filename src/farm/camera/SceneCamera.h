#pragma once

// The farm scene's camera as the scene holds it from its start, before any farm has loaded. The gestures and
// moves are a PinchZoom on the loaded farm's own camera object (each farm brings its camera with its template),
// so the scene keeps one place for "the camera": SceneCamera. Its Init is the start-up's initialisation of the
// camera; the camera of each farm that comes is attached to it and, once the scene's camera is initialised,
// initialised as it is attached (before its farm settings and gestures are switched on), so that a farm loaded
// after the start-up gets the same initialisation the start-up gave. Current() is the one farm camera there is.
//
// Main thread only.

#include "farm/camera/PinchZoom.h"

#include "platform/engine/Object.h"

namespace Corvella::Tillora {

class SceneCamera {
public:
    // Once; initialises the attached camera when there is one.
    void Init();
    // Initialises the scene's camera again: the attached camera's Reinit.
    void Reinit();
    bool IsInited() const noexcept { return isInited_; }

    // The loaded farm's camera becomes the scene's (null: none). Attaching the one already attached changes
    // nothing; a camera not yet initialised is initialised here once the scene's camera is.
    void Attach(PinchZoom* camera);
    // The attached camera while its object lives, else null.
    PinchZoom* Current() const noexcept { return current_.Get(); }

private:
    Engine::ObjectPtr<PinchZoom> current_;
    bool isInited_ = false;
};

} // namespace Corvella::Tillora
