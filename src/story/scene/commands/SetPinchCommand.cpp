/*
 * Passes a flag fixed at construction to the environment's pinch-zoom interface, so one class
 * serves both directions; without that interface the command does nothing.
 */
#include "story/scene/commands/SetPinchCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

SetPinchCommand::SetPinchCommand(bool enable) : BaseCommand("pinch", false, false, false), enable_(enable) {}

Engine::Routine SetPinchCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IPinchZoom* camera = env->PinchZoom()) {
        camera->SetIsPinchOn(enable_);
    }
    return {};
}

} // namespace Corvella::Story
