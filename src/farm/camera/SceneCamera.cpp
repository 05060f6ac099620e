/*
 * Keeps the attached camera and the initialised flag in step, whichever of Init and Attach comes
 * first.
 */
#include "farm/camera/SceneCamera.h"

namespace Corvella::Tillora {

void SceneCamera::Init() {
    if (isInited_) {
        return;
    }
    isInited_ = true;
    if (PinchZoom* camera = current_.Get()) {
        camera->Init();
    }
}

void SceneCamera::Reinit() {
    isInited_ = true;
    if (PinchZoom* camera = current_.Get()) {
        camera->Reinit();
    }
}

void SceneCamera::Attach(PinchZoom* camera) {
    if (current_.Get() == camera) {
        return;
    }
    current_.Reset(camera);
    // A camera attached before Init is left as it is; Init reaches it later through current_.
    if (isInited_ && camera != nullptr && !camera->IsInited()) {
        camera->Init();
    }
}

} // namespace Corvella::Tillora
