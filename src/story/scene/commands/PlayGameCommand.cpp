/*
 * Picks one of two callbacks of the shared services when it executes, and does not wait for what
 * they start.
 */
#include "story/scene/commands/PlayGameCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

PlayGameCommand::PlayGameCommand(bool enableClosure, std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("play", false, false, false), enableClosure_(enableClosure), services_(std::move(services)) {}

Engine::Routine PlayGameCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    // An unset check counts as "not loaded" and leads to the error branch.
    if (services_->IsNextLevelLoaded && services_->IsNextLevelLoaded()) {
        // With the level loaded but no start callback, the command ends without logging an error.
        if (services_->PlayGame) {
            services_->PlayGame(enableClosure_);
        }
        return {};
    }
    env->Context().Logger().LogError("Level not loaded yet");
    if (services_->NextLevelNotLoaded) {
        services_->NextLevelNotLoaded();
    }
    return {};
}

} // namespace Corvella::Story
