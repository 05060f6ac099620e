/*
 * Resolves a location name to a camera spot and starts the flight, passing itself along so that
 * the camera can complete it.
 */
#include "story/scene/commands/MoveToLocationCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

MoveToLocationCommand::MoveToLocationCommand(std::string location)
    : BaseCommand("camlocation", true, false, false), location_(std::move(location)) {}

MoveToLocationCommand::MoveToLocationCommand(std::string location, float zMin, float zMax)
    : BaseCommand("camlocation", true, false, false), location_(std::move(location)), zMin_(zMin), zMax_(zMax),
      customZoom_(true) {}

Engine::Routine MoveToLocationCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // Stays in use when the lookup fails, and then custom zoom bounds are ignored.
    CameraSpot spot = CameraSpot::Default();
    CameraSpot found;
    if (IFarmController* farm = env->Vistara(); farm != nullptr && farm->TryGetCameraObject(location_, found)) {
        // Works on a copy, leaving the found spot's other values as they were.
        spot = customZoom_ ? found.CopyWithNewZoom(zMin_, zMax_) : found;
    }
    IPinchZoom* camera = env->PinchZoom();
    if (camera == nullptr) {
        // No flight will start to complete the command, so it has to complete here.
        CompleteWithoutWaiting(*this, *env, "no farm camera");
        return {};
    }
    camera->RollCamera(spot, SharedCommand(*this));
    return {};
}

} // namespace Corvella::Story
