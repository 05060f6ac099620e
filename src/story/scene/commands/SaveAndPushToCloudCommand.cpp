/*
 * Triggers the save through a callback of the shared services and returns without looking at any
 * result.
 */
#include "story/scene/commands/SaveAndPushToCloudCommand.h"

#include "story/NLangContext.h"
#include "story/NLangEnv.h"
#include "story/scene/commands/CommandSupport.h"

namespace Corvella::Story {

SaveAndPushToCloudCommand::SaveAndPushToCloudCommand(std::shared_ptr<const StoryCommandServices> services)
    : BaseCommand("pushtocloud", false, false, false), services_(std::move(services)) {}

Engine::Routine SaveAndPushToCloudCommand::OnExecute(const std::shared_ptr<NLangEnv>& env, CommandArgs args) {
    (void)args;
    (void)env;
    // With the callback unset the command does nothing and reports nothing; services_ itself must
    // not be null.
    if (services_->SaveAndPushToCloud) {
        services_->SaveAndPushToCloud();
    }
    return {};
}

} // namespace Corvella::Story
