/*
 * Gives the stored task id to the farm controller, which makes the jump; without a farm the
 * execution does nothing.
 */
#include "story/scene/commands/MoveToTaskCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

MoveToTaskCommand::MoveToTaskCommand(std::int32_t taskid)
    : BaseCommand("movetotask", false, false, false), taskid_(taskid) {}

Engine::Routine MoveToTaskCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        // The id is not range-checked here, so zero or negative values reach the controller.
        farm->CheatTaskChanged(taskid_);
    }
    return {};
}

} // namespace Corvella::Story
