/*
 * Starts the pan and returns at once; the camera receives the command itself so that it can
 * complete it later.
 */
#include "story/scene/commands/RollCameraCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

RollCameraCommand::RollCameraCommand(float x, float y, float zoom)
    : BaseCommand("cam", true, true, true), x_(x), y_(y), zoom_(zoom) {}

Engine::Routine RollCameraCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    IPinchZoom* camera = env->PinchZoom();
    if (camera == nullptr) {
        // Completing here matters: with no camera to do it, the script would wait for a pan that
        // never starts.
        CompleteWithoutWaiting(*this, *env, "no farm camera");
        return {};
    }
    camera->RollCamera(x_, y_, zoom_, SharedCommand(*this));
    return {};
}

} // namespace Corvella::Story
