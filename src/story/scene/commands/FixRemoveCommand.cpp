/*
 * Starts an object's fix or remove animation through the farm controller and reports completion
 * without waiting for its end.
 */
#include "story/scene/commands/FixRemoveCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FixRemoveCommand::FixRemoveCommand(std::string obj, std::string image, float x, float y, float scale, bool remove)
    : BaseCommand("fix", true, false, false), obj_(std::move(obj)), image_(std::move(image)), x_(x), y_(y),
      scale_(scale), remove_(remove) {}

Engine::Routine FixRemoveCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        // The controller gets the command itself, not separate values.
        farm->RunFixAnimation(SharedCommand(*this));
    }
    // Outside the check, so the command also completes when there is no farm.
    SetCompleted();
    return {};
}

} // namespace Corvella::Story
