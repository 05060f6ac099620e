/*
 * Keeps a task group and a task name from construction and passes both to the farm controller when
 * the step runs.
 */
#include "story/scene/commands/AddTaskCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

AddTaskCommand::AddTaskCommand(std::string group, std::string task)
    : BaseCommand("addtask", false, false, false), group_(std::move(group)), task_(std::move(task)) {}

Engine::Routine AddTaskCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // Without a farm scene the task is not added, and the step ends without a warning.
    if (IFarmController* farm = env->Vistara()) {
        farm->AddTask(group_, task_, true, true);
    }
    return {};
}

} // namespace Corvella::Story
