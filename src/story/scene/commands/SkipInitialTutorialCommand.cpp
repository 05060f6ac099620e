/*
 * Runs the callback that resets the save, provided the environment has a farm and the callback is
 * set; otherwise it does nothing.
 */
#include "story/scene/commands/SkipInitialTutorialCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

SkipInitialTutorialCommand::SkipInitialTutorialCommand(std::string name,
                                                       std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("st", false, true, true), name_(std::move(name)), services_(std::move(services)) {}

Engine::Routine SkipInitialTutorialCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // The farm serves only as a condition here, and testing the callback avoids calling an empty
    // function.
    if (env->Vistara() != nullptr && services_->CleanSaveDataOfTutorial) {
        services_->CleanSaveDataOfTutorial();
    }
    return {};
}

} // namespace Corvella::Story
