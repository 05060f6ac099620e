/*
 * Passes the stored farm name to the farm controller, which does the marking; without a controller
 * the execution changes nothing.
 */
#include "story/scene/commands/FarmCompleteCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

FarmCompleteCommand::FarmCompleteCommand(std::string farm)
    : BaseCommand("farmcomplete", false, false, false), farm_(std::move(farm)) {}

Engine::Routine FarmCompleteCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        // The name goes through as given, neither formatted nor checked for being empty.
        farm->MarkFarmCompleted(farm_);
    }
    return {};
}

} // namespace Corvella::Story
