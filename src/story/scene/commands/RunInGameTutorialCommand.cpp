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
    if (!tutorials->TutorialStartCommand(tutorial_, SharedCommand(*this))) {
        CompleteWithoutWaiting(*this, *env, "the tutorial " + tutorial_ + " did not start");
    }
    return {};
}

} // namespace Corvella::Story
