/*
 * Hands the named task to the farm together with the command itself, and returns before the task
 * has to be finished.
 */
#include "story/scene/commands/RunPreparedTaskCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

RunPreparedTaskCommand::RunPreparedTaskCommand(std::string task, bool waitForAnimComplete)
    : BaseCommand("runtaskx", true, false, false), task_(std::move(task)), waitForAnimComplete_(waitForAnimComplete) {}

Engine::Routine RunPreparedTaskCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    IFarmController* farm = env->Vistara();
    if (farm == nullptr) {
        // No farm means nobody to complete the command later, so it is completed here with the
        // reason.
        CompleteWithoutWaiting(*this, *env, "no farm scene");
        return {};
    }
    farm->RunPreparedTask(task_, SharedCommand(*this), waitForAnimComplete_);
    return {};
}

} // namespace Corvella::Story
