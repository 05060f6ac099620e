/*
 * Goes through a chain of checks, and only when all of them pass hands the command to the in-level
 * tutorial controller. Each failed check completes the command on the spot with its own reason, so
 * a new early return needs the same call or the script stays held.
 */
#include "story/scene/commands/RunInGameTutorialCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

RunInGameTutorialCommand::RunInGameTutorialCommand(std::string tutorial,
                                                   std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("ingametutorial", true, false, false), tutorial_(std::move(tutorial)),
      services_(std::move(services)) {}

Engine::Routine RunInGameTutorialCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    if (env->Vistara() == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no farm scene");
        return {};
    }
    ITutorialController* tutorials = services_->Tutorials.get();
    if (tutorials == nullptr) {
        CompleteWithoutWaiting(*this, *env, "no tutorial controller");
        return {};
    }
    if (!tutorials->IsTutorialRequired(tutorial_)) {
        CompleteWithoutWaiting(*this, *env, "the tutorial " + tutorial_ + " is not required");
        return {};
    }
    // Asked for only once the tutorial is known to be required; an unset callback gives null,
    // handled like a tutorial that did not start.
    const std::shared_ptr<InGameTutorialController> inGame =
        services_->InGameTutorials ? services_->InGameTutorials() : nullptr;
    if (!inGame || !inGame->CheckForTutorialName(tutorial_)) {
        CompleteWithoutWaiting(*this, *env, "the tutorial " + tutorial_ + " did not start");
        return {};
    }
    // From here on the controller is responsible for completing the command.
    inGame->TutorialStartCommand(tutorial_, nullptr, SharedCommand(*this));
    return {};
}

} // namespace Corvella::Story
