/*
 * Has the farm controller add batch tasks when executed; without a farm nothing is added.
 */
#include "story/scene/commands/NextBatchCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

// Values below 1 collapse to -1: 0 and -5 both become -1, while 1 stays 1.
NextBatchCommand::NextBatchCommand(std::int32_t batch)
    : BaseCommand("nextbatch", false, false, false), batch_(batch < 1 ? -1 : batch) {}

Engine::Routine NextBatchCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        farm->AddBatchTasks(true);
    }
    return {};
}

} // namespace Corvella::Story
