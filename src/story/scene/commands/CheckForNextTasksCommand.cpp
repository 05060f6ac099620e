/*
 * Asks the farm controller to move on to its next tasks; the step keeps no state of its own and
 * does not wait for the outcome.
 */
#include "story/scene/commands/CheckForNextTasksCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

CheckForNextTasksCommand::CheckForNextTasksCommand() : BaseCommand("nexttasks", false, false, false) {}

Engine::Routine CheckForNextTasksCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // Without a farm scene there is no task flow to continue, so nothing happens.
    if (IFarmController* farm = env->Vistara()) {
        farm->CheckForNextTasks(false, true);
    }
    return {};
}

} // namespace Corvella::Story
