/*
 * Stores a location and two switches at construction and forwards them to the farm controller in
 * one call, without waiting for any fade to finish.
 */
#include "story/scene/commands/EnableLocationFadeCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

EnableLocationFadeCommand::EnableLocationFadeCommand(std::string locationID, bool goToState, bool enableFade)
    : BaseCommand("enableFade", false, false, false), locationID_(std::move(locationID)), goToState_(goToState),
      enableFade_(enableFade) {}

Engine::Routine EnableLocationFadeCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // Without a farm scene the location keeps its settings and the script simply goes on.
    if (IFarmController* farm = env->Vistara()) {
        farm->EnableLocationFade(locationID_, goToState_, enableFade_);
    }
    return {};
}

} // namespace Corvella::Story
