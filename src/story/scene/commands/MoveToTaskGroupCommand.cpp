/*
 * Gives the stored group id to the farm controller, which moves the progress; without a farm the
 * execution does nothing.
 */
#include "story/scene/commands/MoveToTaskGroupCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

MoveToTaskGroupCommand::MoveToTaskGroupCommand(std::int32_t groupid)
    : BaseCommand("movetotaskgroup", false, false, false), groupid_(groupid) {}

Engine::Routine MoveToTaskGroupCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        // Expects a group id, not a task id; no range check is made here.
        farm->CheatTaskGroupChanged(groupid_);
    }
    return {};
}

} // namespace Corvella::Story
