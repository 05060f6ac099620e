/*
 * Hands the location id stored at construction to the farm controller in one call and returns an
 * empty routine; with no farm controller the command does nothing.
 */
#include "story/scene/commands/UpdateFakesCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

UpdateFakesCommand::UpdateFakesCommand(std::string locID)
    : BaseCommand("updatefakes", false, false, false), locID_(std::move(locID)) {}

Engine::Routine UpdateFakesCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (IFarmController* farm = env->Vistara()) {
        farm->UpdateFake(locID_);
    }
    return {};
}

} // namespace Corvella::Story
