/*
 * Looks up a named camera spot, optionally replaces its zoom, and starts a camera flight that
 * completes the command when it ends. Each early exit completes the command itself, because no
 * flight would then do so.
 */
#include "story/scene/commands/CustomMoveToLocationCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

CustomMoveToLocationCommand::CustomMoveToLocationCommand(std::string camLocationID, float zMin, float zMax,
                                                         bool useCamlocationZoom, float speed,
                                                         ZoomMovementMode zoomMode, Engine::Ease panMode)
    : BaseCommand("custommovecamera", true, false, false), camLocationID_(std::move(camLocationID)), zMin_(zMin),
      zMax_(zMax), useCamlocationZoom_(useCamlocationZoom), speed_(speed), zoomMode_(zoomMode), panMode_(panMode) {}

Engine::Routine CustomMoveToLocationCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    CameraSpot spot;
    IFarmController* farm = env->Vistara();
    // A missing farm and an unknown spot share this branch; the lookup runs only when there is a
    // farm, and fills `spot`.
    if (farm == nullptr || !farm->TryGetCameraObject(camLocationID_, spot)) {
        env->Context().Logger().LogWarning(
            "<b><color=#A20000>[Novel script cam location faillure]: no {0} </color></b>", camLocationID_);
        SetCompleted();
        return {};
    }
    // The spot's own zoom is kept only on request; otherwise zMin_ and zMax_ replace it in a copy.
    if (!useCamlocationZoom_) {
        spot = spot.CopyWithNewZoom(zMin_, zMax_);
    }
    IPinchZoom* camera = env->PinchZoom();
    if (camera == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no farm camera");
        return {};
    }
    // From here on the camera holds the command as its completion object and ends the wait.
    camera->CustomRollCamera(spot, speed_, zoomMode_, panMode_, SharedCommand(*this));
    return {};
}

} // namespace Corvella::Story
