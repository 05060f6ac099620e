/*
 * Asks the farm to start the tutorial and uses the answer to decide who completes the command.
 */
#include "story/scene/commands/RunTutorialCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

// The flag also picks the name under which the base class knows the command.
RunTutorialCommand::RunTutorialCommand(std::string tutorial, bool force)
    : BaseCommand(force ? "forcetutorial" : "tutorial", true, true, true), tutorial_(std::move(tutorial)),
      force_(force) {}

Engine::Routine RunTutorialCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    IFarmController* farm = env->Vistara();
    if (farm == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no farm scene");
        return {};
    }
    // On true the command is left to the farm; on false it is completed here.
    if (!farm->RunTutorial(tutorial_, StoryScriptRef(), force_, SharedCommand(*this), false)) {
        CompleteWithoutWaiting(*this, *env, "the tutorial " + tutorial_ + " did not start");
    }
    return {};
}

} // namespace Corvella::Story
